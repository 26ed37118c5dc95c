/*
 * Reads a teacher's GIFT or CSV file into choice items and a list of refusals. The file's
 * extension picks the reader, the bytes are decoded to text, and each question or row goes through
 * its own checks. Both readers end in the same function, which tidies the sentence and choices and
 * builds the item. A result is either an item or a reason, so one bad question does not stop the
 * rest. An error for the whole file is set only when its kind is unknown or it cannot be opened.
 */
#include "lessons/lesson_import.h"

#include "lessons/choices.h"
#include "lessons/quiz_gift.h"
#include "lessons/tokens.h"
#include "platform/csv_table.h"
#include "platform/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <variant>

namespace {

// Used both where a missing-word question has its braces and where typed underscores are evened
// out, so a blank has one spelling in the items made here.
const QString Blank = QStringLiteral("_____");

// A choice item, or why the sentence and choices cannot make one.
std::variant<LessonItem, QString> choiceItem(const QString& text, QStringList choices, int rightChoice)
{
    // The sentence is tidied before the tests, so text of nothing but white space counts as empty.
    const QString sentence = importedSentence(text);
    if (sentence.isEmpty())
        return QStringLiteral("there is no sentence");
    // These two characters separate tokens in a written sentence line, and sentenceLineOf drops
    // them from token texts. Refusing them here keeps the sentence from being changed silently
    // when the lesson is saved.
    for (const QChar marker : {QLatin1Char('*'), QLatin1Char('@')}) {
        if (sentence.contains(marker))
            return QStringLiteral("the sentence holds \"%1\", which a lesson's sentence cannot show").arg(marker);
    }
    // The limit counts tokens, not words: "The dog barked." makes four, because the full stop is a
    // token of its own.
    const QList<SentenceToken> tokens = tokensOfPlainText(sentence);
    if (tokens.size() > MaxTokens)
        return QStringLiteral("the sentence has %1 words and marks; the exercise shows %2 at most")
            .arg(tokens.size())
            .arg(MaxTokens);
    // White space is tidied before the test, so a choice of spaces alone is refused. The message
    // counts from 1, as the teacher does.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        choices[i] = choices.at(i).simplified();
        if (choices.at(i).isEmpty())
            return QStringLiteral("choice %1 is empty").arg(i + 1);
        // choicesText would remove this character when writing the answer line, so the choice
        // would come back different from what was typed.
        if (choices.at(i).contains(QLatin1Char(']')))
            return QStringLiteral("the choice \"%1\" holds \"]\", which ends a choice in a lesson's answer line")
                .arg(choices.at(i));
    }
    LessonItem item;
    item.kind = ExerciseKind::ChooseAnswer;
    item.tokens = tokens;
    item.choices = choices;
    // Taken as it comes: both callers have already made sure that it is 1-based and lies within
    // the choices.
    item.rightChoice = rightChoice;
    return item;
}

// Puts each outcome in one of the two lists. The line number is kept for refusals alone, since
// items carry no place in the file.
void take(LessonImport& result, int line, const std::variant<LessonItem, QString>& made)
{
    if (const LessonItem* item = std::get_if<LessonItem>(&made))
        result.items.append(*item);
    else
        result.refused.append({line, std::get<QString>(made)});
}

// An empty string means that the kind is accepted, so the caller tests the text and needs no
// separate flag.
QString kindRefusal(GiftQuestion::Kind kind)
{
    const char* what = "";
    switch (kind) {
    case GiftQuestion::Kind::MultipleChoice:
        return {};
    case GiftQuestion::Kind::ShortAnswer:
        what = "a short-answer question (no wrong answers to choose from)";
        break;
    case GiftQuestion::Kind::TrueFalse:
        what = "a true/false question";
        break;
    case GiftQuestion::Kind::Numerical:
        what = "a numerical question";
        break;
    case GiftQuestion::Kind::Matching:
        what = "a matching question";
        break;
    case GiftQuestion::Kind::Essay:
        what = "an essay question (empty braces)";
        break;
    case GiftQuestion::Kind::Description:
        what = "a text without answers in braces";
        break;
    }
    return QStringLiteral("%1; only multiple-choice and missing-word questions become a lesson")
        .arg(QLatin1String(what));
}

