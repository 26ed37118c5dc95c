/*
 * Makes the changes of the lesson editor to one sentence as functions that take a LessonItem and
 * return a changed copy, leaving the one passed in as it was. The sentence travels both ways:
 * typed text is split into tokens, and plainTextOf turns tokens back into text the teacher can
 * edit, with "_" for a decoy and the mark itself for a blank that wants one. Tokens and codes are
 * parallel lists, so functions that touch a single code first fill the list with fullCodes. The
 * editor's kind is not stored but worked out by makerKindOf from the exercise kind and the target
 * code.
 */
#include "lessons/lesson_editing.h"

#include "lessons/answer_line.h"

#include <algorithm>

namespace {

// Stands for a decoy, a blank where no mark belongs, in typed and shown text. In the item itself a
// decoy is a token of one space with the code NoCode.
const QString DecoyText = QStringLiteral("_");
// A mark is a character that is one of the eight punctuation codes.
bool isMarkChar(QChar c) { return IsPunctuationCode(QString(c)); }

// A punctuation sentence as typed: words at spaces, and within a word every mark (and "_", a
// decoy) split off as a token of its own, joined to its neighbours ("8:15" gives 8@:@15).
QList<SentenceToken> punctuationTokens(const QString& text)
{
    QList<SentenceToken> tokens;
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        QString current;
        // Ends the word collected so far as a token. It does nothing when no characters are
        // waiting, so two marks in a row produce no empty token between them.
        const auto flush = [&](bool spaceAfter) {
            if (!current.isEmpty())
                tokens.append({current, spaceAfter});
            current.clear();
        };
        for (const QChar c : word) {
            if (isMarkChar(c) || c == DecoyText.front()) {
                flush(false);
                tokens.append({QString(c), false});
            } else {
                current += c;
            }
        }
        flush(false);
        // Within a word the tokens are joined, so only the word's last token gets the space. For
        // "is 8:15." the tokens are "is" with a space after it, then "8", ":", "15" and "."
        // joined.
        if (!tokens.isEmpty())
            tokens.last().spaceAfter = true;
    }
    // Each word, the last one included, was given a space after it; the end of the sentence has
    // none.
    if (!tokens.isEmpty())
        tokens.last().spaceAfter = false;
    return tokens;
}

// After a mark shown again in place of its blank: the space the sentence had there, as far as the
// mark tells (no space inside a time, a hyphenated word or after an opening quote).
bool spaceAfterMark(const QString& mark, const QList<SentenceToken>& tokens, qsizetype i)
{
    if (i + 1 >= tokens.size())
        return false;
    const QString next = tokens[i + 1].text;
    if (mark == QStringLiteral("-"))
        return false;
    // A digit after the colon is read as a time: "8:15" stays joined, while "Bring: eggs" gets its
    // space.
    if (mark == QStringLiteral(":") && !next.isEmpty() && next.front().isDigit())
        return false;
    if (mark == QStringLiteral("\""))
        return i > 0 && !tokens[i - 1].spaceAfter && !tokens[i - 1].isBlankSlot() && tokens[i - 1].text != QStringLiteral(" ");
    return true;
}

QString codeAt(const LessonItem& item, qsizetype i)
{
    // An index outside the list gives NoCode, so this also works on an item with fewer codes than
    // tokens.
    return item.codes.value(i, NoCode);
}

// The tokens' codes, one per token, missing ones filled with NoCode.
QStringList fullCodes(const LessonItem& item)
{
    // Cuts surplus codes as well as adding missing ones: 3 tokens with 5 codes keep the first 3,
    // and 3 tokens with 1 code get NoCode twice. After this, any valid token index is also a valid
    // code index.
    QStringList codes = item.codes.mid(0, item.tokens.size());
    while (codes.size() < item.tokens.size())
        codes.append(NoCode);
    return codes;
}

// What the teacher sees of a token in the sentence box.
QString shownText(const LessonItem& item, qsizetype i)
{
    const SentenceToken& token = item.tokens[i];
    if (!token.isBlankSlot())
        return token.text;
    const QString code = codeAt(item, i);
    return IsPunctuationCode(code) ? code : DecoyText;
}

bool isPunctuationKind(const LessonItem& item)
{
    return makerKindOf(item) == MakerKind::Punctuation;
}

