/*
 * Turns the items of a lesson into quiz questions whose answers carry their share of the grade as
 * text. questionsOfLesson numbers the items from 1, and questionsOfItem picks a builder by
 * exercise kind: one for choices, one for places in a sentence, one for words bearing a code. A
 * builder returns nothing when an item cannot be asked, and has then added the reason to the
 * shared list of notes. Labels and right/wrong flags travel as parallel lists until sharedAnswers
 * or singleAnswer joins them.
 */
#include "lessons/quiz_questions.h"

#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/directions.h"

#include <QHash>

#include <optional>

namespace {

// How a gap the child clicks in the exercise shows in the question's text.
const QString Gap = QStringLiteral("___");
// The code of a token that is no part of speech.
const QString NoPartOfSpeech = QStringLiteral("X");

QString ordinal(int n)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 1 gives "1st" and 22 "22nd", but 11 gives "11th"
    // and 112 "112th".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1)
            suffix = "st";
        else if (last == 2)
            suffix = "nd";
        else if (last == 3)
            suffix = "rd";
    }
    return QString::number(n) + QLatin1String(suffix);
}

// Labels that occur more than once (letter case aside) get "(1st)", "(2nd)", ... in sentence order,
// so that two checkboxes never read the same.
QStringList distinguished(const QStringList& labels)
{
    // Counting comes first because the first of several equal labels needs its number too: "the",
    // "cat", "The" become "the (1st)", "cat", "The (2nd)".
    QHash<QString, int> total;
    for (const QString& label : labels)
        ++total[label.toCaseFolded()];
    QHash<QString, int> seen;
    QStringList result;
    for (const QString& label : labels) {
        const QString key = label.toCaseFolded();
        if (total.value(key) < 2) {
            result.append(label);
            continue;
        }
        result.append(QStringLiteral("%1 (%2)").arg(label, ordinal(++seen[key])));
    }
    return result;
}

bool startsWithMark(const QString& text)
{
    return !text.isEmpty() && QStringLiteral(".,;:!?").contains(text.front());
}

// The position counts characters of the finished, trimmed text; -1 means that no word is
// highlighted.
struct ReadSentence {
    QString text;
    qsizetype highlightAt = -1;
    QString highlighted;
};

// The sentence as the exercise shows it, a blank slot written as a gap; `highlightToken` (0-based,
// or -1) is found in the text.
ReadSentence readSentence(const QList<SentenceToken>& tokens, qsizetype highlightToken)
{
    ReadSentence read;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SentenceToken& token = tokens.at(i);
        const bool last = i + 1 == tokens.size();
        if (token.isBlankSlot()) {
            // Exactly one space is wanted before the gap, whether or not the token before it
            // brought its own. None follows when a punctuation mark comes next: "Yes", a blank
            // slot and "." give "Yes ___.".
            if (!read.text.isEmpty() && !read.text.endsWith(QLatin1Char(' ')))
                read.text += QLatin1Char(' ');
            read.text += Gap;
            if (!last && !startsWithMark(tokens.at(i + 1).text))
                read.text += QLatin1Char(' ');
            continue;
        }
        if (i == highlightToken) {
            const QString word = token.text.trimmed();
            read.highlighted = word;
            // Must run before the token is appended, while the length of the text is still the
            // place where the token begins. The offset of the first visible character is added, so
            // " cat" after 4 characters is highlighted at 5.
            read.highlightAt = word.isEmpty() ? -1 : read.text.size() + token.text.indexOf(word.front());
        }
        read.text += token.text;
        if (token.spaceAfter && !last)
            read.text += QLatin1Char(' ');
    }
    // The leading spaces are counted because trimming alone would not tell how far the highlighted
    // word moves: with one space removed, position 5 becomes 4.
    qsizetype leading = 0;
    while (leading < read.text.size() && read.text.at(leading).isSpace())
        ++leading;
    read.text = read.text.mid(leading).trimmed();
    if (read.highlightAt >= 0)
        read.highlightAt -= leading;
    return read;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The texts of the tokens around the blank slot `gap`: the nearest ones with text on either side.
QString wordBefore(const QList<SentenceToken>& tokens, qsizetype gap)
{
    // Other gaps and empty tokens are passed over, so two gaps side by side find the same
    // neighbour.
    for (qsizetype i = gap - 1; i >= 0; --i) {
        if (!tokens.at(i).isBlankSlot() && !tokens.at(i).text.trimmed().isEmpty())
            return tokens.at(i).text.trimmed();
    }
    return {};
}

QString wordAfter(const QList<SentenceToken>& tokens, qsizetype gap)
{
    for (qsizetype i = gap + 1; i < tokens.size(); ++i) {
        if (!tokens.at(i).isBlankSlot() && !tokens.at(i).text.trimmed().isEmpty())
            return tokens.at(i).text.trimmed();
    }
    return {};
}

