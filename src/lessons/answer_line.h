#pragma once
// The answer line of a sentence. Its first characters give the kind of exercise:
//   "*" and a code, a space, the code list   FindCode: click every token bearing the code
//   "**", a space, the code list             RandomCode: a code is drawn from the list
//   "+", the right choice, the choices       ChooseAnswer
//   "#", two characters of token number, the right choice, the choices   ChooseForWord
// The code list holds one code character per token, separated by single spaces.
#include "shell/exercise_kind.h"
#include "lessons/random_source.h"
#include "lessons/tokens.h"

#include <QString>

// "*", "**" or the code and its separator: removed before the code list is read.
constexpr qsizetype AnswerHeaderLength = 3;

// The kind the first characters select; None for a line that begins with no marker.
ExerciseKind AnswerKindOf(const QString& answerLine);

// The code a "*" line asks for: its second character (empty when the line is shorter).
QString WrittenCode(const QString& answerLine);

// The code of token `tokenIndex` (0-based) in a code list; empty past its end.
QString TokenCode(const QString& codeList, qsizetype tokenIndex);

struct TargetMarks {
    QList<bool> isTarget; // per token, in token order
    int count = 0;
};

// Marks the tokens whose code equals `targetCode` ignoring case. Only tokens that have a label are
// looked at (the first `tokenCount`, at most MaxTokens), so a code list longer than its sentence
// never asks for a token nobody can click. An empty target marks nothing.
TargetMarks CountTargets(const QString& codeList, const QString& targetCode, qsizetype tokenCount = MaxTokens);

// Whether a clicked token bears the target code; a token without a code never does.
bool IsTargetToken(const QString& codeList, qsizetype tokenIndex, const QString& targetCode,
                   Qt::CaseSensitivity judging);

// Draws one code from the list, every position holding a code equally likely (spaces are never
// drawn). Empty, without drawing, when the list holds no code at all: no draw could succeed.
QString PickRandomCode(const QString& codeList, RandomSource& random);

// The same over the codes a click can find in the sentence: a punctuation code counts only where
// its token is a blank slot (anywhere else the mark stands written and nothing can be clicked for
// it, so its chest could only open empty). A list without such a code draws as above.
QString PickFindableRandomCode(const QString& codeList, const QStringList& captions, RandomSource& random);

// True for the eight punctuation codes , ; : - ? ! . and the double quote.
bool IsPunctuationCode(const QString& code);
