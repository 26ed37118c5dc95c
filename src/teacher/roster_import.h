#pragma once
// A class list imported into the roster editor (its file: teacher/class_list_file.h). Each row is
// checked as the roster editor checks a typed student (teacher/roster.h); nothing is written until
// the teacher has seen which rows can be added and which cannot, and why.
#include "teacher/class_list_file.h"
#include "teacher/roster.h"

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
// line and reason, then whether to add the others. When no row can be added, only the refused rows,
// for an OK box.
QString importQuestion(const ClassImport& import);

// Adds every addable row under one hold of the class's lock, through saveNewStudents (the path of a
// typed student). Gives the rows that were not added after all (a password given on another
// computer meanwhile, a lock that stayed busy, a record that could not be written), each with its
// reason.
QList<RefusedRow> addClassList(const StudentsFolder& students, const QString& className, const ClassImport& import);

// What the teacher is told after adding when some rows were not added; empty when every row was.
QString importReport(const ClassImport& import, const QList<RefusedRow>& notAdded);

inline const QString ImportDialogTitle = QStringLiteral("Import Class List");
inline const QString ClassListFilter = QStringLiteral("Class lists (*.csv *.txt)");
