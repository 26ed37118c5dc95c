#pragma once
// Line-oriented text files: lines end in CR LF or LF when read and in CR LF when written.
#include "platform/atomic_file.h"

#include <QStringList>
#include <optional>

namespace textfile {

// Every line in order; a last line without a line end is still a line; an empty file gives no
// lines. Nothing when the file cannot be opened.
std::optional<QStringList> readLines(const QString& path);

// How a read under a lock went (see readWholeLines).
enum class WholeRead {
    Whole,
    Missing,  // no such file, or it cannot be opened
    Torn,     // the file kept reading short or cut mid-line: a network client showed a stale copy
};
struct CheckedLines {
    WholeRead read = WholeRead::Missing;
    QStringList lines;  // when Whole
};

// The lines of a file that is about to be changed and written back (under the lock of the file).
// A share whose client caches a file's size may hand out a stale, cut-short copy: the read must
// give as many bytes as the open file says it holds, and end with a line end as every file the
// program writes does. A read that does not is tried again; a file that stays cut mid-line but
// reads the same each time is a file made by hand and counts as whole.
CheckedLines readWholeLines(const QString& path);

// Splits text at CR LF or LF; used for bytes already read.
QStringList splitLines(const QString& text);

// The lines, each followed by CR LF, replacing the file atomically.
atomicfile::WriteResult writeLines(const QString& path, const QStringList& lines);

}  // namespace textfile