// The punctuation item built from typed text: marks and "_" split off, each "_" a decoy blank.
LessonItem punctuationItem(const QString& plainText)
{
    // The target code is left empty, and the caller must set it: with an empty one the item would
    // not count as punctuation in makerKindOf.
    LessonItem item;
    item.kind = ExerciseKind::FindCode;
    item.tokens = punctuationTokens(plainText);
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        const QString text = item.tokens[i].text;
        if (text == DecoyText) {
            item.tokens[i] = {QStringLiteral(" "), false};
            // A decoy is joined to the token before it, as makeBlank does for a mark, so that both
            // sorts of blank are stored the same way.
            if (i > 0)
                item.tokens[i - 1].spaceAfter = false;
            // Each pass appends exactly one code in either branch, which keeps the codes parallel
            // to the tokens.
            item.codes.append(NoCode);
        } else {
            item.codes.append(IsPunctuationCode(text) ? text : NoCode);
        }
    }
    return item;
}

// Makes token i (a mark) a blank to fill, joined on both sides as the lesson files write them.
void makeBlank(LessonItem& item, qsizetype i)
{
    // The mark has to be saved as the code before the next line overwrites its text, or the blank
    // would no longer know its answer. codes must already reach index i, so callers fill the list
    // first.
    item.codes[i] = item.tokens[i].text;
    item.tokens[i] = {QStringLiteral(" "), false};
    if (i > 0)
        item.tokens[i - 1].spaceAfter = false;
}

}  // namespace

MakerKind makerKindOf(const LessonItem& item)
{
    switch (item.kind) {
    case ExerciseKind::ChooseAnswer:
        return MakerKind::Choose;
    case ExerciseKind::ChooseForWord:
        return MakerKind::ChooseForWord;
    case ExerciseKind::FindCode:
        // Find exercises serve two editor kinds, and the target code alone decides between them.
        // Changing the target from a letter to a mark therefore changes the kind the editor sees.
        return IsPunctuationCode(item.targetCode) ? MakerKind::Punctuation : MakerKind::FindWords;
    case ExerciseKind::RandomCode:
    case ExerciseKind::None:
        break;
    }
    return MakerKind::FindWords;
}

QString makerKindName(MakerKind kind)
{
    switch (kind) {
    case MakerKind::FindWords: return QStringLiteral("Find the words");
    case MakerKind::Punctuation: return QStringLiteral("Punctuation");
    case MakerKind::Choose: return QStringLiteral("Choose an answer");
    case MakerKind::ChooseForWord: break;
    }
    return QStringLiteral("Choose for a word");
}

LessonItem newMakerItem(MakerKind kind, const QString& plainText)
{
    LessonItem item;
    switch (kind) {
    case MakerKind::Punctuation:
        item = punctuationItem(plainText);
        // Set even when the sentence has no blank yet, because it is the target code and not the
        // tokens that makes the new item a punctuation one.
        item.targetCode = QStringLiteral(".");
        for (qsizetype i = 0; i < item.tokens.size(); ++i) {
            if (item.tokens[i].isBlankSlot() && IsPunctuationCode(item.codes[i])) {
                item.targetCode = item.codes[i];
                break;
            }
        }
        return item;
    case MakerKind::FindWords:
        item.kind = ExerciseKind::FindCode;
        item.targetCode = QStringLiteral("N");
        item.tokens = tokensOfPlainText(plainText);
        // The codes are still empty here, so this gives each token NoCode until the teacher
        // assigns one.
        item.codes = fullCodes(item);
        return item;
    case MakerKind::Choose:
        item.kind = ExerciseKind::ChooseAnswer;
        break;
    case MakerKind::ChooseForWord:
        item.kind = ExerciseKind::ChooseForWord;
        break;
    }
    item.tokens = tokensOfPlainText(plainText);
    return item;
}

QString plainTextOf(const LessonItem& item)
{
    QString text;
    const bool punctuation = isPunctuationKind(item);
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        const SentenceToken& token = item.tokens[i];
        // Outside punctuation a blank is ordinary text and is written as it stands. The space
        // after the last token is left out, whatever its flag says.
        if (!punctuation || !token.isBlankSlot()) {
            text += token.text;
            if (token.spaceAfter && i + 1 < item.tokens.size())
                text += QLatin1Char(' ');
            continue;
        }
        const QString shown = shownText(item, i);
        if (shown == DecoyText) {
            // A decoy stands apart, so that it reads as a gap and not as a letter of a word.
            if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
                text += QLatin1Char(' ');
            text += shown;
            if (i + 1 < item.tokens.size())
                text += QLatin1Char(' ');
            continue;
        }
        text += shown;
        if (spaceAfterMark(shown, item.tokens, i))
            text += QLatin1Char(' ');
    }
    return text;
}

