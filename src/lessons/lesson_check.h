#pragma once
// The checks of one lesson's lines: what a teacher who edits a sentence or an answer line can get
// wrong so that a child's exercise would be judged wrongly or could not be finished.
#include "lessons/finding.h"
#include "lessons/lesson.h"
#include "lessons/translation_table.h"

struct LessonFiles {
    QString sentenceFile; // names as the findings give them
    QString answerFile;
};

// The quest scores a lesson against its 20 chests.
constexpr qsizetype QuestChests = 20;

// `translations` is null when translate.dat is missing: that is one fault, not one per code.
void CheckLesson(const Lesson& lesson, const LessonFiles& files, const TranslationTable* translations,
                 FindingSink& sink);

// One sentence and its answer line; `line` is their 1-based line number.
void CheckSentence(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                   const TranslationTable* translations, FindingSink& sink);
