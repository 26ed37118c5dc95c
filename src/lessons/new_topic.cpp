/*
 * Makes a new topic as one set of file changes: a folder holding a directions file and a
 * heading-only lesson text, plus one line at the end of each catalogue file. The catalogue files
 * are parallel lists in which the same line number describes the same topic, so they must grow
 * together. CreateTopic first checks the names and the theme, then takes the lock, checks the name
 * once more and reads the catalogue. Changes are gathered after all these checks, so a refusal at
 * any of them returns with no file written.
 */
#include "lessons/new_topic.h"

#include "lessons/directions_blocks.h"
#include "lessons/lesson_names.h"
#include "platform/rtf_writer.h"
#include "quest/catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>

namespace {

// The order is a rule: CreateTopic pairs these files by index with the topic's name, quest title
// and theme, and the mismatch message in readCatalogue quotes their line counts in the same order.
const std::array<QString, 3> CatalogueFiles = {QStringLiteral("directory.dat"), QStringLiteral("QuestNames.dat"),
                                               QStringLiteral("themes.dat")};

bool themeIsComplete(const ProgramFolder& folder, const QString& theme)
{
    const ThemeFiles files = ThemeFilesOf(theme);
    const std::array<QString, 4> needed = {files.mapPicture, files.backdrop, files.chestCoordinates, files.sound};
    return std::all_of(needed.begin(), needed.end(),
                       [&](const QString& file) { return QFileInfo(folder.path(file)).isFile(); });
}

struct CatalogueFile {
    QString path;
    textform::Text text;
};

// The three catalogue files read whole; a missing one reads as empty, so that the first topic of an
// empty folder makes them.
std::optional<std::array<CatalogueFile, 3>> readCatalogue(const ProgramFolder& folder, LessonEdit& refusal)
{
    std::array<CatalogueFile, 3> files;
    for (std::size_t k = 0; k < CatalogueFiles.size(); ++k) {
        files[k].path = folder.path(CatalogueFiles[k]);
        const textform::FileRead read = textform::readFile(files[k].path);
        // A file that reads as missing although it exists is there but was not read. Taking it as
        // empty would replace all its topics with the one new line, so it is refused like a torn
        // one.
        if (read.read == textform::Read::Torn ||
            (read.read == textform::Read::Missing && QFileInfo::exists(files[k].path))) {
            refusal = LessonEdit::failed(QStringLiteral("The catalogue file \"%1\" could not be read whole, so nothing "
                                                        "was changed. Please try again in a moment.")
                                             .arg(QDir::toNativeSeparators(files[k].path)));
            return std::nullopt;
        }
        files[k].text = read.text;
    }
    // The first file sets the count the others must meet: 12, 12 and 11 lines are refused, while
    // three missing files agree at 0 and pass.
    const qsizetype topics = files[0].text.lines.size();
    for (const CatalogueFile& file : files) {
        if (file.text.lines.size() != topics) {
            refusal = LessonEdit::refused(
                QStringLiteral("The catalogue files do not agree: directory.dat has %1 lines, QuestNames.dat %2 and "
                               "themes.dat %3, so a new topic's lines would describe different topics. Please "
                               "correct them first; syntavo-tool check names the difference.")
                    .arg(topics)
                    .arg(files[1].text.lines.size())
                    .arg(files[2].text.lines.size()));
            return std::nullopt;
        }
    }
    return files;
}

} // namespace

QStringList AvailableThemes(const ProgramFolder& folder)
{
    const QStringList listed = LoadQuestCatalogue(folder).themes;
    const QStringList coordinates =
        QDir(folder.path(QStringLiteral("graphics")))
            .entryList({QStringLiteral("*.cor")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList themes;
    for (const QString& file : coordinates) {
        // Drops the four characters of ".cor", so "Castle.cor" gives "Castle".
        QString theme = file.chopped(4);
        // The catalogue's spelling wins over the file's: "CASTLE.cor" becomes "Castle" when the
        // catalogue lists it so. A theme no topic uses yet keeps the spelling of its file.
        const auto spelled = std::find_if(listed.begin(), listed.end(), [&](const QString& name) {
            return QString::compare(name, theme, Qt::CaseInsensitive) == 0;
        });
        if (spelled != listed.end())
            theme = *spelled;
        if (!theme.isEmpty() && !themes.contains(theme, Qt::CaseInsensitive) && themeIsComplete(folder, theme))
            themes.append(theme);
    }
    return themes;
}

QByteArray NewLessonText(const QString& topic)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat heading;
    heading.setAlignment(Qt::AlignHCenter);
    heading.setBottomMargin(10);
    // A new document already holds one empty block. Formatting that block puts the heading on the
    // first line; inserting another block would leave an empty line above it.
    cursor.setBlockFormat(heading);
    QTextCharFormat headingText;
    headingText.setFontFamilies({QStringLiteral("Arial")});
    headingText.setFontPointSize(22);
    headingText.setFontWeight(QFont::Bold);
    headingText.setForeground(QColor(0, 0, 128));
    cursor.insertText(topic, headingText);
    return rtf::writeDocument(document);
}

LessonEdit CreateTopic(const ProgramFolder& folder, const NewTopic& topic)
{
    if (const QString problem = newTopicNameProblem(folder, topic.name); !problem.isEmpty())
        return LessonEdit::refused(problem);
    if (const QString problem = questTitleProblem(topic.questTitle); !problem.isEmpty())
        return LessonEdit::refused(problem);
    const QStringList themes = AvailableThemes(folder);
    // The iterator points into `themes`, which must stay alive and unchanged until *theme is read
    // below. Matching ignores case, and it is the listed spelling, not the caller's, that goes
    // into the catalogue.
    const auto theme = std::find_if(themes.begin(), themes.end(), [&](const QString& name) {
        return QString::compare(name, topic.theme, Qt::CaseInsensitive) == 0;
    });
    if (topic.theme.isEmpty() || theme == themes.end()) {
        return LessonEdit::refused(
            QStringLiteral("There is no theme \"%1\" in the program folder; please choose one of: %2.")
                .arg(topic.theme, themes.join(QStringLiteral(", "))));
    }

    // Stays in scope until the function returns, so reading the catalogue and applying the changes
    // both happen under it.
    const LessonsLock lock(folder);
    if (!lock.held())
        return LessonEdit::notLocked(lock);
    // Another computer may have made the same topic since the names were checked.
    if (const QString problem = newTopicNameProblem(folder, topic.name); !problem.isEmpty())
        return LessonEdit::refused(problem);
    LessonEdit refusal;
    std::optional<std::array<CatalogueFile, 3>> catalogue = readCatalogue(folder, refusal);
    if (!catalogue)
        return refusal;

    const QString topicFolder = folder.root() + QLatin1Char('/') + topic.name;
    const QString inFolder = topicFolder + QLatin1Char('/') + topic.name;
    filechanges::ChangeSet changes;
    changes.makeFolder(topicFolder);
    changes.write(inFolder + QStringLiteral(".dir"), textform::bytesOf({DirectionsFileWithoutLessons(), {}}));
    changes.write(inFolder + QStringLiteral(".rtf"), NewLessonText(topic.name));
    const std::array<QString, 3> lines = {topic.name, topic.questTitle, *theme};
    for (std::size_t k = 0; k < catalogue->size(); ++k) {
        CatalogueFile& file = (*catalogue)[k];
        file.text.lines.append(lines[k]);
        changes.write(file.path, textform::bytesOf(file.text));
    }
    // The folder and the five file writes, two new files and three catalogue files, are handed
    // over together in this one call.
    return LessonEdit::applied(changes);
}