// A gap named by its place: "after "Yes"", or "before "Let's"" at the start; a name that two gaps
// would share says both neighbours, "between "and" and "the"".
QStringList placeLabels(const QList<SentenceToken>& tokens, const QList<qsizetype>& gaps)
{
    QStringList labels;
    for (const qsizetype gap : gaps) {
        const QString before = wordBefore(tokens, gap);
        const QString after = wordAfter(tokens, gap);
        labels.append(!before.isEmpty() ? QStringLiteral("after %1").arg(quoted(before))
                      : !after.isEmpty() ? QStringLiteral("before %1").arg(quoted(after))
                                         : QStringLiteral("the gap"));
    }
    // Doubles are counted in this copy because the labels change during the loop: once the first
    // of two equal labels was rewritten, the second would look unique and keep its short name.
    const QStringList first = labels;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (first.count(first.at(i)) < 2)
            continue;
        const QString before = wordBefore(tokens, gaps.at(i));
        const QString after = wordAfter(tokens, gaps.at(i));
        // A gap with text on one side only keeps its first label.
        if (!before.isEmpty() && !after.isEmpty())
            labels[i] = QStringLiteral("between %1 and %2").arg(quoted(before), quoted(after));
    }
    // Two gaps side by side still share both neighbours, and become "between "a" and "b" (1st)"
    // and "(2nd)".
    return distinguished(labels);
}

bool bearsCode(const LessonItem& item, qsizetype token, const QString& code)
{
    // Codes are matched to tokens by index, and value() gives an empty string past the end, so a
    // short list of codes is harmless. The test for empty keeps a token without a code from
    // matching an empty code.
    const QString written = item.codes.value(token);
    return !written.isEmpty() && written.compare(code, Qt::CaseInsensitive) == 0;
}

// One letter or digit is enough: "don't" is a word, "," and "..." are not.
bool isWord(const QString& text)
{
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

QString lineName(const QuizSource& source, int line)
{
    return QStringLiteral("%1, line %2").arg(source.lesson).arg(line);
}

QString leftOut(int line, const QString& reason)
{
    return QStringLiteral("line %1 left out: %2").arg(line).arg(reason);
}

// The directions of a choice line, when they suit one: a line written for finding a code ("%") does not.
QString choiceDirections(const QuizSource& source)
{
    const QString& directions = source.questDirections;
    return directions.trimmed().isEmpty() || directions.contains(QLatin1Char('%')) ? QString() : directions;
}

// `highlightToken` is 0-based here; callers holding the item's 1-based number subtract 1 first.
void setSentence(QuizQuestion& question, const LessonItem& item, qsizetype highlightToken = -1)
{
    const ReadSentence read = readSentence(item.tokens, highlightToken);
    question.sentence = read.text;
    question.highlighted = read.highlighted;
    question.highlightAt = read.highlightAt;
}

// Answers where the right ones share the grade and each wrong pick takes one share away, so that
// ticking every box earns nothing. Empty when the platform's grades have no share for them.
std::optional<QList<QuizAnswer>> sharedAnswers(const QStringList& labels, const QList<bool>& right)
{
    // Both lists must have the same length. With two right answers the right ones get "50" and the
    // others "-50"; with three it is "33.33333" and "-33.33333".
    const int rightCount = static_cast<int>(right.count(true));
    const QString share = sharedWeight(rightCount);
    if (share.isEmpty())
        return std::nullopt;
    QList<QuizAnswer> answers;
    for (qsizetype i = 0; i < labels.size(); ++i)
        answers.append({labels.at(i), right.at(i) ? share : QLatin1Char('-') + share, right.at(i)});
    return answers;
}

// `rightIndex` is 0-based. Wrong answers get 0 rather than a minus, as one answer alone can be
// picked.
QList<QuizAnswer> singleAnswer(const QStringList& labels, qsizetype rightIndex)
{
    QList<QuizAnswer> answers;
    for (qsizetype i = 0; i < labels.size(); ++i)
        answers.append({labels.at(i), i == rightIndex ? QStringLiteral("100") : QStringLiteral("0"), i == rightIndex});
    return answers;
}

// Code and name are parameters, not taken from the item, because a random-code line calls this
// once for each part of speech it bears.
std::optional<QuizQuestion> wordsQuestion(const LessonItem& item, const QString& code, int line, const QString& name,
                                          const QuizSource& source, QStringList& notes)
{
    const QString codeName = LookUpTranslation(source.translations, code);
    QStringList labels;
    QList<bool> right;
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        const QString text = item.tokens.at(i).text.trimmed();
        const bool target = bearsCode(item, i, code);
        // Punctuation is not offered as an answer unless it bears the code asked for; a right
        // answer must not disappear from the list. Labels and flags are appended together so that
        // their indexes agree.
        if (item.tokens.at(i).isBlankSlot() || text.isEmpty() || (!target && !isWord(text)))
            continue;
        labels.append(text);
        right.append(target);
    }
    if (!right.contains(true)) {
        notes.append(leftOut(line, QStringLiteral("no word bears the code \"%1\" to find").arg(code)));
        return std::nullopt;
    }
    // Numbering happens after the filter, so "(2nd)" counts the words offered and not the tokens
    // left out.
    const std::optional<QList<QuizAnswer>> answers = sharedAnswers(distinguished(labels), right);
    if (!answers) {
        notes.append(leftOut(line, QStringLiteral("%1 right words, more than the platform's grades share evenly")
                                       .arg(right.count(true))));
        return std::nullopt;
    }
    QuizQuestion question;
    question.name = name;
    question.before.append(source.questDirections.trimmed().isEmpty()
                               ? QStringLiteral("Choose every %1 in the sentence.").arg(codeName.toLower())
                               : MakeDirections(source.questDirections, codeName));
    setSentence(question, item);
    // Set even when one word is right; that word then weighs 100 and each wrong one -100.
    question.multipleAnswers = true;
    question.answers = *answers;
    return question;
}

