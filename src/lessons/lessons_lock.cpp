/*
 * Sets up a file lock under a fixed name in the program folder's root and turns its state into a
 * message for the teacher.
 */
#include "lessons/lessons_lock.h"

#include <QDir>

LessonsLock::LessonsLock(const ProgramFolder& folder)
    : root_(folder.root()), lock_(folder.root() + QLatin1Char('/') + LessonsLockFileName)
{
}

QString LessonsLock::problem() const
{
    switch (state()) {
    case filelock::State::Held:
        // The state can still read Held when held() is false, so both are asked.
        return held() ? QString() : QStringLiteral("The lessons are no longer locked for this change.");
    case filelock::State::Busy:
        return QStringLiteral("The lessons are being changed on another computer right now, so nothing was changed. "
                              "Please try again in a moment.");
    case filelock::State::Failed:
        break;
    }
    return QStringLiteral("Could not change the lessons: the program folder \"%1\" cannot be written to.")
        .arg(QDir::toNativeSeparators(root_));
}
