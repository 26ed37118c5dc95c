/*
 * Works through the text in one pass, character by character, after a first look at the opening
 * line has settled the separator. The position and the line counter run on from row to row, so a
 * line break inside quotes still leaves the rows after it with their right line numbers. A quote
 * that is never closed does not stop the reading: the row is kept and its problem text tells the
 * caller.
 */
#include "lessons/csv_rows.h"

namespace {

QChar separatorOf(const QString& text)
{
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (!quoted)
                break;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char(',')) {
            ++commas;
        } else if (!quoted && c == QLatin1Char(';')) {
            ++semicolons;
        }
    }
    // A tie goes to the comma: "a;b,c" has one of both and is split into "a;b" and "c".
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

}  // namespace

CsvRows readCsvRows(const QString& text)
{
    CsvRows result;
    result.separator = separatorOf(text);
    int line = 1;
    qsizetype i = 0;
    while (i < text.size()) {
        CsvRow row;
        row.line = line;
        QString field;
        bool quoted = false;
        bool wasQuoted = false;
        bool rowEnded = false;
        while (i < text.size() && !rowEnded) {
            const QChar c = text.at(i);
            if (quoted) {
                // The doubled quote has to be tested before the closing one: in "a""b" the pair
                // adds one quote mark and the field stays open.
                if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    i += 2;
                    continue;
                }
                if (c == QLatin1Char('"'))
                    quoted = false;
                else
                    field += c;
                if (c == QLatin1Char('\n'))
                    ++line;
                ++i;
                continue;
            }
            // A quote opens a field when nothing but spaces stands before it, and those spaces are
            // dropped. In 5" nail it is ordinary text.
            if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
                field.clear();
                quoted = true;
                wasQuoted = true;
            } else if (c == result.separator) {
                row.fields.append(wasQuoted ? field : field.trimmed());
                field.clear();
                wasQuoted = false;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                ++line;
                rowEnded = true;
            } else if (!wasQuoted || !c.isSpace()) {
                // Text after a closing quote belongs to the field, as spreadsheet programs read it.
                field += c;
            }
            ++i;
        }
        // Still inside quotes here means the text has run out, so this is the last row and its
        // last field holds all that followed the quote.
        if (quoted)
            row.problem = QStringLiteral("a double quote opened here is never closed");
        row.fields.append(wasQuoted ? field : field.trimmed());
        // A line holding just "" is a row with one empty field, and a line holding one separator
        // is a row with two.
        const bool empty = row.fields.size() == 1 && row.fields.first().isEmpty() && !wasQuoted;
        if (!empty)
            result.rows.append(row);
    }
    return result;
}
