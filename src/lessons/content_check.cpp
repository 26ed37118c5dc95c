#include "lessons/content_check.h"

#include "lessons/lesson_check.h"
#include "lessons/tokens.h"
#include "platform/rtf_reader.h"
#include "lessons/text_contrast.h"
#include "quest/catalogue.h"
#include "quest/chest_placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextDocument>

namespace {

const QString DirectoryFile = QStringLiteral("directory.dat");
const QString QuestNamesFile = QStringLiteral("QuestNames.dat");
const QString ThemesFile = QStringLiteral("themes.dat");
const QString TranslateFile = QStringLiteral("translate.dat");

// Adds an s for every count but 1: "0 errors", "1 error", "2 errors". It suits only words with a
// regular plural.
QString plural(qsizetype n, const char* word)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

// Holds what the checks of one run share: the findings, the translation table and the sentences
// seen in the current topic. The folder is kept by reference and has to outlive the checker. The
// counters are never reset, so a second run would add to the first.
class ContentChecker {
public:
    // The sink is given check_.findings, so check_ is declared ahead of sink_: members are
    // initialised in the order of their declarations, and the list has to exist first.
    explicit ContentChecker(const ProgramFolder& folder) : folder_(folder), sink_(check_.findings) {}

    ContentCheck run()
    {
        // The lesson checks need the translation table, and the catalogue supplies the topics and
        // themes, so these two come first.
        checkTranslations();
        const QuestCatalogue catalogue = checkCatalogue();
        // Topic k stands on line k + 1 of the directory file, as findings count lines from 1.
        for (qsizetype k = 0; k < catalogue.size(); ++k)
            checkTopic(catalogue.topic(k), static_cast<int>(k + 1));
        checkThemes(catalogue);
        return check_;
    }

private:
    // The name a finding gives a file: relative to the data folder, in its letter case on disk.
    QString nameOf(const QString& relative) const
    {
        return QDir(folder_.root()).relativeFilePath(folder_.path(relative));
    }
    bool isFile(const QString& relative) const { return QFileInfo(folder_.path(relative)).isFile(); }

    void checkTranslations()
    {
        if (!isFile(TranslateFile)) {
            // translations_ stays unset, which checkLesson later passes on as a null table.
            sink_.error(TranslateFile, 0, QStringLiteral("the file is missing; no code has a name"));
            return;
        }
        translations_ = TranslationTable::read(folder_.path(TranslateFile));
        if (translations_->lines().size() % 2 == 1) {
            sink_.warning(nameOf(TranslateFile), static_cast<int>(translations_->lines().size()),
                          QStringLiteral("the last code has no name line after it"));
        }
    }

    QuestCatalogue checkCatalogue()
    {
        for (const QString& file : {DirectoryFile, QuestNamesFile, ThemesFile}) {
            if (!isFile(file))
                sink_.error(file, 0, QStringLiteral("the catalogue file is missing"));
        }
        const QuestCatalogue catalogue = LoadQuestCatalogue(folder_);
        // Only for a file that exists; a missing one has its error already.
        if (isFile(DirectoryFile) && catalogue.topics.isEmpty())
            sink_.error(nameOf(DirectoryFile), 0, QStringLiteral("the catalogue holds no topics"));
        // Topics, quest names and themes are matched by line number, so a line too few or too many
        // shifts entries or leaves them out. The test is skipped when either file is missing, as
        // that would report the same fault twice.
        const auto sameLength = [&](const QString& file, const QStringList& lines) {
            if (isFile(file) && isFile(DirectoryFile) && lines.size() != catalogue.size()) {
                sink_.error(
                    nameOf(file), 0,
                    QStringLiteral("the file has %1 but %2 has %3; line k of each describes topic k")
                        .arg(plural(lines.size(), "line"), nameOf(DirectoryFile), plural(catalogue.size(), "line")));
            }
        };
        sameLength(QuestNamesFile, catalogue.questNames);
        sameLength(ThemesFile, catalogue.themes);
        return catalogue;
    }

    void checkTopic(const QString& topic, int line)
    {
        const QString directory = nameOf(DirectoryFile);
        // An empty name has to stop here: the path below would be a lone backslash, not a topic
        // folder.
        if (topic.isEmpty()) {
            sink_.error(directory, line, QStringLiteral("the topic name is empty"));
            return;
        }
        if (!QFileInfo(folder_.path(QLatin1Char('\\') + topic)).isDir()) {
            sink_.error(directory, line, QStringLiteral("the topic folder \"%1\" does not exist").arg(topic));
            return;
        }
        // Counted only once its folder is found, so the summary leaves out topics that could not
        // be checked.
        ++check_.topics;
        const QStringList lessons = ListLessons(folder_, topic);
        if (lessons.isEmpty())
            sink_.error(directory, line, QStringLiteral("the topic \"%1\" has no lessons (no .que files)").arg(topic));
        checkLessonText(topic, line);
        checkDirections(topic, lessons.size(), line);
        // Cleared for each topic, not for each lesson: repeats are looked for across the lessons
        // of one topic, while two topics may share a sentence.
        firstPlaceOf_.clear();
        for (const QString& lesson : lessons)
            checkLesson(topic, lesson);
    }

