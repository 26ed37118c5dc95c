#pragma once
// A lock that several computers sharing one program folder respect (a classroom share on SMB, NFS
// or SFTP): a small folder made beside what it guards, holding a file that names its holder.
// Making a folder that exists fails on every server and client, also where an exclusive create of
// a file does not (a FUSE SMB client creates the same file for two computers), so whoever makes the
// folder holds the lock; everyone else waits a little and then gives up, so that a lock that stays
// held is reported to the user and never waited on for ever. A lock left behind by a program that
// died is recovered: at once when that program ran on this computer, after EmptyLockAbandonedAfter
// when it died before it could write its name, otherwise once it is older than StaleAfter. An
// earlier version's lock, a file of the same name, is respected by the same rules.
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace filelock {

// How long an operation waits for a lock before it tells the user that the files are busy.
inline constexpr std::chrono::milliseconds WaitBeforeGivingUp{3000};
// A lock file this old is taken for the leftover of a program that stopped while it held the lock.
// Far longer than any operation holds a lock (a few reads and writes of small files).
inline constexpr std::chrono::milliseconds StaleAfter{20000};
// An empty lock file unchanged for this long is abandoned: its maker writes its name into it at once.
// Shorter than WaitBeforeGivingUp, so that a waiter takes it over rather than reporting the files busy.
inline constexpr std::chrono::milliseconds EmptyLockAbandonedAfter{1500};

enum class State {
    Held,
    Busy,    // another program (here or on another computer) held it for the whole wait
    Failed,  // the lock file could not be made: the folder is missing or not writable
};

class FileLock {
public:
    // Takes the lock whose file is `lockPath`, waiting up to `wait` (WaitBeforeGivingUp when not given).
    explicit FileLock(const QString& lockPath, std::optional<std::chrono::milliseconds> wait = std::nullopt);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // How the attempt to take the lock ended.
    State state() const { return state_; }
    bool held() const { return state_ == State::Held && !released_; }
    // Gives the lock up before the end of the scope (the lock folder is removed; a server that
    // refuses for a moment is asked again).
    void release();

private:
    QString path_;
    State state_ = State::Failed;
    bool released_ = false;
};

// Tests only: every lock is taken at once without a lock file, as if the program had no locking;
// the test of several computers on one folder uses it to show that it fails without the lock.
void takeLocksOutForTesting(bool out);
// Tests only: the wait before a lock counts as busy, so that a test of a busy lock is quick; nothing
// restores WaitBeforeGivingUp.
void setWaitForTesting(std::optional<std::chrono::milliseconds> wait);

}  // namespace filelock