LessonItem withSentence(const LessonItem& item, const QString& plainText)
{
    const MakerKind kind = makerKindOf(item);
    LessonItem changed = item;
    if (kind == MakerKind::Punctuation) {
        changed = punctuationItem(plainText);
        // punctuationItem leaves the target empty, so the old one is carried over; without it the
        // item would turn into a find-the-words one.
        changed.targetCode = item.targetCode;
    } else {
        changed.tokens = tokensOfPlainText(plainText);
        changed.codes.clear();  // the new tokens' codes start empty; those still there get theirs back
    }
    if (item.kind == ExerciseKind::FindCode || item.kind == ExerciseKind::RandomCode) {
        // Tokens still there in the same order keep what they had: a code, or being a blank to fill.
        const QStringList oldCodes = fullCodes(item);
        QStringList codes = fullCodes(changed);
        QList<qsizetype> blanks;
        // Old tokens before this index are used up or passed over. Each match moves it on, so an
        // old token gives its code at most once and the order is kept: after swapping two words,
        // only the first one matched keeps its code.
        qsizetype from = 0;
        for (qsizetype i = 0; i < changed.tokens.size(); ++i) {
            const QString shown = kind == MakerKind::Punctuation ? shownText(changed, i) : changed.tokens[i].text;
            // With "The dog ran" changed to "The big dog ran", "The" matches old token 0, "big"
            // matches nothing and leaves `from` at 1, and "dog" and "ran" match 1 and 2. "big" is
            // left with NoCode and the others keep their codes. Letter case counts, so "Dog" would
            // not match "dog".
            for (qsizetype j = from; j < item.tokens.size(); ++j) {
                if (shownText(item, j) != shown)
                    continue;
                if (kind == MakerKind::Punctuation) {
                    // The new text shows each mark as a plain token, so a mark that was a blank
                    // before is noted here and made one again after the loop. Marks that were
                    // visible before stay visible.
                    if (item.tokens[j].isBlankSlot() && IsPunctuationCode(oldCodes[j]))
                        blanks.append(i);
                } else {
                    codes[i] = oldCodes[j];
                }
                from = j + 1;
                break;
            }
        }
        // Must come before the blanks are made: makeBlank writes into changed.codes and needs one
        // entry per token there.
        changed.codes = codes;
        for (const qsizetype i : blanks) {
            if (!changed.tokens[i].isBlankSlot())
                makeBlank(changed, i);
        }
    }
    // The highlight is a 1-based position and not tied to a word. With 5 tokens left, 5 stays
    // valid and 6 becomes 0, which means none.
    if (changed.highlightToken > changed.tokens.size())
        changed.highlightToken = 0;
    return changed;
}

LessonItem withKind(const LessonItem& item, MakerKind kind)
{
    // Returning early keeps everything, and it also leaves a random-code item as it is when
    // FindWords is asked for, since both count as the same editor kind.
    if (makerKindOf(item) == kind)
        return item;
    // The sentence is carried over as text only, so codes, blanks to fill and the highlight start
    // afresh. Marks survive because plainTextOf writes them in place of their blanks.
    LessonItem changed = newMakerItem(kind, plainTextOf(item));
    if (kind == MakerKind::Choose || kind == MakerKind::ChooseForWord) {
        changed.choices = item.choices;
        changed.rightChoice = item.rightChoice;
    }
    return changed;
}

LessonItem withTokenCode(const LessonItem& item, qsizetype token, const QString& code)
{
    LessonItem changed = item;
    if (token < 0 || token >= item.tokens.size())
        return changed;
    changed.codes = fullCodes(item);
    // An empty code is stored as NoCode, so that clearing a token leaves its place in the list and
    // the codes after it do not shift.
    changed.codes[token] = code.isEmpty() ? NoCode : code;
    return changed;
}

LessonItem withTargetCode(const LessonItem& item, const QString& code)
{
    LessonItem changed = item;
    changed.codes = fullCodes(item);
    // No target means that the exercise draws its code, so an empty string switches the kind to
    // RandomCode, and a later call with a code switches it back.
    changed.kind = code.isEmpty() ? ExerciseKind::RandomCode : ExerciseKind::FindCode;
    changed.targetCode = code;
    return changed;
}

bool isMarkToken(const SentenceToken& token) { return token.text.size() == 1 && isMarkChar(token.text.front()); }

LessonItem withBlankToggled(const LessonItem& item, qsizetype token)
{
    LessonItem changed = item;
    if (token < 0 || token >= item.tokens.size())
        return changed;
    changed.codes = fullCodes(item);
    // Refers to the item passed in and not to the copy, so it stays as it was while the copy is
    // being changed.
    const SentenceToken& current = item.tokens[token];
    if (isMarkToken(current)) {
        makeBlank(changed, token);
    } else if (current.isBlankSlot() && IsPunctuationCode(changed.codes[token])) {
        const QString mark = changed.codes[token];
        changed.tokens[token] = {mark, false};
        // Worked out after the mark is back in the list, from the token that now follows it,
        // because the item did not keep the original spacing when the blank was made.
        changed.tokens[token].spaceAfter = spaceAfterMark(mark, changed.tokens, token);
    } else {
        // A word or a decoy has no mark to hide or show, so the item goes back without even its
        // codes being filled.
        return item;
    }
    const QStringList marks = blankMarks(changed);
    // The target must be a mark that some blank wants. If the target is "." and the only blank
    // wants ",", it becomes ",". With no blanks left the old target stays, so the item remains a
    // punctuation one.
    if (!marks.isEmpty() && !marks.contains(changed.targetCode))
        changed.targetCode = marks.first();
    return changed;
}