    void checkLessonText(const QString& topic, int line)
    {
        const QString file = TopicLessonTextFile(topic);
        QFile text(folder_.path(file));
        if (!QFileInfo(text).isFile()) {
            // The missing file has no line to point at, so the finding goes to the topic's line in
            // the directory file.
            sink_.error(nameOf(DirectoryFile), line, QStringLiteral("the lesson text %1 is missing").arg(nameOf(file)));
            return;
        }
        // The lesson text must open in the lesson viewer, and show something there.
        QTextDocument document;
        // The read comes first because it fills the document that the next test and the colour
        // check look at.
        if (!text.open(QIODevice::ReadOnly) || !rtf::readDocument(text.readAll(), document))
            sink_.error(nameOf(file), 0, QStringLiteral("the lesson text does not read as RTF"));
        else if (document.toPlainText().trimmed().isEmpty())
            sink_.warning(nameOf(file), 0, QStringLiteral("the lesson text shows no text"));
        for (const QColor& colour : unreadableColoursOnWhite(document)) {
            sink_.warning(nameOf(file), 0,
                          QStringLiteral("the text colour %1 stands on the viewer's white at %2:1, below the %3:1 that "
                                         "text needs to be read")
                              .arg(colour.name())
                              .arg(contrastRatio(colour, Qt::white), 0, 'f', 1)
                              .arg(ReadableContrast, 0, 'f', 1));
        }
    }

    void checkDirections(const QString& topic, qsizetype lessonCount, int line)
    {
        const QString file = TopicDirectionsFile(topic);
        if (!isFile(file)) {
            sink_.error(nameOf(DirectoryFile), line,
                        QStringLiteral("the directions file %1 is missing").arg(nameOf(file)));
            return;
        }
        const QStringList lines = ReadDirectionsFile(folder_, topic);
        const qsizetype needed = DirectionsLineCount(lessonCount);
        if (lines.size() != needed) {
            sink_.error(nameOf(file), 0,
                        QStringLiteral("the file has %1; %2 need %3 (worksheet, review and quest blocks with a "
                                       "separator line between them)")
                            .arg(plural(lines.size(), "line"), plural(lessonCount, "lesson"), plural(needed, "line")));
        }
        for (const DirectionsBlock block :
             {DirectionsBlock::Worksheet, DirectionsBlock::Review, DirectionsBlock::Quest}) {
            for (qsizetype i = 0; i < lessonCount; ++i) {
                const qsizetype index = static_cast<qsizetype>(block) * (lessonCount + 1) + i;
                if (index < lines.size() && lines.at(index).count(QLatin1Char('%')) > 1) {
                    sink_.warning(nameOf(file), static_cast<int>(index + 1),
                                  QStringLiteral("the directions hold more than one \"%\"; only the last is "
                                                 "replaced by the name of the code"));
                }
            }
        }
    }

    void checkLesson(const QString& topic, const QString& lesson)
    {
        const LessonFiles files{nameOf(QLatin1Char('\\') + SentenceFileName(topic, lesson)),
                                nameOf(QLatin1Char('\\') + AnswerFileName(topic, lesson))};
        const LessonLoad load = LoadLesson(folder_, topic, lesson);
        if (!load.ok()) {
            // The failed load is blamed by presence alone: when the sentence file is there, the
            // answer file gets the error.
            const bool answerMissing = isFile(QLatin1Char('\\') + SentenceFileName(topic, lesson));
            sink_.error(answerMissing ? files.answerFile : files.sentenceFile, 0,
                        QStringLiteral("the file is missing or cannot be read"));
            return;
        }
        ++check_.lessons;
        CheckLesson(load.lesson, files, translations_ ? &*translations_ : nullptr, sink_);
        checkRepeats(load.lesson, files.sentenceFile);
    }

    // A topic asks each sentence once: a repeat, in the same lesson or another, is an item the
    // child has already answered. Sentences are compared as the child reads them, markers aside.
    void checkRepeats(const Lesson& lesson, const QString& file)
    {
        for (qsizetype i = 0; i < lesson.size(); ++i) {
            // Letter case and inner spacing count in the comparison; simplified() below only
            // tidies the message.
            const QString shown = SplitSentence(lesson.sentence(i)).join(QString());
            // Blank sentences would otherwise count as repeats of one another.
            if (shown.trimmed().isEmpty())
                continue;
            const int line = static_cast<int>(i + 1);
            const auto first = firstPlaceOf_.constFind(shown);
            if (first == firstPlaceOf_.cend()) {
                // Only the first place is stored, so a third copy is reported against the first,
                // not the second.
                firstPlaceOf_.insert(shown, {file, line});
                continue;
            }
            sink_.error(file, line,
                        QStringLiteral("the sentence \"%1\" repeats %2:%3; a topic asks each sentence once")
                            .arg(shown.simplified(), first->first)
                            .arg(first->second));
        }
    }

