#pragma once
// A class list file: a CSV file saved by a spreadsheet or written by hand, one student a line with
// first name, last name and password, read for the roster editor's import (teacher/roster_import.h).
//
// The file may be UTF-8 (with or without a byte-order mark), Windows-1252, or UTF-16 with its mark
// (a spreadsheet's "Unicode text"); its fields are separated by commas, semicolons (as spreadsheets
// write them where the comma is the decimal mark) or tabs, as its first row shows, or as a first line
// "sep=;" says. A field may be quoted ("Lee, Jr."), with a doubled quote for a quote, and then hold
// separators and line breaks. Lines end in CR LF, LF or CR. Blank lines and rows of empty fields are
// skipped. A first row of column names ("First Name", "Last Name", "Password", in any letter case)
// is no student; when it names all three, the columns are taken in its order.
#include "teacher/roster.h"  // StudentEntry

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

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

