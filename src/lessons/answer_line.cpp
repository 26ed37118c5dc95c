/*
 * Reads the parts of an answer line by position and draws the code that a random exercise asks
 * for. In a code list, token i has its code at character 2i, with a space between codes;
 * TokenCode, CountTargets and PickFindableRandomCode all rest on that layout. CountTargets judges
 * each token through IsTargetToken, so marking and judging follow one rule apart from the letter
 * case passed in.
 */
#include "lessons/answer_line.h"

#include <algorithm>
#include <cmath>

namespace {
bool isCode(QChar c)
{
    return c != QLatin1Char(' ');
}
} // namespace

ExerciseKind AnswerKindOf(const QString& answerLine)
{
    // Has to be tested before the single star, which every "**" line also begins with.
    if (answerLine.startsWith(QStringLiteral("**")))
        return ExerciseKind::RandomCode;
    if (answerLine.startsWith(QLatin1Char('*')))
        return ExerciseKind::FindCode;
    if (answerLine.startsWith(QLatin1Char('+')))
        return ExerciseKind::ChooseAnswer;
    if (answerLine.startsWith(QLatin1Char('#')))
        return ExerciseKind::ChooseForWord;
    return ExerciseKind::None;
}

QString WrittenCode(const QString& answerLine)
{
    return answerLine.mid(1, 1);
}

QString TokenCode(const QString& codeList, qsizetype tokenIndex)
{
    if (tokenIndex < 0)
        return {};
    return codeList.mid(2 * tokenIndex, 1);
}

TargetMarks CountTargets(const QString& codeList, const QString& targetCode, qsizetype tokenCount)
{
    TargetMarks marks;
    // Codes and spaces alternate, so "N V A" with its 5 characters gives (5 + 1) / 2 = 3 tokens.
    const qsizetype tokens = std::min({(codeList.size() + 1) / 2, tokenCount, MaxTokens});
    for (qsizetype i = 0; i < tokens; ++i) {
        const bool target = IsTargetToken(codeList, i, targetCode, Qt::CaseInsensitive);
        marks.isTarget.append(target);
        marks.count += target ? 1 : 0;
    }
    return marks;
}

bool IsTargetToken(const QString& codeList, qsizetype tokenIndex, const QString& targetCode,
                   Qt::CaseSensitivity judging)
{
    const QString code = TokenCode(codeList, tokenIndex);
    // Without the empty check, an index past the end would match an empty target.
    return !code.isEmpty() && QString::compare(code, targetCode, judging) == 0;
}

QString PickRandomCode(const QString& codeList, RandomSource& random)
{
    // The loop below ends only on a code, so a list of spaces alone would never leave it.
    if (std::none_of(codeList.begin(), codeList.end(), isCode))
        return {};
    const auto length = static_cast<double>(codeList.size());
    // A draw that lands on a space is thrown away: with "N V A", 0.5 gives position 2 and V, while
    // 0.3 gives position 1 and another draw.
    for (;;) {
        // A position from 0 to length - 1; the clamp guards the rounding of length x r.
        const auto p = std::min(static_cast<qsizetype>(std::floor(length * random.next())), codeList.size() - 1);
        if (isCode(codeList.at(p)))
            return codeList.mid(p, 1);
    }
}

QString PickFindableRandomCode(const QString& codeList, const QStringList& captions, RandomSource& random)
{
    // Position p of a list of one-character codes separated by single spaces is token p / 2.
    const auto findable = [&](qsizetype p) {
        const QString code = codeList.mid(p, 1);
        return isCode(codeList.at(p)) && (!IsPunctuationCode(code) || IsBlankSlot(captions.value(p / 2)));
    };
    bool any = false;
    for (qsizetype p = 0; p < codeList.size() && !any; ++p)
        any = findable(p);
    // With nothing findable the loop below could not end; the plain draw still returns empty for a
    // list without codes.
    if (!any)
        return PickRandomCode(codeList, random);
    const auto length = static_cast<double>(codeList.size());
    for (;;) {
        const auto p = std::min(static_cast<qsizetype>(std::floor(length * random.next())), codeList.size() - 1);
        if (findable(p))
            return codeList.mid(p, 1);
    }
}

bool IsPunctuationCode(const QString& code)
{
    static const QStringList punctuation{QStringLiteral(","), QStringLiteral(";"), QStringLiteral(":"),
                                         QStringLiteral("-"), QStringLiteral("?"), QStringLiteral("!"),
                                         QStringLiteral("."), QStringLiteral("\"")};
    return punctuation.contains(code);
}
