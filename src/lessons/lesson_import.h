#pragma once
// Choice lessons made from questions a teacher already has: a GIFT file of multiple-choice and
// missing-word questions, or a CSV table from a spreadsheet. Every question or row becomes a
// choice (+) item: its sentence cut into tokens as typed text is, a blank written "_____", its
// choices and the right one. What cannot become an item is refused with its line and the reason,
// so that the teacher decides whether what could be read is enough.
//
// GIFT: one right answer ("=" or a weight of 100%) and at most four answers in all; a missing-word
// question ("The dog {~ran =barked} loudly.") has its blank where the braces stand. A question
// text of several lines ("\n") keeps the line with the blank, else its last line, as the sentence.
// Feedback is left out. Other kinds of question (true/false, short answer, matching, numerical,
// essay) are refused.
//
// CSV: sentence, choice 1, choice 2, [choice 3], [choice 4], number of the right choice; comma or
// semicolon separated; UTF-8 or Windows-1252; a first row whose last field is no number is taken
// for the column headings.
#include "lessons/lesson_model.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

enum class ImportFormat { Gift, Csv };

// By the file's extension: .gift or .txt is GIFT, .csv is CSV.
std::optional<ImportFormat> importFormatOfFile(const QString& fileName);

struct RefusedQuestion {
    int line = 0;  // 1-based line of the file where the question or row begins
    QString reason;
    bool operator==(const RefusedQuestion&) const = default;
};

struct LessonImport {
    QList<LessonItem> items;  // in file order
    QList<RefusedQuestion> refused;
    bool headingsSkipped = false;  // CSV: the first row was taken for column headings

    bool complete() const { return refused.isEmpty(); }
};

LessonImport importLessonItems(const QByteArray& bytes, ImportFormat format);

struct LessonImportFile {
    LessonImport import;
    QString error;  // the file could not be read, or its kind is not known
    bool ok() const { return error.isEmpty(); }
};
LessonImportFile importLessonFile(const QString& path);

// How a sentence typed in a question becomes a choice sentence: white space made single, a blank
// of underscores written "_____".
QString importedSentence(const QString& text);
