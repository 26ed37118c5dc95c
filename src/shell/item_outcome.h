#pragma once
// How one answered item went, as its exercise judged it: the first try right or wrong (and what
// was picked wrongly), or skipped before any answer. The exercises give it; the screens hand it to
// the history of the signed-in student.
#include <QString>

struct ItemOutcome {
    enum class Result { Right, Wrong, Skipped };
    Result result = Result::Right;
    // The first wrong pick: a word's text, a blank's place ("_ after \"word\""), or a choice's
    // caption; empty otherwise.
    QString wrongPick;

    bool firstTryRight() const { return result == Result::Right; }
};
