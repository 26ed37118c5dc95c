#pragma once
// Turns one lesson into a printable worksheet (title, name and date line, directions, every
// sentence numbered, the choices of multiple-choice sentences) and its teacher's answer key.
#include "lessons/lesson.h"
#include "shell/program_state.h"

class QTextDocument;

// Writes both documents, replacing what they held, for the lesson named by TopicName and
// LessonName with the directions line DirectionsText. Sets AnswerKeyAvailable from the last
// sentence (a lesson without sentences leaves it as it was) and uses SentenceNumber, SentenceText,
// AnswerLine and CorrectChoice as its working values.
void GenerateWorksheet(ProgramState& state, const Lesson& lesson, QTextDocument& sheet, QTextDocument& answerKey);
