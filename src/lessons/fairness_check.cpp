/*
 * Looks for lessons that can be passed by guessing and for sentences that mislead the reader.
 * CheckAnswerSpread weighs the answers of the quest sentences together, while
 * CheckSentenceFairness takes one sentence, splits it into captions and tests those, with
 * DecoySlots counting the blanks that do not take the mark. Both checks report through the sink
 * alone and keep nothing between calls. The spread stops at the quest's last sentence; the
 * sentence check judges whatever line it is handed.
 */
#include "lessons/fairness_check.h"

#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/lesson_model.h"
#include "lessons/tokens.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isChoiceKind(ExerciseKind kind) { return kind == ExerciseKind::ChooseAnswer || kind == ExerciseKind::ChooseForWord; }

// The word just before `at` in `text`, without letter case.
QString wordBefore(const QString& text, qsizetype at)
{
    // Walks back over spaces, then over letters and full stops, so that "No. 5" gives "no." with
    // its stop, as the label list spells it. Where something else stands before the spaces, such
    // as a comma, the result is empty.
    qsizetype end = at;
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    qsizetype start = end;
    while (start > 0 && (text.at(start - 1).isLetter() || text.at(start - 1) == QLatin1Char('.')))
        --start;
    return text.mid(start, end - start).toLower();
}

// A figure under ten that stands for a count, not for a time, an amount, a score, a label or a
// part of a larger number: "2 hours", "the 2 swimmers", "7 o'clock".
QStringList countsWrittenAsFigures(const QString& text)
{
    static const QRegularExpression single(QStringLiteral("(?<![\\w$£€:.,/#-])([1-9])(?![\\w%/:]|[.,-]\\d)"));
    // Matched against the text after the digit, so the spaces at its start belong to the pattern:
    // "7 p.m." and "5 points" are let through.
    static const QRegularExpression notACount(
        QStringLiteral("^\\s*(?:a\\.?m\\.?|p\\.?m\\.?|to\\s+\\d|-\\s*\\d|points?\\b|percent\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QStringList labels = {QStringLiteral("room"),    QStringLiteral("grade"),  QStringLiteral("chapter"),
                                       QStringLiteral("page"),    QStringLiteral("no."),    QStringLiteral("number"),
                                       QStringLiteral("level"),   QStringLiteral("bus"),    QStringLiteral("route"),
                                       QStringLiteral("channel"), QStringLiteral("track"),  QStringLiteral("lane"),
                                       QStringLiteral("gate"),    QStringLiteral("apartment"), QStringLiteral("step"),
                                       QStringLiteral("question"), QStringLiteral("act"),   QStringLiteral("book"),
                                       // a date's day and a score's second number
                                       QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
                                       QStringLiteral("april"),   QStringLiteral("may"),    QStringLiteral("june"),
                                       QStringLiteral("july"),    QStringLiteral("august"), QStringLiteral("september"),
                                       QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december"),
                                       QStringLiteral("to")};
    QStringList found;
    for (auto it = single.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const qsizetype after = match.capturedEnd(1);
        // A score needs both tests: in "3 to 2" the text after the 3 drops the first number, and
        // the word "to" before the 2 drops the second.
        if (notACount.match(text.mid(after)).hasMatch())
            continue;
        if (labels.contains(wordBefore(text, match.capturedStart(1))))
            continue;
        found.append(match.captured(1));
    }
    return found;
}

// Indexed by the figure itself, with an unused entry at 0. The pattern above finds 1 to 9 alone,
// which keeps the index within the list.
const char* const NumberWords[] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};

}  // namespace

// The -1 keeps "not a punctuation sentence" apart from 0, "no decoys". A punctuation sentence
// without blanks also gives 0, so a caller who wants to warn about 0 has to look for blanks as
// well.
int DecoySlots(const QString& sentence, const QString& answer)
{
    const LessonItem item = parseLessonItem(sentence, answer);
    if (!item.isPunctuation())
        return -1;
    const QStringList captions = SplitSentence(sentence);  // the blanks the exercise shows
    int decoys = 0;
    // Captions and codes are paired by index. Of two blanks, one with the target code and one with
    // another, the second is the one decoy; value() keeps a short code list from being read past
    // its end.
    for (qsizetype i = 0; i < captions.size(); ++i)
        decoys += IsBlankSlot(captions.at(i)) && item.codes.value(i) != item.targetCode ? 1 : 0;
    return decoys;
}

