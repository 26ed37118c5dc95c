#pragma once
// The records of a CSV text as spreadsheets save it and people type it: fields separated by commas
// or, where the comma is the decimal mark, semicolons, as the first filled line shows (a comma when
// it shows neither more often). A field in double quotes may hold separators, line breaks and
// doubled quotes ("" for one); what follows its closing quote stays with it, as a spreadsheet keeps
// it. Blanks round an unquoted field go. Lines end in CR LF, LF or CR. A line of nothing but blanks
// is no record. What a record means (headers, columns) is the caller's.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// A quote opened and never closed.
enum class UnclosedQuote {
    StaysOnItsLine, // it is a character of its field, so it cannot swallow the rest of the file
    TakesTheRest,   // its field runs to the end of the text, and the record says so
};

struct CsvOptions {
    bool tabSeparates = false;    // a tab may be the separator, as in a spreadsheet's "Unicode text"
    bool statedSeparator = false; // a first line "sep=;" names the separator and is no record
    UnclosedQuote unclosedQuote = UnclosedQuote::StaysOnItsLine;
};

struct CsvRecord {
    qsizetype line = 0; // the line of the text the record begins on, counted from 1
    QStringList fields;
    bool unclosedQuote = false; // with UnclosedQuote::TakesTheRest: its last field was never closed
};

struct CsvTable {
    QChar separator = QLatin1Char(',');
    QList<CsvRecord> records;
};

CsvTable readCsvTable(const QString& text, const CsvOptions& options = {});
