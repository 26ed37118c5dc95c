#pragma once
// Whether the program folder is on a mount that a classroom can share safely. Besides an
// exclusive create (for the locks), a shared folder must give close-to-open consistency: a file
// opened after another computer closed it shows what that computer wrote. A client that keeps file
// sizes and names in a cache of its own for seconds (sshfs with its default options) hands out
// stale, cut-short copies, and a record merged from one loses what the other computer saved.
#include <QString>
#include <QStringList>

#include <optional>

namespace sharecheck {

struct Mount {
    QString point;  // where it is mounted
    QString type;   // "ext4", "fuse.sshfs", "cifs", ...
};

// The mount that holds `path` (an absolute, canonical path), from the text of
// /proc/self/mountinfo: the longest mount point that is the path or a folder above it.
std::optional<Mount> mountHolding(const QString& path, const QString& mountinfo);

// Whether sshfs started with these arguments (its command line, program name first) keeps no cache
// that outlives a close: its directory cache off, the kernel's name and attribute caches at 0 s.
bool sshfsArgumentsConsistent(const QStringList& arguments);

// The mount point an sshfs command line mounts, absolute, resolved against `workingFolder` when
// relative; empty when it names none.
QString sshfsMountPoint(const QStringList& arguments, const QString& workingFolder);

// The mount options sshfs needs for a shared program folder.
inline const QString SshfsOptions =
    QStringLiteral("cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0,dir_cache=no");

// For the teacher: why the folder is on a mount known to lack close-to-open consistency, and what to
// do about it; nothing when it is not (or nothing is known of it).
std::optional<QString> consistencyProblem(const QString& folder);

}  // namespace sharecheck