// The question's text as plain text, its blank in place of the braces of a missing-word question.
QString giftSentence(const GiftQuestion& question)
{
    // Text after the braces is what marks a missing-word question. With white space alone after
    // them, the braces stand at the end and no blank is added.
    const bool missingWord = !question.textAfter.trimmed().isEmpty();
    QString text = missingWord ? question.textBefore + Blank + question.textAfter : question.textBefore;
    // The blank is put in before the conversion, so it keeps its place among the tags, and
    // paragraphs in the HTML become the lines that are split next.
    if (question.format == QLatin1String("html"))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    QStringList lines = text.split(QLatin1Char('\n'));
    // Without this, a text ending in a line break would give an empty last line as the sentence.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    // For "Read this.", then "The dog {~ran =barked} loudly.", the second line is returned because
    // it holds the blank. A question without a missing word falls through to its last line.
    for (const QString& line : std::as_const(lines)) {
        if (missingWord && line.contains(Blank))
            return line;
    }
    return lines.isEmpty() ? QString() : lines.last();
}

std::variant<LessonItem, QString> itemOfGift(const GiftQuestion& question)
{
    // A problem found by the reader comes before the kind, so the teacher sees the more exact
    // reason.
    if (!question.problem.isEmpty())
        return question.problem;
    if (const QString refusal = kindRefusal(question.kind); !refusal.isEmpty())
        return refusal;
    QStringList choices;
    int right = 0;
    int rightCount = 0;
    for (const GiftAnswer& answer : question.answers) {
        choices.append(answer.text);
        // A stated weight wins over the right mark; without one, a right answer counts as 100 and
        // a wrong one as 0. Negative weights pass both tests below and so count as wrong. The
        // bound 99.999 leaves room for rounding. Two answers of 50% each are refused at the first
        // of them, as partly right.
        const double weight = answer.weight.value_or(answer.right ? 100.0 : 0.0);
        if (weight > 0.0 && weight < 99.999)
            return QStringLiteral("the answer \"%1\" earns part of the grade (%2%); a lesson's choice is right or wrong")
                .arg(answer.text)
                .arg(weight);
        if (weight >= 99.999) {
            ++rightCount;
            // The size is read after the answer was appended, so it is the answer's 1-based
            // number: the second answer gives 2.
            right = static_cast<int>(choices.size());
        }
    }
    if (rightCount == 0)
        return QStringLiteral("no answer is marked right");
    if (rightCount > 1)
        return QStringLiteral("%1 answers are marked right; a lesson's choice has one right answer").arg(rightCount);
    if (choices.size() > MaxChoices)
        return QStringLiteral("%1 choices; the exercise shows %2 at most").arg(choices.size()).arg(MaxChoices);
    return choiceItem(giftSentence(question), choices, right);
}

LessonImport importGift(const QString& text)
{
    LessonImport result;
    for (const GiftQuestion& question : readGift(text))
        take(result, question.line, itemOfGift(question));
    return result;
}