std::optional<QuizQuestion> placesQuestion(const LessonItem& item, int line, const QuizSource& source,
                                           QStringList& notes)
{
    // Holds token indexes, not running numbers, since placeLabels looks for neighbours from them;
    // `right` runs parallel to it.
    QList<qsizetype> gaps;
    QList<bool> right;
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        if (item.tokens.at(i).isBlankSlot()) {
            gaps.append(i);
            right.append(bearsCode(item, i, item.targetCode));
        }
    }
    if (!right.contains(true)) {
        // Two different causes end here, and the note tells them apart: a sentence with no gap at
        // all, and gaps of which none takes the mark.
        notes.append(leftOut(line, gaps.isEmpty() ? QStringLiteral("the sentence has no blank space to click")
                                                   : QStringLiteral("no blank space takes the \"%1\" asked for")
                                                         .arg(item.targetCode)));
        return std::nullopt;
    }
    const QStringList labels = placeLabels(item.tokens, gaps);
    const QString markName = LookUpTranslation(source.translations, item.targetCode).toLower();
    // Unlike in wordsQuestion, one right place makes a question with a single pick, weighing 100
    // against 0; from two on, the grade is shared.
    const bool several = right.count(true) > 1;
    QuizQuestion question;
    question.name = lineName(source, line);
    if (!source.questDirections.trimmed().isEmpty())
        question.before.append(MakeDirections(source.questDirections, markName));
    else if (several)
        question.before.append(QStringLiteral("Where do the %1s go?").arg(markName));
    else
        question.before.append(QStringLiteral("Where does the %1 go?").arg(markName));
    setSentence(question, item);
    if (several) {
        const std::optional<QList<QuizAnswer>> answers = sharedAnswers(labels, right);
        if (!answers) {
            notes.append(leftOut(line, QStringLiteral("%1 right places, more than the platform's grades share evenly")
                                           .arg(right.count(true))));
            return std::nullopt;
        }
        question.multipleAnswers = true;
        question.answers = *answers;
    } else {
        question.answers = singleAnswer(labels, right.indexOf(true));
    }
    return question;
}

