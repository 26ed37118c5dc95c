/*
 * Walks a sentence for its markers, cutting a caption at each, then gathers whatever follows the
 * last cut into the final caption.
 */
#include "lessons/tokens.h"

namespace {
bool isMarker(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('@');
}

QString captionOf(QStringView text, QChar marker)
{
    return marker == QLatin1Char('*') ? text + QLatin1Char(' ') : text.toString();
}
} // namespace

QStringList SplitSentence(const QString& sentenceText)
{
    QStringList captions;
    qsizetype start = 0;
    // Stops after 23 cuts, which keeps the 24th place for the rest.
    for (qsizetype p = 0; p < sentenceText.size() && captions.size() < MaxTokens - 1; ++p) {
        if (isMarker(sentenceText.at(p))) {
            captions.append(captionOf(QStringView(sentenceText).mid(start, p - start), sentenceText.at(p)));
            start = p + 1;
        }
    }
    // The last caption: the rest as written, or with its own markers turned into text when the line
    // has more tokens than labels.
    QString last;
    for (qsizetype p = start; p < sentenceText.size(); ++p) {
        const QChar c = sentenceText.at(p);
        if (c == QLatin1Char('*'))
            last += QLatin1Char(' ');
        else if (c != QLatin1Char('@'))
            last += c;
    }
    // Appended even when empty: "a*b@" gives "a ", "b" and "", and an empty line gives one empty
    // caption, so callers can rely on at least one.
    captions.append(last);
    return captions;
}

qsizetype CountWrittenTokens(const QString& sentenceText)
{
    return sentenceText.count(QLatin1Char('*')) + sentenceText.count(QLatin1Char('@')) + 1;
}

bool IsBlankSlot(const QString& caption)
{
    return caption == QStringLiteral(" ");
}
