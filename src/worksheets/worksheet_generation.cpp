/*
 * Builds a worksheet and its answer key side by side from one lesson. Both headings are written
 * first, then a single loop adds each sentence to the sheet and its answer to the key under the
 * same number. Formatting is set on the appender and holds for the text that follows, so the
 * helpers depend on the order of their calls and switch off what the next text must not inherit.
 * The loop also leaves the current sentence's values in the program state.
 */
#include "worksheets/worksheet_generation.h"

#include "lessons/choices.h"
#include "shell/number_text.h"
#include "worksheets/rich_text_appender.h"
#include "worksheets/worksheet_items.h"

#include <QTextDocument>

namespace {

// 4 + 25 + 24 + 4 + 19 = 76 characters; changing one run of blanks or underscores changes the
// length of the whole line.
const QString NameAndDateLine = QStringLiteral("Name") + QString(25, QLatin1Char('_')) + QString(24, QLatin1Char(' ')) +
                                QStringLiteral("Date") + QString(19, QLatin1Char('_'));

void writeAnswerKeyHeading(RichTextAppender& key, const QString& lessonName)
{
    key.setFontName(QStringLiteral("Times New Roman"));
    key.setBold(true);
    key.setUnderline(true);
    key.setSize(16);
    key.setAlignment(Qt::AlignHCenter);
    key.append(lessonName + QLatin1Char('\n'));
    key.setSize(12);
    // Only the lesson name is underlined; bold stays on for the line below and ends before the
    // entries.
    key.setUnderline(false);
    key.append(QStringLiteral("*Answer Key*\n\n\n"));
    key.setBold(false);
    key.setAlignment(Qt::AlignLeft);
}

void WriteWorksheetTitle(RichTextAppender& sheet, const QString& topicName, const QString& lessonName)
{
    sheet.setBold(true);
    sheet.setSize(16);
    sheet.setAlignment(Qt::AlignHCenter);
    sheet.setUnderline(true);
    sheet.append(topicName.toUpper());
    sheet.setSize(14);
    sheet.append(QLatin1Char('\n') + lessonName + QStringLiteral("\n\n"));
    sheet.setSize(12);
    sheet.setAlignment(Qt::AlignLeft);
    // Bold is left on, so the name and date line prints bold at size 12.
    sheet.setUnderline(false);
    sheet.append(NameAndDateLine + QLatin1Char('\n'));
}

void WriteDirectionsLine(RichTextAppender& sheet, const QString& directionsText)
{
    sheet.setBold(true);
    sheet.setSize(12);
    sheet.setAlignment(Qt::AlignLeft);
    sheet.setItalic(true);
    sheet.append(QStringLiteral("\nDirections: ") + directionsText + QStringLiteral("\n\n"));
    // Ends the directions' style here, since writeItem sets none of its own and the sentences
    // would print bold and italic.
    sheet.setBold(false);
    sheet.setItalic(false);
}

void writeItem(RichTextAppender& sheet, const QString& number, const QString& sentence, const QString& answer)
{
    QString item = number + QStringLiteral(")   ") + FormatItemSentence(sentence, answer) + QLatin1Char('\n');
    const bool hasChoiceLine = answer.startsWith(QLatin1Char('*')) || answer.startsWith(QLatin1Char('#')) ||
                               answer.startsWith(QLatin1Char('+'));
    // For a "*" line BuildChoiceLine gives an empty line, so the item ends in two blank lines. A
    // "+" or "#" item gets its choices and one blank line, and other items just one blank line.
    if (hasChoiceLine)
        item += BuildChoiceLine(answer).line + QLatin1Char('\n');
    sheet.append(item + QLatin1Char('\n'));
}

void writeAnswerEntry(RichTextAppender& key, const QString& number, const AnswerText& answer)
{
    key.append(number + QStringLiteral(")    "));
    for (const AnswerRun& run : answer) {
        key.setUnderline(run.underlined);
        key.append(run.text);
    }
    // The last run may be underlined; without this the next entry's number would be too.
    key.setUnderline(false);
    key.append(QStringLiteral("\n"));
}

}  // namespace

void GenerateWorksheet(ProgramState& state, const Lesson& lesson, QTextDocument& sheet, QTextDocument& answerKey)
{
    RichTextAppender key(answerKey);
    writeAnswerKeyHeading(key, state.LessonName);

    RichTextAppender sheetText(sheet);
    WriteWorksheetTitle(sheetText, state.TopicName, state.LessonName);
    WriteDirectionsLine(sheetText, state.DirectionsText);

    for (qsizetype i = 0; i < lesson.size(); ++i) {
        const QString sentence = lesson.sentence(i);
        const QString answer = lesson.answer(i);
        // The state field is 16 bits wide, so it stops at 32767; the printed number comes from i
        // and goes on counting.
        state.SentenceNumber = static_cast<std::int16_t>(std::min<qsizetype>(i + 1, INT16_MAX));
        state.SentenceText = sentence;
        state.AnswerLine = answer;
        state.AnswerKeyAvailable = !answer.startsWith(QStringLiteral("**"));
        // Cleared for each sentence, so a "*" line does not keep the choice of the sentence before
        // it.
        state.CorrectChoice = 0;
        if (answer.startsWith(QLatin1Char('+')))
            state.CorrectChoice = ParseChoices(answer, ExerciseKind::ChooseAnswer).correctChoice;
        else if (answer.startsWith(QLatin1Char('#')))
            state.CorrectChoice = ParseChoices(answer, ExerciseKind::ChooseForWord).correctChoice;

        const QString number = NumberText(static_cast<double>(i + 1));
        writeItem(sheetText, number, sentence, answer);
        writeAnswerEntry(key, number, ItemAnswer(sentence, answer));
    }
}
