/*
 * Puts items and clicks into the short texts of the history, with "_" standing for a blank in
 * sentences and picks alike.
 */
#include "lessons/item_text.h"

#include "lessons/tokens.h"

QString readableSentence(const QStringList& captions)
{
    QString text;
    for (const QString& caption : captions)
        text += IsBlankSlot(caption) ? QStringLiteral("_") : caption;
    return text.trimmed();
}

QString pickedToken(const QStringList& captions, qsizetype index)
{
    // An index outside the captions gives an empty text, not an error.
    if (index < 0 || index >= captions.size())
        return {};
    if (!IsBlankSlot(captions.at(index)))
        return captions.at(index).trimmed();
    // A blank has no text of its own: it is named by the word before it.
    for (qsizetype before = index - 1; before >= 0; --before) {
        // Steps over other blanks and captions of mere spaces: after "Hello", a blank and a space,
        // a second blank is still named by "Hello", so both blanks get the same name.
        const QString word = captions.at(before).trimmed();
        if (!word.isEmpty() && !IsBlankSlot(captions.at(before)))
            return QStringLiteral("_ after \"%1\"").arg(word);
    }
    return QStringLiteral("_ at the start");
}

QString itemKindName(ExerciseKind kind, bool punctuation)
{
    switch (kind) {
    case ExerciseKind::FindCode:
        // The punctuation flag matters for this kind alone.
        return punctuation ? QStringLiteral("punctuation") : QStringLiteral("find");
    case ExerciseKind::RandomCode:
        return QStringLiteral("random");
    case ExerciseKind::ChooseAnswer:
        return QStringLiteral("choice");
    case ExerciseKind::ChooseForWord:
        return QStringLiteral("word");
    case ExerciseKind::None:
        break;
    }
    return QStringLiteral("none");
}
