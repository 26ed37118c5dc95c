#include "lessons/lesson_check.h"

#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/fairness_check.h"
#include "lessons/lesson_model.h"
#include "lessons/tokens.h"

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// These characters begin an answer line and tell the exercise kinds apart, so they are refused
// both as the code to find and inside a code list.
bool isForbiddenCode(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('#');
}

// The code list as written: one code character per token, separated by single spaces. Names the
// first place where it is not so; empty when it is well formed.
QString codeListFault(const QString& codeList)
{
    // Codes stand at even indexes and spaces at odd ones. "N V" passes; "N  V" fails at index 2,
    // where a space stands in a code's place. An empty list passes here and is left to the count
    // comparison or to the caller's own test.
    for (qsizetype i = 0; i < codeList.size(); ++i) {
        const QChar c = codeList.at(i);
        // The column is 1-based and counted in the whole answer line, so the header before the
        // code list is added: index 2 of the list is column AnswerHeaderLength + 3.
        const auto column = QString::number(i + AnswerHeaderLength + 1);
        if (i % 2 == 1 && c != QLatin1Char(' '))
            return QStringLiteral("the codes must be single characters separated by single spaces (column %1)")
                .arg(column);
        if (i % 2 == 0 && c == QLatin1Char(' '))
            return QStringLiteral("a space stands where a code belongs (column %1)").arg(column);
        if (i % 2 == 0 && isForbiddenCode(c))
            return QStringLiteral("%1 cannot be a code (column %2)").arg(quoted(c), column);
    }
    // The loop accepts "N " because its space is at an odd index; only this test notices that no
    // code follows it.
    if (codeList.endsWith(QLatin1Char(' ')))
        return QStringLiteral("the code list ends in a space");
    return {};
}

// Holds one sentence and its answer line in parsed form while run() checks them. It keeps
// references to the answer, the file names and the sink, so it must not outlive the call that
// created it; CheckSentence uses it as a temporary.
class SentenceChecker {
public:
    SentenceChecker(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                    const TranslationTable* translations, FindingSink& sink)
        : answer_(answer), fields_(answerFieldsOf(answer)), item_(parseLessonItem(sentence, answer)), line_(line),
          files_(files), translations_(translations), sink_(sink), tokens_(item_.tokens.size())
    {
    }

    void run()
    {
        // Too many tokens is reported without stopping, so the faults of the answer line show in
        // the same pass. The later checks cap their token range at MaxTokens themselves.
        if (tokens_ > MaxTokens) {
            sink_.error(files_.sentenceFile, line_,
                        QStringLiteral("the sentence has %1 tokens; the exercise screens show at most %2")
                            .arg(tokens_)
                            .arg(MaxTokens));
        }
        switch (item_.kind) {
        case ExerciseKind::FindCode:
            checkFindCode();
            break;
        case ExerciseKind::RandomCode:
            checkRandomCode();
            break;
        case ExerciseKind::ChooseAnswer:
        case ExerciseKind::ChooseForWord:
            checkChoices();
            break;
        case ExerciseKind::None:
            // No marker at the start means no exercise kind, so there is nothing more to check;
            // the two messages only tell an empty line from one that begins wrongly.
            answerError(answer_.isEmpty() ? QStringLiteral("the answer line is empty")
                                          : QStringLiteral("the answer line begins with none of \"*\", \"**\", "
                                                           "\"+\" or \"#\""));
            break;
        }
    }

private:
    void answerError(const QString& message) { sink_.error(files_.answerFile, line_, message); }
    void answerWarning(const QString& message) { sink_.warning(files_.answerFile, line_, message); }

