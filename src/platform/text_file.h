#pragma once
// Line-oriented text files: lines end in CR LF or LF when read and in CR LF when written.
#include "platform/atomic_file.h"

#include <QStringList>
#include <optional>

namespace textfile {

// Every line in order; a last line without a line end is still a line; an empty file gives no
// lines. Nothing when the file cannot be opened.
std::optional<QStringList> readLines(const QString& path);

// Splits text at CR LF or LF; used for bytes already read.
QStringList splitLines(const QString& text);

// The lines, each followed by CR LF, replacing the file atomically.
atomicfile::WriteResult writeLines(const QString& path, const QStringList& lines);

}  // namespace textfile
