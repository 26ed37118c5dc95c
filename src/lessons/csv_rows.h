#pragma once
// The rows of a CSV file as spreadsheet programs write it: fields separated by commas or, where
// the decimal comma is at home, by semicolons; a field in double quotes may hold the separator,
// line breaks and doubled quotes ("" for one).
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct CsvRow {
    int line = 0;  // the 1-based line of the file the row begins on
    QStringList fields;
    QString problem;  // not empty: the row cannot be read (a quote never closed)
};

struct CsvRows {
    QChar separator = QLatin1Char(',');
    QList<CsvRow> rows;  // empty lines are no rows
};

// The separator is the one of ',' and ';' that the first line uses more often outside quotes
// (',' when neither).
CsvRows readCsvRows(const QString& text);