void CheckAnswerSpread(const Lesson& lesson, const LessonFiles& files, FindingSink& sink)
{
    // The shortest of the three wins, so a sentence without an answer line, or one past the
    // quest's last chest, does not count.
    const qsizetype quest = std::min({lesson.sentences.size(), lesson.answers.size(), QuestChests});
    QList<int> right;        // the right button of each choice sentence, in order
    QList<int> lines;        // its line
    qsizetype mostButtons = 0;
    for (qsizetype i = 0; i < quest; ++i) {
        const ExerciseKind kind = AnswerKindOf(lesson.answer(i));
        if (!isChoiceKind(kind))
            continue;
        const ChoiceSet set = ParseChoices(lesson.answer(i), kind);
        if (set.correctChoice == 0)
            continue;  // an error of its own
        // `right` and `lines` grow together, so an index into one is good for the other, although
        // sentences of other kinds were skipped.
        right.append(set.correctChoice);
        lines.append(static_cast<int>(i + 1));
        // The widest sentence sets the limit for the lesson: a single sentence with three buttons
        // moves it from 65% to 50%.
        mostButtons = std::max(mostButtons, set.choices.size());
    }
    if (right.size() < QuestChests / 2)
        return;  // not a choice lesson
    const double limit = mostButtons <= 2 ? MaxShareOfTwoButtons : MaxShareOfMoreButtons;
    for (int button = 1; button <= MaxChoices; ++button) {
        const qsizetype count = right.count(button);
        const double share = static_cast<double>(count) / static_cast<double>(right.size());
        if (share > limit) {
            sink.warning(files.answerFile, 0,
                         QStringLiteral("the right answer is on button %1 in %2 of the %3 quest sentences (%4%); "
                                        "with %5 buttons no button should hold more than %6%, or a child who "
                                        "always presses it passes: spread the right answers")
                             .arg(button)
                             .arg(count)
                             .arg(right.size())
                             .arg(qRound(share * 100))
                             .arg(mostButtons)
                             .arg(qRound(limit * 100)));
        }
    }
    // Splits `right` into runs of equal buttons and jumps from run to run, so a long run is
    // reported once, at its first sentence. For 2, 2, 2, 2, 2, 1 the first run has length 5, over
    // the limit of 4, and the next starts at the 1. Sentences that are no choice are missing from
    // `right` and so do not break a run.
    for (qsizetype start = 0; start < right.size();) {
        qsizetype end = start;
        while (end < right.size() && right.at(end) == right.at(start))
            ++end;
        if (end - start > MaxRunOnOneButton) {
            sink.warning(files.answerFile, lines.at(start),
                         QStringLiteral("the right answer is on button %1 in %2 sentences in a row from here; at "
                                        "most %3 in a row, so that the button's place does not give it away")
                             .arg(right.at(start))
                             .arg(end - start)
                             .arg(MaxRunOnOneButton));
        }
        start = end;
    }
}

void CheckSentenceFairness(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                           FindingSink& sink)
{
    const ExerciseKind kind = AnswerKindOf(answer);
    const QStringList captions = SplitSentence(sentence);
    if (isChoiceKind(kind)) {
        for (const QString& caption : captions) {
            // A caption of one space passes; two or more spaces with nothing else are taken for a
            // blank. The first one found ends the search, so a sentence gets this error once.
            if (caption.size() >= 2 && caption.trimmed().isEmpty()) {
                sink.error(files.sentenceFile, line,
                           QStringLiteral("a blank written as spaces shows as an unmarked gap and prints as "
                                          "nothing to write on; write the blank as _____"));
                break;
            }
        }
    }
    // Both conditions are needed: DecoySlots gives 0 for a punctuation sentence without blanks
    // too, and its -1 for the other kinds keeps them out of this warning.
    const bool hasBlank = std::any_of(captions.begin(), captions.end(), IsBlankSlot);
    if (hasBlank && DecoySlots(sentence, answer) == 0) {
        sink.warning(files.sentenceFile, line,
                     QStringLiteral("every blank of this sentence takes the mark asked for, so clicking every "
                                    "gap is right without the rule: add a blank where it does not belong"));
    }
    // A blank slot stands for a missing mark: "8_15" is a time, "May 4_ 2015" a date.
    QStringList shown = captions;
    // The underscore counts as a word character in the figure pattern, so the 8 of "8_15" and the
    // 4 of "4_ 2015" do not stand alone and are passed over.
    for (QString& caption : shown) {
        if (IsBlankSlot(caption))
            caption = QStringLiteral("_");
    }
    // The captions are joined again so that a label or a unit in a neighbouring caption is seen. A
    // figure that occurs twice is warned of twice.
    for (const QString& figure : countsWrittenAsFigures(shown.join(QString()))) {
        sink.warning(files.sentenceFile, line,
                     QStringLiteral("the number %1 is written as a figure; write numbers under ten as words "
                                    "(\"%2\"), as the rest of the content does (times, money and scores stay figures)")
                         .arg(figure, QLatin1String(NumberWords[figure.toInt()])));
    }
}