    void checkThemes(const QuestCatalogue& catalogue)
    {
        QSet<QString> seen;
        QSet<QString> reportedMissing;
        // A theme line beyond the last topic belongs to none, and the difference in length is for
        // checkCatalogue to report.
        const qsizetype themes = std::min(catalogue.themes.size(), catalogue.size());
        for (qsizetype k = 0; k < themes; ++k) {
            const QString theme = catalogue.theme(k);
            const int line = static_cast<int>(k + 1);
            if (theme.isEmpty()) {
                sink_.error(nameOf(ThemesFile), line, QStringLiteral("the theme name is empty"));
                continue;
            }
            // Several topics may use one theme, in any letter case; its files are checked once,
            // under the first line that names it. Empty names are handled above, so each of those
            // gets its own error.
            if (seen.contains(theme.toLower()))
                continue;
            seen.insert(theme.toLower());
            const ThemeFiles files = ThemeFilesOf(theme);
            const std::pair<QString, const char*> needed[] = {{files.mapPicture, "map picture"},
                                                              {files.backdrop, "backdrop"},
                                                              {files.chestCoordinates, "chest coordinates file"},
                                                              {files.sound, "theme sound"}};
            for (const auto& [file, what] : needed) {
                // Themes may share a file (the desert plays the arctic sound): name each fault once.
                if (!isFile(file) && !reportedMissing.contains(file.toLower())) {
                    reportedMissing.insert(file.toLower());
                    sink_.error(nameOf(ThemesFile), line,
                                QStringLiteral("the %1 %2 is missing").arg(QLatin1String(what), nameOf(file)));
                }
            }
            // A missing file has its error from the loop above, so only one that exists is read.
            if (isFile(files.chestCoordinates))
                checkChestCoordinates(files.chestCoordinates);
        }
    }

    void checkChestCoordinates(const QString& file)
    {
        const QStringList lines = ReadCatalogueFile(folder_.path(file));
        // Extra lines are no fault: the loop below reads only the first MaximumChests.
        if (lines.size() < MaximumChests) {
            sink_.error(nameOf(file), 0,
                        QStringLiteral("the file has %1; a map needs %2 chest positions")
                            .arg(plural(lines.size(), "line"))
                            .arg(MaximumChests));
        }
        // The offsets give the chest's top left corner, so the largest allowed is the map less the
        // chest. An offset exactly at 0 or at the limit still fits.
        constexpr double MaxLeft = MapWidthTwips - ChestWidthTwips;
        constexpr double MaxTop = MapHeightTwips - ChestHeightTwips;
        for (qsizetype k = 0; k < std::min<qsizetype>(lines.size(), MaximumChests); ++k) {
            const int line = static_cast<int>(k + 1);
            const std::optional<QPointF> place = ParseChestCoordinates(lines.at(k));
            if (!place) {
                sink_.error(nameOf(file), line,
                            QStringLiteral("the line is not two numbers of twips: the left offset in its first four "
                                           "characters, the top offset in its last four"));
            } else if (place->x() < 0 || place->x() > MaxLeft || place->y() < 0 || place->y() > MaxTop) {
                sink_.error(nameOf(file), line,
                            QStringLiteral("the chest at left %1, top %2 stands outside the map (left 0 to %3, top 0 "
                                           "to %4)")
                                .arg(place->x())
                                .arg(place->y())
                                .arg(MaxLeft)
                                .arg(MaxTop));
            }
        }
    }

    const ProgramFolder& folder_;
    ContentCheck check_;
    FindingSink sink_;
    std::optional<TranslationTable> translations_; // none when translate.dat is missing
    // The sentences of the current topic as the student reads them, each with its first file and line.
    QHash<QString, std::pair<QString, int>> firstPlaceOf_;
};

} // namespace

qsizetype ContentCheck::count(Finding::Severity severity) const
{
    return std::count_if(findings.begin(), findings.end(),
                         [severity](const Finding& finding) { return finding.severity == severity; });
}

ContentCheck CheckContent(const ProgramFolder& folder)
{
    return ContentChecker(folder).run();
}

QString SummaryLine(const ContentCheck& check)
{
    // Reads for example "3 topics, 1 lesson checked: 0 errors, 2 warnings".
    return QStringLiteral("%1, %2 checked: %3, %4")
        .arg(plural(check.topics, "topic"), plural(check.lessons, "lesson"),
             plural(check.count(Finding::Severity::Error), "error"),
             plural(check.count(Finding::Severity::Warning), "warning"));
}

QString FormatFinding(const Finding& finding)
{
    const QString severity =
        finding.severity == Finding::Severity::Error ? QStringLiteral("error") : QStringLiteral("warning");
    const QString place =
        finding.line > 0 ? finding.file + QLatin1Char(':') + QString::number(finding.line) : finding.file;
    return place + QStringLiteral(": ") + severity + QStringLiteral(": ") + finding.message;
}