// Spaces around the number are allowed. Empty text, "3.5", "two" and a number too large for an int
// give no value.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// `fields` without the empty fields a spreadsheet puts at the end of a short row.
std::variant<LessonItem, QString> itemOfRow(const QStringList& fields)
{
    constexpr qsizetype Least = 4;  // the sentence, two choices, the number
    // This also guards the calls to first() and last() below, which need a list that is not empty.
    if (fields.size() < Least)
        return QStringLiteral("the row has %1 fields; it needs the sentence, two to four choices and the number "
                              "of the right one")
            .arg(fields.size());
    const std::optional<int> right = wholeNumber(fields.last());
    if (!right)
        return QStringLiteral("the last field \"%1\" is not the number of the right choice").arg(fields.last());
    // Leaves out the sentence and the number. From "s, a, b, c, (empty), 2" come the choices a, b,
    // c and an empty one, which the loop removes. An empty choice between filled ones stays and is
    // refused by its number in choiceItem.
    QStringList choices = fields.mid(1, fields.size() - 2);
    while (!choices.isEmpty() && choices.last().trimmed().isEmpty())
        choices.removeLast();
    if (choices.size() > MaxChoices)
        return QStringLiteral("%1 choices; the exercise shows %2 at most").arg(choices.size()).arg(MaxChoices);
    if (choices.size() < 2)
        return QStringLiteral("fewer than two choices");
    // Tested after the empty choices are gone, so the number cannot point at one that was removed.
    if (*right < 1 || *right > choices.size())
        return QStringLiteral("the right choice is number %1, but the row has %2 choices").arg(*right).arg(choices.size());
    return choiceItem(fields.first(), choices, *right);
}

LessonImport importCsv(const QString& text)
{
    LessonImport result;
    const CsvTable table = readCsvTable(
        text, {.tabSeparates = false, .statedSeparator = false, .unclosedQuote = UnclosedQuote::TakesTheRest});
    for (qsizetype i = 0; i < table.records.size(); ++i) {
        const CsvRecord& row = table.records.at(i);
        const int line = static_cast<int>(row.line);
        // Comes before the heading test, so a first row with an open quote is reported and not
        // skipped as headings.
        if (row.unclosedQuote) {
            result.refused.append({line, QStringLiteral("a double quote opened here is never closed")});
            continue;
        }
        QStringList fields = row.fields;
        // Spreadsheets pad short rows, as in "s, a, b, 1, , ". Without the trimming, the last
        // field would be empty instead of the number, both for the heading test and for itemOfRow.
        while (!fields.isEmpty() && fields.last().trimmed().isEmpty())
            fields.removeLast();
        // Counts records, not lines of the file. Just the first record can be headings; a later
        // row without a number at its end is refused. A first record with no filled field is not
        // taken for headings either and goes on to be refused.
        if (i == 0 && !fields.isEmpty() && !wholeNumber(fields.last())) {
            result.headingsSkipped = true;
            continue;
        }
        take(result, line, itemOfRow(fields));
    }
    return result;
}

}  // namespace

std::optional<ImportFormat> importFormatOfFile(const QString& fileName)
{
    // Only the part after the last dot counts, in either letter case, so "unit.2.CSV" is a CSV
    // file.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("gift") || suffix == QLatin1String("txt"))
        return ImportFormat::Gift;
    if (suffix == QLatin1String("csv"))
        return ImportFormat::Csv;
    return std::nullopt;
}

QString importedSentence(const QString& text)
{
    // Two or more underscores in a row become five, so "The ___ ran" and "The ________ ran" give
    // the same sentence. A single underscore stays as typed.
    static const QRegularExpression underscores(QStringLiteral("_{2,}"));
    return text.simplified().replace(underscores, Blank);
}

LessonImport importLessonItems(const QByteArray& bytes, ImportFormat format)
{
    const QString text = textcodec::decode(bytes);
    return format == ImportFormat::Gift ? importGift(text) : importCsv(text);
}

LessonImportFile importLessonFile(const QString& path)
{
    LessonImportFile result;
    // Settled from the name alone, before the file is opened, so an unknown kind is reported even
    // for a path that does not exist.
    const std::optional<ImportFormat> format = importFormatOfFile(path);
    if (!format) {
        result.error = QStringLiteral("\"%1\" is neither a GIFT file (.gift, .txt) nor a CSV file (.csv)")
                           .arg(QDir::toNativeSeparators(path));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("could not read \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Refused questions do not set the error: ok() can be true while complete() is false, and a
    // caller has to look at both.
    result.import = importLessonItems(file.readAll(), *format);
    return result;
}
