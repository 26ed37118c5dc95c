#pragma once
// A class list imported into the roster editor: a CSV file saved by a spreadsheet or written by hand,
// one student a line with first name, last name and password. Each row is checked as the roster
// editor checks a typed student (teacher/roster.h); nothing is written until the teacher has seen
// which rows can be added and which cannot, and why.
//
// The file may be UTF-8 (with or without a byte-order mark), Windows-1252, or UTF-16 with its mark
// (a spreadsheet's "Unicode text"); its fields are separated by commas, semicolons (as spreadsheets
// write them where the comma is the decimal mark) or tabs, as its first row shows, or as a first line
// "sep=;" says. A field may be quoted ("Lee, Jr."), with a doubled quote for a quote, and then hold
// separators and line breaks. Lines end in CR LF, LF or CR. Blank lines and rows of empty fields are
// skipped. A first row of column names ("First Name", "Last Name", "Password", in any letter case)
// is no student; when it names all three, the columns are taken in its order.
#include "teacher/roster.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Larger files are not class lists (a spreadsheet's own file picked by mistake): they are not read.
inline constexpr qint64 MaxClassListBytes = 256 * 1024;
inline constexpr qsizetype MaxClassListRows = 1000;

// One student of the list, as the file gives it.
struct ClassListRow {
    qsizetype line = 0;  // the line of the file where the row begins, counted from 1
    StudentEntry entry;  // the fields as they stand; a missing one is empty
};

// The rows of a class list's text, the header left out.
QList<ClassListRow> parseClassList(const QString& text);

// The text of a class list's bytes; nothing when they are not text (a NUL character).
std::optional<QString> decodeClassList(const QByteArray& bytes);

struct ClassListRead {
    QList<ClassListRow> rows;
    QString problem;  // why the file gave no students to check, for the teacher; empty when it did
};

// Reads and parses the file at `path`.
ClassListRead readClassList(const QString& path);

// Each row checked against the class as it is on the disk, and against the rows before it.
struct ClassImport {
    QString fileName;  // the file's name without its folder, for the messages
    QList<ClassListRow> rows;
    QList<CheckedStudent> checked;  // parallel to rows

    qsizetype addable() const;
};

// Nothing is written. `whileChecking` runs while the class's keys are hashed.
ClassImport checkClassList(const StudentsFolder& students, const QString& className, const QString& fileName,
                           const QList<ClassListRow>& rows, const WhileChecking& whileChecking = {});

// A row the roster editor will not add or did not add, for the messages.
struct RefusedRow {
    ClassListRow row;
    QString reason;  // the roster editor's own words
};

QList<RefusedRow> refusedRows(const ClassImport& import);

// The question before anything is added, for a Yes/No box: who will be added, every refused row with its
// line and reason, then whether to add the others. When no row can be added, the message says only that.
QString importQuestion(const ClassImport& import);

// Adds every addable row under the class's lock, as saveNewStudents adds typed students. The rows
// that were not added after all (a password given on another computer meanwhile, a lock that stayed
// busy, a record that could not be written), with the reason of each.
QList<RefusedRow> addClassList(const StudentsFolder& students, const QString& className, const ClassImport& import);

// What the teacher is told after adding when some rows were not added; empty when every row was.
QString importReport(const ClassImport& import, const QList<RefusedRow>& notAdded);

inline const QString ImportDialogTitle = QStringLiteral("Import Class List");
inline const QString ClassListFilter = QStringLiteral("Class lists (*.csv *.txt)");
