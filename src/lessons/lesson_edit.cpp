/*
 * Reads a topic for the functions that change its lessons and turns what can go wrong into a
 * LessonEdit they can return. LockedTopic::read goes from the catalogue name to the folder, the
 * lesson list and the directions file, and stops at the first thing that does not fit, so a caller
 * holding a topic can rely on its directions matching its lessons. The other members then find a
 * lesson or its place, name its files and build the new directions bytes. The reading has to
 * happen with the lessons lock held, or another computer could change the files between reading
 * and writing.
 */
#include "lessons/lesson_edit.h"

#include "lessons/directions_blocks.h"
#include "lessons/lesson_names.h"
#include "platform/paths.h"
#include "quest/catalogue.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Meant for a lock that was not obtained. Busy is kept apart from Failed because waiting can cure
// the first; the lock's own text becomes the message in both cases.
LessonEdit LessonEdit::notLocked(const LessonsLock& lock)
{
    return {lock.state() == filelock::State::Busy ? Outcome::Busy : Outcome::Failed, lock.problem()};
}

// Writes the collected changes and passes on the error text if that fails. Failed does not promise
// that the files are untouched, so the message must reach the teacher.
LessonEdit LessonEdit::applied(filechanges::ChangeSet& changes)
{
    const filechanges::Outcome outcome = changes.apply();
    return outcome.ok ? done() : failed(outcome.error);
}

std::optional<LockedTopic> LockedTopic::read(const ProgramFolder& folder, const QString& topic, LessonEdit& refusal)
{
    const QStringList topics = ReadCatalogueFile(folder.path(QStringLiteral("directory.dat")));
    const auto listed = std::find_if(topics.begin(), topics.end(), [&](const QString& listedName) {
        return QString::compare(listedName, topic, Qt::CaseInsensitive) == 0;
    });
    // The end test also guards *listed below, which must not be read when no name matched.
    if (topic.isEmpty() || listed == topics.end()) {
        refusal = LessonEdit::refused(QStringLiteral("There is no topic \"%1\" in the catalogue.").arg(topic));
        return std::nullopt;
    }
    LockedTopic read;
    // From here on the catalogue's spelling is used and not the caller's, so paths and messages
    // agree whatever letter case was asked for.
    read.name = *listed;
    // Must come before the name is joined to a path, because everything after this line reads
    // below the resulting folder.
    if (!staysInsideItsFolder(read.name)) {
        refusal = LessonEdit::refused(
            QStringLiteral("The topic name \"%1\" cannot be a folder name, so its lessons cannot be changed here.")
                .arg(read.name));
        return std::nullopt;
    }
    read.folder = folder.path(QLatin1Char('\\') + read.name);
    if (!QFileInfo(read.folder).isDir()) {
        refusal = LessonEdit::refused(QStringLiteral("The topic folder \"%1\" is missing.").arg(shown(read.folder)));
        return std::nullopt;
    }
    read.lessons = ListLessons(folder, read.name);
    read.directionsPath = folder.path(TopicDirectionsFile(read.name));
    const textform::FileRead directions = textform::readFile(read.directionsPath);
    switch (directions.read) {
    case textform::Read::Missing:
        // A missing file is acceptable only for a topic without lessons. If something exists at
        // the path although it could not be read, going on would treat it as empty and a later
        // write would replace its contents.
        if (!read.lessons.isEmpty() || QFileInfo::exists(read.directionsPath)) {
            refusal = LessonEdit::refused(
                QStringLiteral("The directions file \"%1\" is missing or cannot be read, so the directions of the "
                               "lessons of \"%2\" are not known.")
                    .arg(shown(read.directionsPath), read.name));
            return std::nullopt;
        }
        read.directions = {DirectionsFileWithoutLessons(), {}};
        return read;
    case textform::Read::Torn:
        // Failed and not Refused: the names and files may be in order, and the same request can
        // succeed on a second try.
        refusal = LessonEdit::failed(
            QStringLiteral("The directions file \"%1\" could not be read whole from the shared folder, so nothing "
                           "was changed. Please try again in a moment.")
                .arg(shown(read.directionsPath)));
        return std::nullopt;
    case textform::Read::Whole:
        break;
    }
    read.directions = directions.text;
    const qsizetype count = read.lessons.size();
    // A lesson's directions are found by its position alone, so a wrong line count would attach
    // them to the wrong lessons. By the layout the message describes, 4 lessons need 3 × 4 + 2 =
    // 14 lines.
    if (!IsDirectionsFileFor(read.directions.lines, count)) {
        refusal = LessonEdit::refused(
            QStringLiteral("The directions file \"%1\" has %2 lines, but %3 lessons need %4 (three blocks of one "
                           "line per lesson, with a separator line between them), so it is not known which "
                           "directions belong to which lesson. Please correct the file first; syntavo-tool check "
                           "names the fault.")
                .arg(shown(read.directionsPath), QString::number(read.directions.lines.size()), QString::number(count),
                     QString::number(DirectionsLineCount(count))));
        return std::nullopt;
    }
    return read;
}

qsizetype LockedTopic::indexOf(const QString& lesson) const
{
    // The exact match goes first so that, of two names differing only in letter case, the one
    // asked for is found.
    const qsizetype exact = lessons.indexOf(lesson);
    if (exact >= 0 || lesson.isEmpty())
        return exact;
    const auto folded = std::find_if(lessons.begin(), lessons.end(), [&](const QString& other) {
        return QString::compare(other, lesson, Qt::CaseInsensitive) == 0;
    });
    return folded == lessons.end() ? -1 : std::distance(lessons.begin(), folded);
}

// Counts the names that sort before the new one, which is its insertion index in a sorted list:
// Pronouns among Adverbs, Nouns and Verbs gives 2. A name about to leave the list must be left out
// of `others`, or the places after it come out one too high.
qsizetype LockedTopic::placeAmong(const QStringList& others, const QString& name)
{
    return std::count_if(others.begin(), others.end(),
                         [&](const QString& other) { return LessonNameLess(other, name); });
}

QString LockedTopic::filePath(const QString& fileName) const
{
    return paths::resolve(folder, fileName);
}

QByteArray LockedTopic::directionsBytes(const QStringList& lines) const
{
    return textform::bytesOf({lines, directions.form});
}

LessonEdit LockedTopic::noSuchLesson(const QString& lesson) const
{
    return LessonEdit::refused(QStringLiteral("The topic \"%1\" has no lesson \"%2\".").arg(name, lesson));
}
