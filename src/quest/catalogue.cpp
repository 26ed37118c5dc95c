/*
 * Builds paths in the program folder, reads the line-based catalogue files and maps a topic, theme
 * or lesson to its file or line. The readers go through ReadCatalogueFile, so a file that cannot
 * be read turns into an empty list instead of an error. ListLessons and DirectionsLine belong
 * together: the sorted position from the first is the index the second expects.
 */
#include "quest/catalogue.h"

#include "platform/text_file.h"

#include <QDir>

#include <algorithm>

namespace {
const QString LessonExtension = QStringLiteral(".que");

QString topicFolder(const ProgramFolder& folder, const QString& topic)
{
    return folder.path(QLatin1Char('\\') + topic);
}
} // namespace

QString TopicDirectionsFile(const QString& topic)
{
    return QLatin1Char('\\') + topic + QLatin1Char('\\') + topic + QStringLiteral(".dir");
}

QString TopicLessonTextFile(const QString& topic)
{
    return QLatin1Char('\\') + topic + QLatin1Char('\\') + topic + QStringLiteral(".rtf");
}

ThemeFiles ThemeFilesOf(const QString& theme)
{
    const QString graphics = QStringLiteral("\\graphics\\") + theme;
    // The desert theme has always shared the arctic sound.
    const QString sound = theme.toLower() == QStringLiteral("desert") ? QStringLiteral("arctic") : theme;
    return {graphics + QStringLiteral(".jpg"), graphics + QStringLiteral("back.jpg"), graphics + QStringLiteral(".cor"),
            QStringLiteral("\\sounds\\") + sound + QStringLiteral(".wav")};
}

QStringList ReadCatalogueFile(const QString& path)
{
    return textfile::readLines(path).value_or(QStringList());
}

QuestCatalogue LoadQuestCatalogue(const ProgramFolder& folder)
{
    return {ReadCatalogueFile(folder.path(QStringLiteral("directory.dat"))),
            ReadCatalogueFile(folder.path(QStringLiteral("QuestNames.dat"))),
            ReadCatalogueFile(folder.path(QStringLiteral("themes.dat")))};
}

bool CatalogueHasTopics(const ProgramFolder& folder)
{
    return !ReadCatalogueFile(folder.path(QStringLiteral("directory.dat"))).isEmpty();
}

QStringList ListLessons(const ProgramFolder& folder, const QString& topic)
{
    // An empty topic name would otherwise list the program folder itself.
    if (topic.isEmpty())
        return {};
    const QDir dir(topicFolder(folder, topic));
    if (!dir.exists())
        return {};
    QStringList lessons;
    const QStringList files = dir.entryList(QDir::Files | QDir::Readable); // hidden files left out
    for (const QString& file : files) {
        // The size test leaves out a file named just ".que", which would give a lesson without a
        // name; "Verbs.QUE" becomes "Verbs".
        if (file.endsWith(LessonExtension, Qt::CaseInsensitive) && file.size() > LessonExtension.size())
            lessons.append(file.chopped(LessonExtension.size()));
    }
    std::sort(lessons.begin(), lessons.end(), LessonNameLess);
    return lessons;
}

bool LessonNameLess(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    // Names equal apart from case fall back to the case-sensitive order, so "Intro" comes before
    // "intro" whatever order the folder gave.
    return folded != 0 ? folded < 0 : a < b;
}

QStringList ReadDirectionsFile(const ProgramFolder& folder, const QString& topic)
{
    if (topic.isEmpty())
        return {};
    return ReadCatalogueFile(folder.path(TopicDirectionsFile(topic)));
}

QString DirectionsLine(const QStringList& directionsFile, qsizetype lessonCount, qsizetype lessonIndex,
                       DirectionsBlock block)
{
    // An index equal to lessonCount would land on a separator line or run past the last block.
    if (lessonIndex < 0 || lessonIndex >= lessonCount)
        return {};
    return directionsFile.value(static_cast<qsizetype>(block) * (lessonCount + 1) + lessonIndex);
}
