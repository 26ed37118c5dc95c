/*
 * Reads a class list in three steps: readClassList takes a bounded number of bytes from the disk,
 * decodeClassList turns them into text, and parseClassList makes rows of it. The first row that is
 * not empty settles which field holds which column, and that choice holds for the rest of the
 * file. A failure at any step gives no rows and a text for the teacher, so a caller gets either
 * rows or a problem, not both.
 */
#include "teacher/class_list_file.h"

#include "platform/csv_table.h"
#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The enumerators are used as array indexes, so they must stay consecutive from 0 with ColumnCount
// last.
enum Column : std::size_t { FirstName, LastName, Password, ColumnCount };
using Columns = std::array<qsizetype, ColumnCount>;  // the field of each column
constexpr Columns InFileOrder{0, 1, 2};

// The column a header field names: its letters alone, in any letter case.
std::optional<Column> columnNamed(const QString& field)
{
    // Dropping all but letters makes "First Name", "first_name" and "FIRST-NAME" the same word,
    // "firstname".
    QString letters;
    for (const QChar c : field) {
        if (c.isLetter())
            letters += c.toLower();
    }
    static const std::array<std::pair<QLatin1StringView, Column>, 11> words{{
        {QLatin1StringView("firstname"), FirstName},
        {QLatin1StringView("first"), FirstName},
        {QLatin1StringView("givenname"), FirstName},
        {QLatin1StringView("forename"), FirstName},
        {QLatin1StringView("lastname"), LastName},
        {QLatin1StringView("last"), LastName},
        {QLatin1StringView("surname"), LastName},
        {QLatin1StringView("familyname"), LastName},
        {QLatin1StringView("password"), Password},
        {QLatin1StringView("pass"), Password},
        {QLatin1StringView("passwd"), Password},
    }};
    for (const auto& [word, column] : words) {
        if (letters == word)
            return column;
    }
    return std::nullopt;
}

// The columns a header row names, or nothing when the row is a student. A row is a header when two
// of its fields or more name columns; a column it leaves unnamed is the first field it does not name.
std::optional<Columns> headerColumns(const QStringList& fields)
{
    std::array<std::optional<qsizetype>, ColumnCount> named;
    QList<qsizetype> unnamed;
    int words = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const std::optional<Column> column = columnNamed(fields[i]);
        // Only the first field that names a column gets it; a repeat counts as unnamed and adds
        // nothing to the word count.
        if (column && !named[*column]) {
            named[*column] = i;
            ++words;
        } else {
            unnamed << i;
        }
    }
    // One word is not enough, because a student's own password may be "pass" or a last name
    // "First".
    if (words < 2)
        return std::nullopt;
    Columns columns{};
    qsizetype nextUnnamed = 0;
    // At most one column is still open here. "Password,First name,Name" gives First 1, Last 2,
    // Password 0. "First,Last" has no spare field, so Password becomes 2, just past the header,
    // and a row "Ann,Lee,abc" still yields "abc".
    for (std::size_t c = 0; c < ColumnCount; ++c)
        columns[c] = named[c] ? *named[c] : unnamed.value(nextUnnamed++, fields.size());
    return columns;
}

bool allEmpty(const QStringList& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& field) { return field.isEmpty(); });
}

}  // namespace

QList<ClassListRow> parseClassList(const QString& text)
{
    const CsvTable table = readCsvTable(
        text, {.tabSeparates = true, .statedSeparator = true, .unclosedQuote = UnclosedQuote::StaysOnItsLine});
    QList<ClassListRow> rows;
    Columns columns = InFileOrder;
    bool first = true;
    for (const CsvRecord& record : table.records) {
        const QStringList& fields = record.fields;
        if (allEmpty(fields))
            continue;
        // The flag is cleared by the first row with content, so a later row is a student even if
        // its fields read like column names.
        if (std::exchange(first, false)) {
            if (const std::optional<Columns> header = headerColumns(fields)) {
                columns = *header;
                continue;
            }
        }
        // QStringList::value gives an empty string for a field that a short row does not have.
        rows.append({record.line,
                     {fields.value(columns[FirstName]), fields.value(columns[LastName]), fields.value(columns[Password])}});
    }
    return rows;
}

std::optional<QString> decodeClassList(const QByteArray& bytes)
{
    QString text;
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The two bytes of the mark have done their work in choosing the byte order, so they are
        // cut off before decoding.
        text = utf16(QByteArrayView(bytes).sliced(2));
    } else {
        text = textcodec::decode(bytes);
    }
    if (text.contains(QChar(u'\0')))
        return std::nullopt;  // a spreadsheet's own file, a picture: no text a person wrote
    return text;
}

namespace {

const QString ClassListFormText = QStringLiteral(
    "A class list has one student a line: first name, last name and password, separated by commas or semicolons.");

QString quotedFileName(const QString& fileName)
{
    return QLatin1Char('"') + fileName + QLatin1Char('"');
}

ClassListRead unreadable(const QString& fileName)
{
    return {{}, QStringLiteral("Error: The file ") + quotedFileName(fileName) +
                    QStringLiteral(" could not be read, so no students were added.")};
}

ClassListRead notAClassList(const QString& fileName)
{
    return {{}, QStringLiteral("Error: The file ") + quotedFileName(fileName) +
                    QStringLiteral(" is not a class list, so no students were added. ") + ClassListFormText};
}

}  // namespace

ClassListRead readClassList(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return unreadable(fileName);
    // One byte more than the limit is enough to tell a file that is too large: 262144 bytes pass,
    // and 262145 are refused without reading the rest.
    const QByteArray bytes = file.read(MaxClassListBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(fileName);
    if (bytes.size() > MaxClassListBytes)
        return notAClassList(fileName);
    const std::optional<QString> text = decodeClassList(bytes);
    if (!text)
        return notAClassList(fileName);
    // Too many rows replace the whole result, so the import never gets part of a list: 1000 rows
    // are kept, 1001 give none.
    ClassListRead read{parseClassList(*text), {}};
    if (read.rows.isEmpty())
        read.problem = QStringLiteral("The file ") + quotedFileName(fileName) +
                       QStringLiteral(" lists no students, so none were added. ") + ClassListFormText;
    else if (read.rows.size() > MaxClassListRows)
        read = {{}, QStringLiteral("Error: The file ") + quotedFileName(fileName) + QStringLiteral(" lists more than ") +
                        QString::number(MaxClassListRows) +
                        QStringLiteral(" students, so no students were added. A class list holds one class.")};
    return read;
}
