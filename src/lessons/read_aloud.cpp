#include "lessons/read_aloud.h"

#include "lessons/tokens.h"

#include <QRegularExpression>

namespace {

// A piece ends with a full stop unless it ends with its own mark, so that the voice pauses
// between the directions, the sentence and each answer.
QString asSentence(const QString& text)
{
    static const QRegularExpression endMark(QStringLiteral("[.!?:;]$"));
    return text.isEmpty() || text.contains(endMark) ? text : text + QLatin1Char('.');
}

} // namespace

QString readAloudText(const QString& directions, const QStringList& captions, const QStringList& choicesOnScreen)
{
    QString sentence;
    for (const QString& caption : captions)
        sentence += IsBlankSlot(caption) ? QStringLiteral(" , ") : caption;
    // A pause is a comma to a voice; blanks around it and pauses in a row say nothing more.
    static const QRegularExpression pauses(QStringLiteral("\\s*,(\\s*,)*\\s*"));
    sentence = sentence.simplified().replace(pauses, QStringLiteral(", "));
    static const QRegularExpression edges(QStringLiteral("^[,\\s]+|[,\\s]+$"));
    sentence.remove(edges);

    QStringList pieces;
    for (const QString& piece : {directions.simplified(), sentence}) {
        if (!piece.isEmpty())
            pieces << asSentence(piece);
    }
    for (qsizetype n = 0; n < choicesOnScreen.size(); ++n)
        pieces << asSentence(QStringLiteral("Answer %1: %2").arg(n + 1).arg(choicesOnScreen[n].simplified()));
    return pieces.join(QLatin1Char(' '));
}