    void checkFindCode()
    {
        const QString code = item_.targetCode;
        // The empty test has to come first, because at(0) needs a character. A code that is a lone
        // space means that nothing was written after the marker.
        if (code.isEmpty() || code == QStringLiteral(" ") || isForbiddenCode(code.at(0))) {
            answerError(QStringLiteral("the \"*\" line names no code to find"));
            return;
        }
        // Without the separator every code of the list would belong to the wrong token.
        if (fields_.separator != QStringLiteral(" ")) {
            answerError(QStringLiteral("the code to find must be followed by a space"));
            return;
        }
        // The code to find is looked up here as one that is asked for, then passed to
        // checkCodeList as already seen, so that a missing name is reported once and not again for
        // the list.
        checkNamed(code, true);
        if (!checkCodeList(code))
            return;
        // What the exercise finds: its labels and its judging of a click.
        const qsizetype tokens = std::min(tokens_, MaxTokens);
        // Only the tokens the screen can show are counted: a target beyond MaxTokens could not be
        // clicked, so a lesson whose only targets lie there gets the error below.
        const int targets = CountTargets(fields_.codeList, code, tokens).count;
        if (targets == 0) {
            answerError(QStringLiteral("no token bears the code %1 to find").arg(quoted(code)));
            return;
        }
        // Counts the targets again with the letter case respected. With target N and the codes "N
        // n V" this gives 1; if CountTargets found 2, the difference is the token written in the
        // other case, and the warning follows.
        int exact = 0;
        for (qsizetype i = 0; i < tokens; ++i)
            exact += IsTargetToken(fields_.codeList, i, code, Qt::CaseSensitive) ? 1 : 0;
        if (exact < targets) {
            answerWarning(QStringLiteral("some tokens bear the code %1 in another letter case; the review judges "
                                         "the case exactly, so they cannot be found there")
                              .arg(quoted(code)));
        }
    }

    void checkRandomCode()
    {
        // Tested before the separator, so that a bare "**" is reported as having no codes and not
        // as lacking a space.
        if (fields_.codeList.trimmed().isEmpty()) {
            answerError(QStringLiteral("the \"**\" line holds no code to draw"));
            return;
        }
        if (fields_.separator != QStringLiteral(" ")) {
            answerError(QStringLiteral("\"**\" must be followed by a space"));
            return;
        }
        // No code has been looked up yet, so an empty string is passed and each code of the list
        // gets its own lookup.
        checkCodeList(QString());
    }

    // Format, count and names of the codes (`named` has been looked at already); false when the
    // list is too malformed to read further.
    bool checkCodeList(const QString& named)
    {
        const QString fault = codeListFault(fields_.codeList);
        if (!fault.isEmpty()) {
            answerError(fault);
            return false;
        }
        const qsizetype codes = item_.codes.size();
        // A wrong count is reported but does not make the result false: the list is still
        // readable, so the caller can go on to look for targets in it.
        if (codes != tokens_) {
            answerError(QStringLiteral("the answer line has %1 codes for the %2 tokens of the sentence")
                            .arg(codes)
                            .arg(tokens_));
        }
        // In a random exercise any code of the list may be drawn and so asked for. In a find
        // exercise only the target is, and checkFindCode has looked that one up.
        const bool drawn = item_.kind == ExerciseKind::RandomCode;
        // Each distinct code is looked up once, however many tokens bear it. The comparison
        // respects letter case, so N and n count as two codes.
        QStringList seen{named};
        for (const QString& code : item_.codes) {
            if (!seen.contains(code)) {
                seen.append(code);
                checkNamed(code, drawn);
            }
        }
        return true;
    }

    // A letter code stands for a class of words that only translate.dat can name. Any other code
    // that can be asked for is shown by its name in the directions, or as itself when it has none.
    void checkNamed(const QString& code, bool askedFor)
    {
        // Needs a code of at least one character, because at(0) is read below. Without a
        // translation table no name can be judged, so nothing is reported.
        if (!translations_ || translations_->nameOf(code))
            return;
        if (code.at(0).isLetter()) {
            answerError(QStringLiteral("the code %1 is not in translate.dat").arg(quoted(code)));
        } else if (askedFor) {
            answerWarning(
                QStringLiteral("the code %1 has no name in translate.dat; the directions show the code itself")
                    .arg(quoted(code)));
        }
    }

