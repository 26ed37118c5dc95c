#pragma once
// How one lesson sentence appears on a worksheet and in its answer key. Every item is built from
// its own sentence line and answer line alone, read by the lesson model (lessons/lesson_model.h).
#include <QList>
#include <QString>

// The sentence as printed: every marker ("*" or "@") becomes one space. On a "#" line the token the
// line highlights is put in parentheses: "The (dog) barked .".
QString FormatItemSentence(const QString& sentenceLine, const QString& answerLine);

struct ChoiceLine {
    QString line;        // every choice in file order, each as ten spaces and "-choice-"
    QString rightChoice; // the text of the right choice; empty when the line names none that exists
};

// The choices of a "+" or "#" answer line; any other line gives an empty line and no right choice.
ChoiceLine BuildChoiceLine(const QString& answerLine);

// A piece of an answer-key entry and whether it is underlined.
struct AnswerRun {
    QString text;
    bool underlined = false;
    bool operator==(const AnswerRun&) const = default;
};
using AnswerText = QList<AnswerRun>;

// The answer of a word-finding ("*") line: the sentence's tokens joined as the exercise shows them
// ("*" gives the token a trailing space, "@" joins it to the next), each token bearing the line's
// code underlined with its trailing space, and a blank slot bearing the code replaced by the code
// itself. Neighbouring pieces of the same underlining are merged. A "**" line names no code and
// underlines nothing.
AnswerText BuildMarkedAnswer(const QString& sentenceLine, const QString& answerLine);

// The answer-key entry of any item: the marked answer of a "*" line, the right choice of a "+" or
// "#" line, nothing for any other line.
AnswerText ItemAnswer(const QString& sentenceLine, const QString& answerLine);