std::optional<QuizQuestion> choiceQuestion(const LessonItem& item, int line, const QuizSource& source,
                                           QStringList& notes)
{
    // The checks below use this shortened list, so a line whose right choice is the fifth is left
    // out, not asked without its right answer.
    const QStringList shown = item.choices.mid(0, MaxChoices);
    if (shown.size() < 2) {
        notes.append(leftOut(line, QStringLiteral("it has fewer than two choices")));
        return std::nullopt;
    }
    // The item counts its choices from 1, so 0 and anything beyond the shown ones mean that no
    // right answer can be offered.
    if (item.rightChoice < 1 || item.rightChoice > shown.size()) {
        notes.append(leftOut(line, QStringLiteral("no choice the exercise shows is marked right")));
        return std::nullopt;
    }
    const bool forWord = item.kind == ExerciseKind::ChooseForWord;
    // From 1-based to 0-based: a 0 in the item becomes -1 and is caught by the next check.
    const qsizetype highlight = item.highlightToken - 1;
    if (forWord && (highlight < 0 || highlight >= item.tokens.size() || item.tokens.at(highlight).isBlankSlot() ||
                    item.tokens.at(highlight).text.trimmed().isEmpty())) {
        notes.append(leftOut(line, QStringLiteral("the word to highlight is not in the sentence")));
        return std::nullopt;
    }
    // Noted after all refusals, so that a line left out altogether is not also reported as
    // shortened.
    if (item.choices.size() > MaxChoices) {
        notes.append(QStringLiteral("line %1: the choices after the fourth left out, as the exercise shows four")
                         .arg(line));
    }

    QuizQuestion question;
    question.name = lineName(source, line);
    const QString directions = choiceDirections(source);
    if (forWord) {
        // Must come before the word is quoted, because this call fills question.highlighted.
        setSentence(question, item, highlight);
        const QString word = quoted(question.highlighted);
        if (directions.isEmpty()) {
            question.before.append(QStringLiteral("What is the word %1 in this sentence?").arg(word));
        } else {
            question.before.append(directions);
            // The lesson's own directions do not name the word, and lines() carries no
            // highlighting, so a plain-text format would not show which word is meant without this
            // line.
            question.after.append(QStringLiteral("The highlighted word is %1.").arg(word));
        }
    } else {
        setSentence(question, item);
        question.before.append(directions.isEmpty() ? QStringLiteral("Choose the right answer.") : directions);
    }
    question.answers = singleAnswer(shown, item.rightChoice - 1);
    return question;
}

// The parts of speech a random-code line bears, each once, in sentence order.
QStringList partsOfSpeech(const LessonItem& item)
{
    // Codes N, X, V, N give N and V: the repeated one is asked once, and tokens without a part of
    // speech add nothing.
    QStringList codes;
    for (const QString& code : item.codes) {
        const QString trimmed = code.trimmed();
        if (!trimmed.isEmpty() && trimmed != NoPartOfSpeech && !IsPunctuationCode(trimmed) &&
            !codes.contains(trimmed))
            codes.append(trimmed);
    }
    return codes;
}

}  // namespace

QStringList QuizQuestion::lines() const
{
    // questionTextHtml follows the same order, so both formats show the same lines.
    return before + QStringList{sentence} + after;
}

QString sharedWeight(int rightCount)
{
    // The platform's grades that divide 100 evenly, by the number of answers sharing it.
    static const QHash<int, QString> shares{
        {1, QStringLiteral("100")},     {2, QStringLiteral("50")},       {3, QStringLiteral("33.33333")},
        {4, QStringLiteral("25")},      {5, QStringLiteral("20")},       {6, QStringLiteral("16.66667")},
        {7, QStringLiteral("14.28571")}, {8, QStringLiteral("12.5")},    {9, QStringLiteral("11.11111")},
        {10, QStringLiteral("10")},     {20, QStringLiteral("5")}};
    // A count not in the table, such as 0 or 11, gives an empty string, which sharedAnswers turns
    // into a refusal. The shares are text so that the digits reach the files unchanged.
    return shares.value(rightCount);
}

QList<QuizQuestion> questionsOfItem(const LessonItem& item, int line, const QuizSource& source, QStringList& notes)
{
    QList<QuizQuestion> questions;
    // An empty result needs no handling here, since the builder has already noted why.
    auto add = [&questions](const std::optional<QuizQuestion>& question) {
        if (question)
            questions.append(*question);
    };
    switch (item.kind) {
    case ExerciseKind::ChooseAnswer:
    case ExerciseKind::ChooseForWord:
        add(choiceQuestion(item, line, source, notes));
        break;
    case ExerciseKind::FindCode:
        // A punctuation mark is asked for by the gap it belongs in, any other code by the words
        // that bear it.
        if (item.isPunctuation())
            add(placesQuestion(item, line, source, notes));
        else
            add(wordsQuestion(item, item.targetCode, line, lineName(source, line), source, notes));
        break;
    case ExerciseKind::RandomCode: {
        const QStringList codes = partsOfSpeech(item);
        if (codes.isEmpty())
            notes.append(leftOut(line, QStringLiteral("it bears no part of speech to ask for")));
        for (const QString& code : codes) {
            const QString name = QStringLiteral("%1 (%2)").arg(
                lineName(source, line), LookUpTranslation(source.translations, code).toLower());
            add(wordsQuestion(item, code, line, name, source, notes));
        }
        break;
    }
    case ExerciseKind::None:
        notes.append(leftOut(line, QStringLiteral("its answer line begins with no known marker")));
        break;
    }
    return questions;
}

LessonQuestions questionsOfLesson(const LessonModel& model, const QuizSource& source)
{
    LessonQuestions result;
    for (qsizetype i = 0; i < model.size(); ++i)
        result.questions += questionsOfItem(model.item(i), static_cast<int>(i + 1), source, result.notes);
    return result;
}
