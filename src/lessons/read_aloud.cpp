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
    // The blank to fill in a choice sentence ("_____") is a pause as well; a voice would spell it.
    static const QRegularExpression fillInBlank(QStringLiteral("_{2,}"));
    QString sentence;
    for (const QString& caption : captions)
        sentence += IsBlankSlot(caption) ? QStringLiteral(" , ") : QString(caption).replace(fillInBlank, QStringLiteral(" , "));
    // A pause is a comma to a voice; blanks around it and pauses in a row say nothing more, and a
    // mark that ends a clause ends the pause before it too.
    static const QRegularExpression pauses(QStringLiteral("\\s*,(\\s*,)*\\s*"));
    static const QRegularExpression pauseBeforeMark(QStringLiteral(",\\s*([.!?;:])"));
    sentence = sentence.simplified().replace(pauses, QStringLiteral(", ")).replace(pauseBeforeMark, QStringLiteral("\\1"));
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
