#pragma once
// The questions a lesson becomes on a school's learning platform, before any file format: every
// item one multiple-choice question (a random-code item one per code it has), with the texts a
// child reads there and the platform's weights. The GIFT and Moodle XML writers only spell them.
//
//   choice (+)              the sentence with its blank; the choices, the right one
//   choose for a word (#)   the sentence with the word named; the choices, the right one
//   find the words (*N)     the sentence; every word a choice, the words bearing the code right
//                           (several answers may be chosen, so the count is not given away)
//   punctuation (*,)        the sentence with its gaps; every gap a choice ("after "Yes""),
//                           the gaps that take the mark right; several answers when several do
//   random code (**)        one find-the-words question for each code the sentence bears,
//                           "X" (no part of speech) left out: every code a quest may ask for
#include "lessons/lesson_model.h"
#include "lessons/translation_table.h"

#include <QList>
#include <QString>
#include <QStringList>

struct QuizAnswer {
    QString text;
    // The share of the grade, in percent as the platform's list of grades writes it: "100", "50",
    // "33.33333", "-50", "0". A platform refuses a weight that is not in its list.
    QString weight;
    bool right = false;

    bool operator==(const QuizAnswer&) const = default;
};

struct QuizQuestion {
    QString name;          // "Level 1 - Finding Nouns, line 3"; "... line 3 (noun)" for a random code
    QStringList before;    // lines above the sentence: the directions, or a question of our own
    QString sentence;      // the sentence as the child reads it; a gap to click shown as "___"
    QString highlighted;   // choose for a word: the word, which `sentence` holds at `highlightAt`
    qsizetype highlightAt = -1;
    QStringList after;     // lines below the sentence
    bool multipleAnswers = false;
    QList<QuizAnswer> answers;

    // Every line as the question shows it: `before`, the sentence, `after`.
    QStringList lines() const;
    bool operator==(const QuizQuestion&) const = default;
};

// What a lesson needs besides its lines.
struct QuizSource {
    QString lesson;
    QString questDirections;  // the lesson's line of the quest block of the topic's .dir; may be empty
    TranslationTable translations;
};

struct LessonQuestions {
    QList<QuizQuestion> questions;
    // Lines that became no question, or lost something on the way, with the reason:
    // "line 7 left out: no choice is marked right".
    QStringList notes;
};

LessonQuestions questionsOfLesson(const LessonModel& model, const QuizSource& source);

// The questions of one item; `line` is its 1-based line number. Notes are appended to `notes`.
QList<QuizQuestion> questionsOfItem(const LessonItem& item, int line, const QuizSource& source, QStringList& notes);

// The weight of each right answer when `rightCount` answers share the grade, from the platform's
// list of grades ("50" for two, "33.33333" for three); empty when the list has no even share.
QString sharedWeight(int rightCount);