    void checkChoices()
    {
        const ExerciseKind kind = item_.kind;
        // This is the number of choices written on the line, while ParseChoices below gives those
        // the exercise works with. The first is needed to report too many, the second to state the
        // valid range for the right choice.
        const qsizetype written = item_.choices.size();
        if (written == 0) {
            answerError(QStringLiteral("the line has no choices in square brackets"));
            return;
        }
        if (written > MaxChoices) {
            answerError(QStringLiteral("the line has %1 choices; there are only %2 answer buttons")
                            .arg(written)
                            .arg(MaxChoices));
        }
        // The buttons the exercise shows and the right one among them.
        const ChoiceSet set = ParseChoices(answer_, kind);
        // Choices are numbered from 1, so 0 means that the written number matched none of them.
        if (set.correctChoice == 0) {
            answerError(QStringLiteral("the right choice %1 is not a number from 1 to %2")
                            .arg(quoted(fields_.rightChoice))
                            .arg(set.choices.size()));
        }
        // Only this kind points at a token of the sentence. The upper limit in the message is the
        // smaller of the token count and MaxTokens, since a token that is not shown cannot be
        // highlighted.
        if (kind == ExerciseKind::ChooseForWord && HighlightedLabel(set, tokens_) < 0) {
            answerError(QStringLiteral("the token to highlight %1 is not a number from 1 to %2")
                            .arg(quoted(fields_.highlightToken))
                            .arg(std::min(tokens_, MaxTokens)));
        }
    }

    const QString& answer_;
    const AnswerFields fields_;
    const LessonItem item_;
    const int line_;
    const LessonFiles& files_;
    const TranslationTable* translations_;
    FindingSink& sink_;
    // Initialised from item_, so it must stay declared after it: members are initialised in
    // declaration order, whatever order the constructor lists them in.
    const qsizetype tokens_;
};

// A child who meets the same number of decoys in every sentence learns the count, not the rule.
void CheckDecoyVariety(const Lesson& lesson, qsizetype answered, const LessonFiles& files, FindingSink& sink)
{
    QList<int> counts;
    for (qsizetype i = 0; i < answered; ++i) {
        // A negative result leaves the sentence out of the comparison, while 0 is a real count: a
        // punctuation sentence without decoys.
        const int decoys = DecoySlots(lesson.sentence(i), lesson.answer(i));
        if (decoys >= 0)
            counts.append(decoys);
    }
    // One sentence shows no pattern, so at least two are needed. Counts of 2, 2, 2 give the
    // warning; with 2, 3, 2 the first value occurs twice among three, and the function returns.
    if (counts.size() < 2 || counts.count(counts.first()) != counts.size())
        return;
    sink.warning(files.sentenceFile, 0,
                 QStringLiteral("all %1 punctuation sentences have %2 blank %3 where the mark asked for does "
                                "not belong; vary the decoys from sentence to sentence (0 to 3) so that counting "
                                "the gaps does not give the answer away")
                     .arg(counts.size())
                     .arg(counts.first())
                     .arg(counts.first() == 1 ? QStringLiteral("slot") : QStringLiteral("slots")));
}

} // namespace

void CheckSentence(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                   const TranslationTable* translations, FindingSink& sink)
{
    SentenceChecker(sentence, answer, line, files, translations, sink).run();
    CheckSentenceFairness(sentence, answer, line, files, sink);
}

void CheckLesson(const Lesson& lesson, const LessonFiles& files, const TranslationTable* translations,
                 FindingSink& sink)
{
    // Unequal counts do not end the check: the pairs that do exist are still checked below.
    if (lesson.sentences.size() != lesson.answers.size()) {
        sink.error(files.answerFile, 0,
                   QStringLiteral("the answer file has %1 lines but the sentence file has %2")
                       .arg(lesson.answers.size())
                       .arg(lesson.sentences.size()));
    }
    if (lesson.size() == 0) {
        sink.error(files.sentenceFile, 0, QStringLiteral("the lesson has no sentences"));
        return;
    }
    if (lesson.size() < QuestChests) {
        sink.warning(files.sentenceFile, 0,
                     QStringLiteral("the lesson has %1 sentences; a quest scores against %2 chests")
                         .arg(lesson.size())
                         .arg(QuestChests));
    }
    // Sentences without an answer line are covered by the line count above.
    const qsizetype answered = std::min(lesson.sentences.size(), lesson.answers.size());
    for (qsizetype i = 0; i < answered; ++i)
        CheckSentence(lesson.sentence(i), lesson.answer(i), static_cast<int>(i + 1), files, translations, sink);
    CheckDecoyVariety(lesson, answered, files, sink);
    CheckAnswerSpread(lesson, files, sink);
}
