/*
 * Turns an attempt into one line of tab-separated text and back. attemptLine escapes the free-text
 * fields, so a tab in the joined line is always a separator, and parseAttemptLine can split first
 * and unescape each field afterwards. The names of modes and results are matched through the same
 * functions that write them, which keeps the two directions in step. Reading is all or nothing: a
 * wrong number of fields or an unknown escape or name gives no attempt rather than a partly filled
 * one.
 */
#include "history/attempt.h"

#include <QList>

namespace {

// Must equal the number of fields attemptLine joins. Any other number is refused on reading, so a
// field added to the format would make the lines already written unreadable unless the parser
// accepts both counts.
constexpr qsizetype FieldCount = 9;
// timeStamp reads this layout by character position, so the two change together.
const QString DateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

// Works in one pass from left to right, so that an escaped backslash followed by a plain t stays a
// backslash and a t; replacing the escapes one kind after another could turn it into a tab.
std::optional<QString> unescaped(const QString& field)
{
    if (!field.contains(QLatin1Char('\\')))
        return field;
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\')) {
            out += field[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end of the field
        // has none, and the field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i].unicode()) {
        case '\\': out += QLatin1Char('\\'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        default: return std::nullopt;
        }
    }
    return out;
}

QString resultName(ItemOutcome::Result result)
{
    switch (result) {
    case ItemOutcome::Result::Right: return QStringLiteral("right");
    case ItemOutcome::Result::Wrong: return QStringLiteral("wrong");
    case ItemOutcome::Result::Skipped: break;
    }
    return QStringLiteral("skipped");
}

// The time stamp "yyyy-MM-ddTHH:mm:ss", read by hand: a history holds thousands of them and the
// general parser is slow.
QDateTime timeStamp(const QString& text)
{
    // The length is tested first, so the fixed positions read here and below lie inside the text.
    if (text.size() != 19 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') || text[10] != QLatin1Char('T') ||
        text[13] != QLatin1Char(':') || text[16] != QLatin1Char(':'))
        return {};
    const auto number = [&text](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            if (!text[i].isDigit())
                return -1;
            value = value * 10 + text[i].digitValue();
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    // UTC as in wallClockTime, so that a time read back compares equal to the one that was
    // written.
    return QDateTime(date, time, Qt::UTC);
}

std::optional<ItemOutcome::Result> resultNamed(const QString& name)
{
    for (const auto result : {ItemOutcome::Result::Right, ItemOutcome::Result::Wrong, ItemOutcome::Result::Skipped}) {
        if (name == resultName(result))
            return result;
    }
    return std::nullopt;
}

std::optional<AttemptMode> modeNamed(const QString& name)
{
    for (const auto mode : {AttemptMode::Quest, AttemptMode::Review, AttemptMode::Practice}) {
        if (name == attemptModeName(mode))
            return mode;
    }
    return std::nullopt;
}

}  // namespace

QDateTime wallClockTime(const QDateTime& local)
{
    const QTime time = local.time();
    // The clock reading is relabelled, not converted: 14:05:09.730 local becomes 14:05:09 UTC. The
    // milliseconds go because the line format has no place for them.
    return QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

QString attemptModeName(AttemptMode mode)
{
    switch (mode) {
    case AttemptMode::Quest: return QStringLiteral("quest");
    case AttemptMode::Review: return QStringLiteral("review");
    case AttemptMode::Practice: break;
    }
    return QStringLiteral("practice");
}

QByteArray attemptLine(const Attempt& a)
{
    // The order is the file format, since parseAttemptLine picks the values by index 0 to 8. The
    // time, the line number and the two names hold no tab, line end or backslash and need no
    // escaping.
    const QStringList fields{a.when.toString(DateFormat), escaped(a.topic), escaped(a.lesson), QString::number(a.line),
                             escaped(a.sentence), attemptModeName(a.mode), escaped(a.kind), resultName(a.outcome.result),
                             escaped(a.outcome.wrongPick)};
    return fields.join(QLatin1Char('\t')).toUtf8();
}

std::optional<Attempt> parseAttemptLine(QByteArrayView line)
{
    // parseHistory splits at LF only, so the CR of the line end is still here. A CR inside a field
    // is written as an escape and cannot be mistaken for it.
    if (line.endsWith('\r'))
        line.chop(1);
    const QString text = QString::fromUtf8(line);
    // Empty parts are kept, so a line whose last field, the wrong pick, is empty still has nine
    // fields.
    const QStringList fields = text.split(QLatin1Char('\t'));
    if (fields.size() != FieldCount)
        return std::nullopt;
    QList<QString> values;
    for (const QString& field : fields) {
        const std::optional<QString> value = unescaped(field);
        if (!value)
            return std::nullopt;
        values.append(*value);
    }
    Attempt a;
    a.when = timeStamp(values[0]);
    bool lineOk = false;
    a.line = values[3].toInt(&lineOk);
    const std::optional<AttemptMode> mode = modeNamed(values[5]);
    const std::optional<ItemOutcome::Result> result = resultNamed(values[7]);
    // Topic and lesson must have text; the sentence, the kind and the wrong pick may be empty.
    if (!a.when.isValid() || !lineOk || a.line < 1 || !mode || !result || values[1].isEmpty() || values[2].isEmpty())
        return std::nullopt;
    a.topic = values[1];
    a.lesson = values[2];
    a.sentence = values[4];
    a.mode = *mode;
    a.kind = values[6];
    a.outcome = ItemOutcome{*result, values[8]};
    return a;
}
