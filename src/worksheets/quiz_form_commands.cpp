// The editor's commands that reach outside its window: files, printing, the word processor and the
// picture chooser.
#include "worksheets/quiz_form.h"

void QuizForm::openWorksheetFileCommand() {}

void QuizForm::saveWorksheetFileCommand() {}

void QuizForm::printWorksheetCommand() {}

void QuizForm::openInWordProcessorCommand() {}

void QuizForm::addClipartCommand() {}
