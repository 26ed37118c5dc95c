#pragma once
// The lock of the program folder's lessons: the catalogue files, every topic folder and the lesson
// trash. Every change to them (a new topic, a lesson made, renamed, copied, deleted, restored or
// saved) runs under it from its first read to its last write, so that two teachers on one shared
// folder never interleave their changes. Readers never take it: every file is replaced whole.
#include "platform/file_lock.h"
#include "platform/program_folder.h"

#include <QString>

// A lock folder in the program folder, hidden, made and released like the class locks.
inline const QString LessonsLockFileName = QStringLiteral(".syntavo-lessons.lock");

class LessonsLock {
public:
    explicit LessonsLock(const ProgramFolder& folder);

    bool held() const { return lock_.held(); }
    filelock::State state() const { return lock_.state(); }
    void release() { lock_.release(); }

    // Why the lock is not held, for the teacher; empty while it is held.
    QString problem() const;

private:
    QString root_;
    filelock::FileLock lock_;
};
