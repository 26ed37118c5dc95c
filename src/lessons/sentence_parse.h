#pragma once
// Parsing one sentence of a lesson into the program state: the quest map's parse when a chest is
// clicked and the review's parse for every sentence it shows. Both read the same answer line; the
// differences between them are the fields of SentenceReading.
//
// The worksheet reads the same files without parsing into the state: it prints the sentence as
// text (every marker one space), draws no code and underlines the tokens whose code equals the
// line's code exactly.
#include "lessons/lesson.h"
#include "lessons/random_source.h"
#include "lessons/translation_table.h"
#include "shell/program_state.h"

struct SentenceReading {
    // "**" lines: the drawn code as the file writes it (quest) or in upper case (review).
    bool drawnCodeInUpperCase;
    // Word-finding lines: AnswerCode holds the code (quest) or the code's name (review).
    bool answerCodeHoldsName;
    // A clicked token is right when its code equals TargetCode ignoring case (quest) or exactly
    // (review). Targets are counted ignoring case by both.
    Qt::CaseSensitivity clickJudging;
};

inline constexpr SentenceReading QuestReading{false, false, Qt::CaseInsensitive};
inline constexpr SentenceReading ReviewReading{true, true, Qt::CaseSensitive};

// Everything a parse needs besides the lesson and the screen's directions template.
struct SentenceSources {
    const TranslationTable& translations;
    RandomSource& random;
};

// Sentence `index` (0-based; chest i shows sentence i + 1). Writes SentenceText, AnswerLine,
// ExerciseKind, and for word-finding lines AnswerCode, TargetCode and DirectionsText; recomputes
// PunctuationMode. A choice line keeps AnswerCode, TargetCode and DirectionsText as they were, so
// its directions stay those of the sentence before it.
void ParseQuestSentence(ProgramState& state, const Lesson& lesson, qsizetype index, const QString& directionsTemplate,
                        const SentenceSources& sources);

// Sentence number state.SentenceNumber (1-based), with the review's reading of the line.
void ParseReviewSentence(ProgramState& state, const Lesson& lesson, const QString& directionsTemplate,
                         const SentenceSources& sources);

// Whether a click on token `tokenIndex` of the current word-finding sentence is right.
bool IsRightToken(const ProgramState& state, qsizetype tokenIndex, const SentenceReading& reading);
