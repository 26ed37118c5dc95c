#include "platform/csv_table.h"

#include <optional>

namespace {

constexpr QChar Quote = u'"';

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// The fields of one record after another, counting the lines of the text as it goes (a quoted
// field may run over several).
class CsvReader {
public:
    CsvReader(const QString& text, QChar separator, UnclosedQuote unclosedQuote)
        : text_(text), separator_(separator), unclosedQuote_(unclosedQuote)
    {
    }

    bool atEnd() const { return at_ >= text_.size(); }

    CsvRecord nextRecord()
    {
        CsvRecord record;
        record.line = line_;
        for (;;) {
            record.fields << field(record);
            if (at_ < text_.size() && text_[at_] == separator_) {
                ++at_;
                continue;
            }
            skipLineEnd();
            return record;
        }
    }

    // A line of nothing but blanks gives one empty field that was not quoted.
    bool isBlankLine(const CsvRecord& record) const
    {
        return record.fields.size() == 1 && record.fields.first().isEmpty() && !lastFieldQuoted_;
    }

private:
    QChar peek(qsizetype ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : QChar(); }
    bool isBlank(QChar c) const { return c == u' ' || (c == u'\t' && separator_ != u'\t'); }

    QString field(CsvRecord& record)
    {
        lastFieldQuoted_ = false;
        const qsizetype start = at_;
        while (isBlank(peek()))
            ++at_;
        if (peek() == Quote) {
            const qsizetype line = line_;
            const auto [value, closed] = quotedField();
            if (closed) {
                lastFieldQuoted_ = true;
                QString rest = restOfField();
                while (!rest.isEmpty() && rest.back().isSpace())
                    rest.chop(1);
                return value + rest;
            }
            if (unclosedQuote_ == UnclosedQuote::TakesTheRest) {
                lastFieldQuoted_ = true;
                record.unclosedQuote = true;
                return value;
            }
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

    struct Quoted {
        QString value;
        bool closed = false; // false: the text ended first
    };

    // From the opening quote to the closing one.
    Quoted quotedField()
    {
        ++at_;
        QString value;
        while (!atEnd()) {
            const QChar c = text_[at_];
            if (c == Quote) {
                if (peek(1) != Quote) {
                    ++at_;
                    return {value, true};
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
        return {value, false};
    }

    void skipLineEnd()
    {
        if (peek() == u'\r')
            ++at_;
        else if (peek() != u'\n')
            return; // the end of the text
        if (peek() == u'\n')
            ++at_;
        ++line_;
    }

    const QString& text_;
    QChar separator_;
    UnclosedQuote unclosedQuote_;
    qsizetype at_ = 0;
    qsizetype line_ = 1;
    bool lastFieldQuoted_ = false;
};

// Where the line that begins at `from` ends (its line end, or the end of the text).
qsizetype lineEndFrom(QStringView text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && !isLineEnd(text[at]))
        ++at;
    return at;
}

// The separator the first filled line uses most outside quotes; on a tie the earlier of ',', ';'
// and tab. The line alone counts, so that a quote never closed cannot carry the count over the file.
QChar separatorOf(QStringView text, bool tabSeparates)
{
    QStringView firstLine;
    for (qsizetype at = 0; at < text.size() && firstLine.trimmed().isEmpty(); at = lineEndFrom(text, at) + 1)
        firstLine = text.sliced(at, lineEndFrom(text, at) - at);
    const QString candidates = tabSeparates ? QStringLiteral(",;\t") : QStringLiteral(",;");
    QList<qsizetype> counts(candidates.size(), 0);
    bool quoted = false;
    for (const QChar c : firstLine) {
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && candidates.contains(c))
            ++counts[candidates.indexOf(c)];
    }
    qsizetype most = 0;
    for (qsizetype i = 1; i < candidates.size(); ++i)
        most = counts[i] > counts[most] ? i : most;
    return candidates[most];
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

} // namespace

CsvTable readCsvTable(const QString& text, const CsvOptions& options)
{
    const std::optional<QChar> stated = options.statedSeparator ? statedSeparator(text) : std::nullopt;
    CsvTable table;
    table.separator = stated.value_or(separatorOf(text, options.tabSeparates));
    CsvReader reader(text, table.separator, options.unclosedQuote);
    if (stated)
        reader.nextRecord(); // the "sep=" line
    while (!reader.atEnd()) {
        CsvRecord record = reader.nextRecord();
        if (!reader.isBlankLine(record))
            table.records.append(std::move(record));
    }
    return table;
}
