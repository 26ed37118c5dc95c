#pragma once
// One answered item of a signed-in student, as the history keeps it: when, which sentence of which
// lesson (its line, and its text as the child read it, so that an edited lesson is recognised),
// how it was played and how the first try went.
#include "shell/item_outcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

enum class AttemptMode { Quest, Review, Practice };

struct Attempt {
    QDateTime when;    // the local wall-clock time, to the second, as wallClockTime gives it
    QString topic;
    QString lesson;
    int line = 0;      // 1-based line of the lesson's sentence file
    QString sentence;  // readableSentence of the line
    AttemptMode mode = AttemptMode::Quest;
    QString kind;      // itemKindName
    ItemOutcome outcome;
};

QString attemptModeName(AttemptMode mode);  // "quest", "review", "practice"

// A history's times are the classroom's wall-clock times as written, kept without a time zone
// (as UTC times) to the second: comparing and reading thousands of them then never asks the
// system for its time-zone rules, which costs a file lookup each time.
QDateTime wallClockTime(const QDateTime& local);

// A history line: the fields separated by tabs, a tab, CR, LF or backslash inside a field written
// as \t, \r, \n, \\; UTF-8, without its line end.
QByteArray attemptLine(const Attempt& attempt);
// Nothing for a line that is not a whole attempt line (a torn or damaged one).
std::optional<Attempt> parseAttemptLine(QByteArrayView line);