LessonItem withDecoyAfter(const LessonItem& item, qsizetype token)
{
    LessonItem changed = item;
    if (token < 0 || token >= item.tokens.size())
        return changed;
    changed.codes = fullCodes(item);
    // The blank takes the place of the space between the two words, so the token before it is
    // joined to it.
    changed.tokens[token].spaceAfter = false;
    changed.tokens.insert(token + 1, {QStringLiteral(" "), false});
    // Inserted at the same index as the token; without it, the codes of all later tokens would
    // belong to their neighbours.
    changed.codes.insert(token + 1, NoCode);
    return changed;
}

LessonItem withDecoyRemoved(const LessonItem& item, qsizetype token)
{
    // Only decoys are removed here. A blank that wants a mark is refused, because removing it
    // would take the mark out of the sentence.
    if (token < 0 || token >= item.tokens.size() || !item.tokens[token].isBlankSlot() ||
        IsPunctuationCode(codeAt(item, token)))
        return item;
    LessonItem changed = item;
    changed.codes = fullCodes(item);
    changed.tokens.removeAt(token);
    changed.codes.removeAt(token);
    // Gives back the space the decoy stood for, but only between two tokens. Removing index 1 of 3
    // leaves 2 tokens, and 0 < 1 sets the space; removing index 2 gives 1 < 1, so the new last
    // token gets none.
    if (token > 0 && token - 1 < changed.tokens.size() - 1)
        changed.tokens[token - 1].spaceAfter = true;
    return changed;
}

// Each mark is listed once, in the order of its first blank, so the first entry is the leftmost
// one; withBlankToggled takes it as the new target.
QStringList blankMarks(const LessonItem& item)
{
    QStringList marks;
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        const QString code = codeAt(item, i);
        if (item.tokens[i].isBlankSlot() && IsPunctuationCode(code) && !marks.contains(code))
            marks.append(code);
    }
    return marks;
}

LessonItem withChoices(const LessonItem& item, const QStringList& choices, int rightChoice)
{
    LessonItem changed = item;
    changed.choices.clear();
    int right = 0;
    for (qsizetype i = 0; i < choices.size() && changed.choices.size() < MakerChoices; ++i) {
        const QString choice = choices[i].trimmed();
        if (choice.isEmpty())
            continue;
        changed.choices.append(choice);
        // rightChoice is a 1-based position in the list as given, but empty entries are dropped,
        // so it is renumbered. For "is", "", "are" with 3 as the right one, "are" is kept as the
        // second choice and the result is 2. If the right entry is empty or beyond the limit, the
        // result stays 0.
        if (i + 1 == rightChoice)
            right = static_cast<int>(changed.choices.size());
    }
    changed.rightChoice = right;
    return changed;
}

LessonItem withHighlight(const LessonItem& item, int token)
{
    LessonItem changed = item;
    // Token numbers start at 1; anything outside the sentence is stored as 0, for no highlight.
    changed.highlightToken = token >= 1 && token <= item.tokens.size() ? token : 0;
    return changed;
}

// The two kinds that ask for a code have a % in their second and third texts; the two kinds with
// choices ask for none and have no %.
DirectionsEntry defaultDirections(MakerKind kind)
{
    switch (kind) {
    case MakerKind::FindWords:
        return {QStringLiteral("Underline every word asked for in each sentence."),
                QStringLiteral("Click on every % in the sentence."), QStringLiteral("Click on every % in the sentence.")};
    case MakerKind::Punctuation:
        return {QStringLiteral("Some spaces need a punctuation mark and some do not. Write the missing marks."),
                QStringLiteral("Click on every blank space where the % belongs."),
                QStringLiteral("Click on every blank space where the % belongs.")};
    case MakerKind::Choose:
        return {QStringLiteral("Circle the answer that correctly fills the blank."),
                QStringLiteral("Choose the answer that correctly fills the blank."),
                QStringLiteral("Choose the answer that correctly fills the blank.")};
    case MakerKind::ChooseForWord:
        break;
    }
    return {QStringLiteral("Circle the right answer for the word in parentheses."),
            QStringLiteral("Choose the right answer for the highlighted word."),
            QStringLiteral("Choose the right answer for the highlighted word.")};
}
