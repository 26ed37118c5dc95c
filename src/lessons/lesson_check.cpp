#include "lessons/lesson_check.h"

#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/fairness_check.h"
#include "lessons/tokens.h"

namespace {

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool isForbiddenCode(QChar c)
{
    return c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('#');
}

// The code list: one code character per token, separated by single spaces. Names the first
// place where it is not so; empty when it is well formed.
QString codeListFault(const QString& codeList)
{
    for (qsizetype i = 0; i < codeList.size(); ++i) {
        const QChar c = codeList.at(i);
        const auto column = QString::number(i + AnswerHeaderLength + 1);
        if (i % 2 == 1 && c != QLatin1Char(' '))
            return QStringLiteral("the codes must be single characters separated by single spaces (column %1)")
                .arg(column);
        if (i % 2 == 0 && c == QLatin1Char(' '))
            return QStringLiteral("a space stands where a code belongs (column %1)").arg(column);
        if (i % 2 == 0 && isForbiddenCode(c))
            return QStringLiteral("%1 cannot be a code (column %2)").arg(quoted(c), column);
    }
    if (codeList.endsWith(QLatin1Char(' ')))
        return QStringLiteral("the code list ends in a space");
    return {};
}

class SentenceChecker {
public:
    SentenceChecker(const QString& sentence, const QString& answer, int line, const LessonFiles& files,
                    const TranslationTable* translations, FindingSink& sink)
        : answer_(answer), line_(line), files_(files), translations_(translations), sink_(sink),
          tokens_(CountWrittenTokens(sentence))
    {
    }

    void run()
    {
        if (tokens_ > MaxTokens) {
            sink_.error(files_.sentenceFile, line_,
                        QStringLiteral("the sentence has %1 tokens; the exercise screens show at most %2")
                            .arg(tokens_)
                            .arg(MaxTokens));
        }
        switch (AnswerKindOf(answer_)) {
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
        const QString code = WrittenCode(answer_);
        if (code.isEmpty() || code == QStringLiteral(" ") || isForbiddenCode(code.at(0))) {
            answerError(QStringLiteral("the \"*\" line names no code to find"));
            return;
        }
        // Without the separator every code of the list would belong to the wrong token.
        if (answer_.mid(2, 1) != QStringLiteral(" ")) {
            answerError(QStringLiteral("the code to find must be followed by a space"));
            return;
        }
        checkNamed(code, true);
        const QString codeList = answer_.mid(AnswerHeaderLength);
        if (!checkCodeList(codeList, code))
            return;
        const qsizetype tokens = std::min(tokens_, MaxTokens);
        const int targets = CountTargets(codeList, code, tokens).count;
        if (targets == 0) {
            answerError(QStringLiteral("no token bears the code %1 to find").arg(quoted(code)));
            return;
        }
        int exact = 0;
        for (qsizetype i = 0; i < tokens; ++i)
            exact += IsTargetToken(codeList, i, code, Qt::CaseSensitive) ? 1 : 0;
        if (exact < targets) {
            answerWarning(QStringLiteral("some tokens bear the code %1 in another letter case; the review judges "
                                         "the case exactly, so they cannot be found there")
                              .arg(quoted(code)));
        }
    }

    void checkRandomCode()
    {
        const QString codeList = answer_.mid(AnswerHeaderLength);
        if (codeList.trimmed().isEmpty()) {
            answerError(QStringLiteral("the \"**\" line holds no code to draw"));
            return;
        }
        if (answer_.mid(2, 1) != QStringLiteral(" ")) {
            answerError(QStringLiteral("\"**\" must be followed by a space"));
            return;
        }
        checkCodeList(codeList, QString());
    }

    // Format, count and names of the codes (`named` has been looked at already); false when the
    // list is too malformed to read further.
    bool checkCodeList(const QString& codeList, const QString& named)
    {
        const QString fault = codeListFault(codeList);
        if (!fault.isEmpty()) {
            answerError(fault);
            return false;
        }
        const qsizetype codes = (codeList.size() + 1) / 2;
        if (codes != tokens_) {
            answerError(QStringLiteral("the answer line has %1 codes for the %2 tokens of the sentence")
                            .arg(codes)
                            .arg(tokens_));
        }
        const bool drawn = AnswerKindOf(answer_) == ExerciseKind::RandomCode;
        QStringList seen{named};
        for (qsizetype i = 0; i < codes; ++i) {
            const QString code = TokenCode(codeList, i);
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
        const ExerciseKind kind = AnswerKindOf(answer_);
        const qsizetype written = WrittenChoices(answer_).size();
        if (written == 0) {
            answerError(QStringLiteral("the line has no choices in square brackets"));
            return;
        }
        if (written > MaxChoices) {
            answerError(QStringLiteral("the line has %1 choices; there are only %2 answer buttons")
                            .arg(written)
                            .arg(MaxChoices));
        }
        const ChoiceSet set = ParseChoices(answer_, kind);
        if (set.correctChoice == 0) {
            const QString field = kind == ExerciseKind::ChooseAnswer ? answer_.mid(1, 1) : answer_.mid(3, 1);
            answerError(QStringLiteral("the right choice %1 is not a number from 1 to %2")
                            .arg(quoted(field))
                            .arg(set.choices.size()));
        }
        if (kind == ExerciseKind::ChooseForWord && HighlightedLabel(set, tokens_) < 0) {
            answerError(QStringLiteral("the token to highlight %1 is not a number from 1 to %2")
                            .arg(quoted(answer_.mid(1, 2)))
                            .arg(std::min(tokens_, MaxTokens)));
        }
    }

    const QString& answer_;
    const int line_;
    const LessonFiles& files_;
    const TranslationTable* translations_;
    FindingSink& sink_;
    const qsizetype tokens_;
};

// A child who meets the same number of decoys in every sentence learns the count, not the rule.
void CheckDecoyVariety(const Lesson& lesson, qsizetype answered, const LessonFiles& files, FindingSink& sink)
{
    QList<int> counts;
    for (qsizetype i = 0; i < answered; ++i) {
        const int decoys = DecoySlots(lesson.sentence(i), lesson.answer(i));
        if (decoys >= 0)
            counts.append(decoys);
    }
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
