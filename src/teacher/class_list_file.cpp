#include "teacher/class_list_file.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr QChar Quote = u'"';

bool isLineEnd(QChar c) { return c == u'\n' || c == u'\r'; }

// The fields of one record after another, from a position of the text on, counting the lines of the
// file as it goes (a quoted field may run over several).
class CsvReader {
public:
    CsvReader(const QString& text, QChar separator, qsizetype from, qsizetype line)
        : text_(text), separator_(separator), at_(from), line_(line)
    {
    }

    bool atEnd() const { return at_ >= text_.size(); }
    qsizetype line() const { return line_; }

    QStringList nextRecord()
    {
        QStringList fields;
        for (;;) {
            fields << field();
            if (at_ < text_.size() && text_[at_] == separator_) {
                ++at_;
                continue;
            }
            skipLineEnd();
            return fields;
        }
    }

private:
    QChar peek(qsizetype ahead = 0) const
    {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar();
    }
    bool isBlank(QChar c) const { return c == u' ' || (c == u'\t' && separator_ != u'\t'); }

    QString field()
    {
        const qsizetype start = at_;
        while (isBlank(peek()))
            ++at_;
        if (peek() == Quote) {
            const qsizetype line = line_;
            if (std::optional<QString> quoted = quotedField()) {
                // What follows the closing quote stays with the field, as a spreadsheet keeps it.
                QString rest = restOfField();
                while (!rest.isEmpty() && rest.back().isSpace())
                    rest.chop(1);
                return *quoted + rest;
            }
            // A quote that is never closed is a character of its line, so that it cannot swallow
            // the rest of the file.
            line_ = line;
        }
        at_ = start;
        return plainField();
    }

    // Up to the separator or the line end.
    QString restOfField()
    {
        const qsizetype start = at_;
        while (!atEnd() && text_[at_] != separator_ && !isLineEnd(text_[at_]))
            ++at_;
        return text_.sliced(start, at_ - start);
    }

    // An unquoted field loses the blanks round it, which a person puts after a comma.
    QString plainField() { return restOfField().trimmed(); }

    // From the opening quote to the closing one; nothing when the text ends first.
    std::optional<QString> quotedField()
    {
        ++at_;
        QString value;
        while (!atEnd()) {
            const QChar c = text_[at_];
            if (c == Quote) {
                if (peek(1) != Quote) {
                    ++at_;
                    return value;
                }
                value += Quote;
                at_ += 2;
                continue;
            }
            if (c == u'\n' || (c == u'\r' && peek(1) != u'\n'))
                ++line_;
            value += c;
            ++at_;
        }
        return std::nullopt;
    }

    void skipLineEnd()
    {
        if (peek() == u'\r')
            ++at_;
        else if (peek() != u'\n')
            return;  // the end of the text
        if (peek() == u'\n')
            ++at_;
        ++line_;
    }

    const QString& text_;
    QChar separator_;
    qsizetype at_;
    qsizetype line_;
};

// The separator the first line of the list uses most, outside quotes: a comma unless semicolons or
// tabs stand there more often.
QChar separatorOf(QStringView firstLine)
{
    const std::array<QChar, 3> candidates{u',', u';', u'\t'};
    std::array<qsizetype, 3> counts{};
    bool quoted = false;
    for (const QChar c : firstLine) {
        if (c == Quote)
            quoted = !quoted;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            counts[i] += !quoted && c == candidates[i] ? 1 : 0;
    }
    std::size_t most = 0;
    for (std::size_t i = 1; i < candidates.size(); ++i)
        most = counts[i] > counts[most] ? i : most;
    return candidates[most];
}

// Where the line that begins at `from` ends (its line end, or the end of the text).
qsizetype lineEndFrom(QStringView text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && !isLineEnd(text[at]))
        ++at;
    return at;
}

QStringView firstFilledLine(QStringView text)
{
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype end = lineEndFrom(text, at);
        const QStringView line = text.sliced(at, end - at);
        if (!line.trimmed().isEmpty())
            return line;
        at = end + 1;
    }
    return {};
}

// A spreadsheet may say which separator it wrote in a first line of its own: "sep=;".
std::optional<QChar> statedSeparator(QStringView text)
{
    const QStringView first = text.first(lineEndFrom(text, 0)).trimmed();
    if (first.size() != 5 || !first.startsWith(u"sep=", Qt::CaseInsensitive))
        return std::nullopt;
    const QChar separator = first[4];
    if (separator == u',' || separator == u';' || separator == u'\t')
        return separator;
    return std::nullopt;
}

enum Column : std::size_t { FirstName, LastName, Password, ColumnCount };
using Columns = std::array<qsizetype, ColumnCount>;  // the field of each column
constexpr Columns InFileOrder{0, 1, 2};

// The column a header field names: its letters alone, in any letter case.
std::optional<Column> columnNamed(const QString& field)
{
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
        if (column && !named[*column]) {
            named[*column] = i;
            ++words;
        } else {
            unnamed << i;
        }
    }
    if (words < 2)
        return std::nullopt;
    Columns columns{};
    qsizetype nextUnnamed = 0;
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
    const std::optional<QChar> stated = statedSeparator(text);
    CsvReader reader(text, stated.value_or(separatorOf(firstFilledLine(text))), 0, 1);
    if (stated)
        reader.nextRecord();  // the "sep=" line
    QList<ClassListRow> rows;
    Columns columns = InFileOrder;
    bool first = true;
    while (!reader.atEnd()) {
        const qsizetype rowLine = reader.line();
        const QStringList fields = reader.nextRecord();
        if (allEmpty(fields))
            continue;
        if (std::exchange(first, false)) {
            if (const std::optional<Columns> header = headerColumns(fields)) {
                columns = *header;
                continue;
            }
        }
        rows.append({rowLine,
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
    const QByteArray bytes = file.read(MaxClassListBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(fileName);
    if (bytes.size() > MaxClassListBytes)
        return notAClassList(fileName);
    const std::optional<QString> text = decodeClassList(bytes);
    if (!text)
        return notAClassList(fileName);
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
