#pragma once
// What the changes to the lessons share (a new topic, a lesson made, renamed, copied, deleted or
// restored): how a change ended, and a topic's files as read under the lessons lock, checked
// before anything is written back from them.
#include "lessons/lessons_lock.h"
#include "platform/change_set.h"
#include "platform/program_folder.h"
#include "platform/text_form.h"

#include <QString>
#include <QStringList>

#include <optional>

struct LessonEdit {
    enum class Outcome {
        Done,
        Refused, // the names or the files do not allow the change; nothing was changed
        Busy,    // another computer is changing the lessons; nothing was changed
        Failed,  // the folder cannot be written to, or a write failed: the message says what is left
    };
    Outcome outcome = Outcome::Failed;
    QString message; // for the teacher, when not Done

    bool ok() const { return outcome == Outcome::Done; }

    static LessonEdit done() { return {Outcome::Done, {}}; }
    static LessonEdit refused(const QString& why) { return {Outcome::Refused, why}; }
    static LessonEdit failed(const QString& why) { return {Outcome::Failed, why}; }
    static LessonEdit notLocked(const LessonsLock& lock);
    static LessonEdit applied(filechanges::ChangeSet& changes);
};

// A topic of the catalogue and its files, read under the lessons lock.
struct LockedTopic {
    QString name;              // as the catalogue spells it
    QString folder;            // the topic folder's path
    QStringList lessons;       // in lesson order (ListLessons)
    QString directionsPath;    // the directions file's path, letter case as on the disk
    textform::Text directions; // a file for `lessons`, in its form

    // The topic named `topic` (letter case ignored); nothing, with `refusal` saying why, when it is
    // not in the catalogue, its folder is missing, or its directions file is missing, cannot be read
    // whole or does not fit its lessons. A topic without lessons and without a directions file reads
    // as one with the empty file.
    static std::optional<LockedTopic> read(const ProgramFolder& folder, const QString& topic, LessonEdit& refusal);

    // The place of `lesson` in `lessons` (letter case ignored when no name matches exactly); -1 when
    // the topic has no such lesson.
    qsizetype indexOf(const QString& lesson) const;
    // The place a lesson named `name` takes among `others` (lesson order).
    static qsizetype placeAmong(const QStringList& others, const QString& name);

    // The path of a file of the topic folder: an existing one in its letter case on the disk.
    QString filePath(const QString& fileName) const;
    QString sentencePath(const QString& lesson) const { return filePath(lesson + QStringLiteral(".que")); }
    QString answerPath(const QString& lesson) const { return filePath(lesson + QStringLiteral(".ans")); }

    // The directions file with these lines, in the form it was found in.
    QByteArray directionsBytes(const QStringList& lines) const;

    LessonEdit noSuchLesson(const QString& lesson) const;
};

// The lessons lock taken, then the topic read under it; `refusal` says why not when !ok().
struct TopicUnderLock {
    TopicUnderLock(const ProgramFolder& folder, const QString& topicName) : lock(folder)
    {
        if (!lock.held())
            refusal = LessonEdit::notLocked(lock);
        else
            topic = LockedTopic::read(folder, topicName, refusal);
    }
    bool ok() const { return topic.has_value(); }

    LessonsLock lock;
    std::optional<LockedTopic> topic;
    LessonEdit refusal;
};
