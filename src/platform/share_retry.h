#pragma once
// A file server may refuse a rename or a delete for a moment: another computer has the file open
// (Windows and Samba servers answer with a sharing violation, which the clients report as "busy"
// or "permission denied"). Such an operation is tried again for about a second before the refusal
// counts; every other error counts at once.
#include <QString>

#include <functional>

namespace sharefs {

// Runs `attempt` (which returns 0 on success, else an errno value) until it succeeds, fails with
// an error that is no momentary refusal, or the tries run out. Returns the last errno value (0 on
// success).
int retryWhileRefused(const std::function<int()>& attempt);

// rename(2) over an existing file, tried again while refused; 0 or the errno value.
int renameReplacing(const QString& from, const QString& to);
// A rename that never replaces an existing file (EEXIST then); tried again while refused.
int renameNotReplacing(const QString& from, const QString& to);
// unlink(2), tried again while refused; 0 or the errno value (ENOENT when already gone).
int removeFile(const QString& path);

// The user's words for an errno value.
QString errorText(int error);

}  // namespace sharefs
