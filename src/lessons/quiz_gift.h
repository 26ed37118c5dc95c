#pragma once
// GIFT, the plain-text question format of learning platforms: questions separated by blank lines,
// "//" comment lines, an optional "::name::", an optional "[format]", the question text and its
// answers in braces: "=" a right answer, "~" a wrong one, "~%50%" one earning that share of the
// grade, "#" the feedback of an answer. Text after the braces makes a missing-word question (the
// braces stand for a blank). A backslash takes away the meaning of ~ = # { } : (and of itself),
// and "\n" breaks a line of the text.
#include "lessons/quiz_questions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The text with every special character of GIFT escaped and line breaks written "\n".
QString giftEscaped(const QString& text);

// The questions as a GIFT file (UTF-8, CR LF): `comments` first as "//" lines, then the category
// "$course$/<category>" the platform files the questions under, then one question per block, each
// in plain-text format so that nothing in a sentence is taken for markup.
QByteArray giftOfQuestions(const QList<QuizQuestion>& questions, const QString& category,
                           const QStringList& comments);

// One question of a GIFT file as written.
struct GiftAnswer {
    bool right = false;             // written with "="
    std::optional<double> weight;   // "%50%": percent of the grade
    QString text;                   // unescaped, trimmed, its feedback left out
};

struct GiftQuestion {
    enum class Kind { MultipleChoice, ShortAnswer, TrueFalse, Numerical, Matching, Essay, Description };
    int line = 0;       // the 1-based line of the file the question begins on
    QString name;
    QString format;     // "html", "moodle", "plain", "markdown", or empty for the platform's default
    Kind kind = Kind::Description;
    // The question text before the braces and after them (a missing-word question when the text
    // after is not empty); unescaped, lines of the file joined by a space, "\n" a line break.
    QString textBefore;
    QString textAfter;
    QList<GiftAnswer> answers;
    QString problem;    // not empty: the question cannot be read, and why
};

// The questions of a GIFT file's text; "$CATEGORY:" lines and comments are skipped.
QList<GiftQuestion> readGift(const QString& text);
