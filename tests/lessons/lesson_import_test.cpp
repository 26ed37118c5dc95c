// Choice lessons from GIFT and CSV files: what each form becomes, every refusal with its line and
// reason, and a shipped choice lesson exported to GIFT and imported again.
#include "lessons/item_text.h"
#include "lessons/lesson_export.h"
#include "lessons/lesson_import.h"
#include "lessons/lesson_model.h"
#include "lessons/tokens.h"
#include "quest/catalogue.h"

#include <gtest/gtest.h>

namespace {

// The sentence as the child reads it.
QString readable(const LessonItem& item)
{
    // Goes through the stored sentence line and the captions cut from it, so a wrong space marker
    // in an imported item shows up in the compared text just as a wrong word does.
    return readableSentence(SplitSentence(item.sentenceLine()));
}

// One bad question or row behind a good one. The file is the whole import, the line counts from 1,
// and the reason is compared word for word, so rewording a message in the importer means changing
// it here too.
struct Refusal {
    const char* what;
    ImportFormat format;
    QByteArray file;
    int line;
    QString reason;
};

TEST(LessonImportTest, RefusedQuestionsAndRowsAreNamedByLineWithTheReason)
{
    const QByteArray goodGift = "// a good question first\n::Q1:: The dog {=barked ~ran} loudly.\n\n";
    const QByteArray goodCsv = "The dog _____ loudly.,ran,barked,,,2\r\n";
    const QList<Refusal> refusals{
        {"no right answer", ImportFormat::Gift, goodGift + "::Q2::Pick one. {~a ~b}\n", 4, "no answer is marked right"},
        {"two right answers", ImportFormat::Gift, goodGift + "Pick one. {\n=a\n=b\n~c\n}\n", 4,
         "2 answers are marked right; a lesson's choice has one right answer"},
        {"more than four choices", ImportFormat::Gift, goodGift + "Pick. {=a ~b ~c ~d ~e}\n", 4,
         "5 choices; the exercise shows 4 at most"},
        {"part of the grade", ImportFormat::Gift, goodGift + "Pick. {~%50%a ~%50%b ~c}\n", 4,
         "the answer \"a\" earns part of the grade (50%); a lesson's choice is right or wrong"},
        {"true or false", ImportFormat::Gift, goodGift + "Cats bark. {F}\n", 4,
         "a true/false question; only multiple-choice and missing-word questions become a lesson"},
        {"short answer", ImportFormat::Gift, goodGift + "Two plus {=two =2} is four.\n", 4,
         "a short-answer question (no wrong answers to choose from); only multiple-choice and missing-word "
         "questions become a lesson"},
        {"braces never closed", ImportFormat::Gift, goodGift + "Pick. {=a ~b\n", 4,
         "the answers' \"{\" is never closed with \"}\""},
        {"a marker in the sentence", ImportFormat::Gift, goodGift + "Pick a * or an @. {=a ~b}\n", 4,
         "the sentence holds \"*\", which a lesson's sentence cannot show"},
        {"a bracket in a choice", ImportFormat::Gift, goodGift + "Pick. {=a] ~b}\n", 4,
         "the choice \"a]\" holds \"]\", which ends a choice in a lesson's answer line"},
        {"short row", ImportFormat::Csv, goodCsv + "The cat _____.,sat,1\r\n", 2,
         "the row has 3 fields; it needs the sentence, two to four choices and the number of the right one"},
        {"right choice out of range", ImportFormat::Csv, goodCsv + "The cat _____.,sat,ran,,,3\r\n", 2,
         "the right choice is number 3, but the row has 2 choices"},
        {"right choice zero", ImportFormat::Csv, goodCsv + "The cat _____.,sat,ran,0\r\n", 2,
         "the right choice is number 0, but the row has 2 choices"},
        {"five choices in a row", ImportFormat::Csv, goodCsv + "The cat _____.,a,b,c,d,e,1\r\n", 2,
         "5 choices; the exercise shows 4 at most"},
        {"no number", ImportFormat::Csv, goodCsv + "The cat _____.,sat,ran,first\r\n", 2,
         "the last field \"first\" is not the number of the right choice"},
        {"an empty choice between two", ImportFormat::Csv, goodCsv + "The cat _____.,sat,,ran,1\r\n", 2,
         "choice 2 is empty"},
        {"a quote never closed", ImportFormat::Csv, goodCsv + "\"The cat _____.,sat,ran,1\r\n", 2,
         "a double quote opened here is never closed"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const LessonImport import = importLessonItems(refusal.file, refusal.format);
        // The bad question must not take the good one down with it. ASSERT, because first() below
        // needs an item.
        ASSERT_EQ(import.items.size(), 1);
        EXPECT_EQ(import.items.first().choices.size(), 2);
        // The whole list is compared, so a second refusal for the same question, or one for the
        // good question, fails as well.
        EXPECT_EQ(import.refused, (QList<RefusedQuestion>{{refusal.line, refusal.reason}}));
        EXPECT_FALSE(import.complete());
    }
}

TEST(LessonImportTest, GiftMultipleChoiceAndMissingWordQuestionsBecomeChoiceItems)
{
    // The category, titles, comments and the feedback after # leave nothing in the items. The
    // plural question has an instruction before its escaped line break, and just the sentence
    // after the break is kept. A blank of three underscores comes out as five, and weights of 0%
    // and 100% count as plainly wrong and right.
    const QByteArray gift = "$CATEGORY: $course$/Verbs\n"
                            "\n"
                            "// missing word, the blank where the braces stand\n"
                            "::Dog:: The dog {~ran =barked ~sat} loudly.\n"
                            "\n"
                            "::Plural:: [plain] Choose the plural.\\nThe two _____ ran home. {\n"
                            "  ~mouses # no\n"
                            "  =mice # yes\n"
                            "}\n"
                            "\n"
                            "[html]<p>Tom &amp; Jerry ___ laughed.</p> {~%0%never =%100%always}\n"
                            "\n"
                            "Is 2 \\= 2 \\{really\\}\\: yes? {=yes ~no ~maybe}\n";
    const LessonImport import = importLessonItems(gift, ImportFormat::Gift);
    EXPECT_EQ(import.refused, QList<RefusedQuestion>());
    ASSERT_EQ(import.items.size(), 4);
    // The sentence, the choices in file order, and the right choice counted from 1: in {~ran
    // =barked ~sat} the = stands second, hence 2. The last question has its braces at the end, so
    // its sentence gets no blank.
    const QList<std::tuple<QString, QStringList, int>> expected{
        {"The dog _____ loudly.", {"ran", "barked", "sat"}, 2},
        {"The two _____ ran home.", {"mouses", "mice"}, 2},
        {"Tom & Jerry _____ laughed.", {"never", "always"}, 2},
        {"Is 2 = 2 {really}: yes?", {"yes", "no", "maybe"}, 1},
    };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const LessonItem& item = import.items.at(i);
        EXPECT_EQ(item.kind, ExerciseKind::ChooseAnswer);
        EXPECT_EQ(readable(item), std::get<0>(expected.at(i)));
        // An imported sentence must be cut into the same tokens as one typed as plain text.
        EXPECT_EQ(item.tokens, tokensOfPlainText(std::get<0>(expected.at(i))));
        EXPECT_EQ(item.choices, std::get<1>(expected.at(i)));
        EXPECT_EQ(item.rightChoice, std::get<2>(expected.at(i)));
    }
}

TEST(LessonImportTest, CsvWithOrWithoutHeadingsInEitherCodePageAndSeparator)
{
    // The same two rows written in two ways. With commas as separators, a field holding a comma is
    // quoted and the quotes inside it are doubled. With semicolons, "left, fast" needs no quotes,
    // and the quotes round hi are plain text because the field does not begin with one. The first
    // row pads its choices to four; the second goes straight on to the number.
    const QList<std::pair<const char*, QByteArray>> files{
        {"UTF-8, commas, headings, quoted fields",
         "\xEF\xBB\xBFSentence,Choice 1,Choice 2,Choice 3,Choice 4,Right\r\n"
         "\"Yes, the caf\xC3\xA9 _____ open.\",is,are,,,1\r\n"
         "\r\n"
         "\"She said \"\"hi\"\" and _____.\",\"left, fast\",stayed,2\r\n"},
        {"Windows-1252, semicolons, no headings",
         "Yes, the caf\xE9 _____ open.;is;are;;;1\n"
         "She said \"hi\" and _____.;left, fast;stayed;2\n"},
    };
    // One set of expectations serves both files. The blank line in the first one must yield
    // neither an item nor a refusal.
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        const LessonImport import = importLessonItems(bytes, ImportFormat::Csv);
        EXPECT_EQ(import.refused, QList<RefusedQuestion>());
        ASSERT_EQ(import.items.size(), 2);
        EXPECT_EQ(readable(import.items.at(0)), QStringLiteral(u"Yes, the caf\u00e9 _____ open."));
        EXPECT_EQ(import.items.at(0).choices, QStringList({"is", "are"}));
        EXPECT_EQ(import.items.at(0).rightChoice, 1);
        EXPECT_EQ(readable(import.items.at(1)), QStringLiteral("She said \"hi\" and _____."));
        EXPECT_EQ(import.items.at(1).choices, QStringList({"left, fast", "stayed"}));
        EXPECT_EQ(import.items.at(1).rightChoice, 2);
    }
    // The heading row is reported as skipped. The second file starts with a question, which must
    // not be mistaken for headings and lost.
    EXPECT_TRUE(importLessonItems(files.at(0).second, ImportFormat::Csv).headingsSkipped);
    EXPECT_FALSE(importLessonItems(files.at(1).second, ImportFormat::Csv).headingsSkipped);
}

TEST(LessonImportTest, FileKindFollowsTheExtension)
{
    EXPECT_EQ(importFormatOfFile(QStringLiteral("/tmp/Quiz.GIFT")), ImportFormat::Gift);
    EXPECT_EQ(importFormatOfFile(QStringLiteral("quiz.txt")), ImportFormat::Gift);
    EXPECT_EQ(importFormatOfFile(QStringLiteral("table.csv")), ImportFormat::Csv);
    EXPECT_EQ(importFormatOfFile(QStringLiteral("quiz.xml")), std::nullopt);
    // Two ways to fail, an extension with no importer and a known extension with no file behind
    // it. Both must come back as a result that is not ok.
    EXPECT_FALSE(importLessonFile(QStringLiteral("quiz.xml")).ok());
    EXPECT_FALSE(importLessonFile(QStringLiteral("/nonexistent/quiz.gift")).ok());
}

// Every shipped lesson of choice lines, exported to GIFT and imported again, reads as it did.
TEST(LessonImportTest, ShippedChoiceLessonsComeBackFromGiftAsTheChildReadsThem)
{
    const ProgramFolder shipped(QStringLiteral(SYNTAVO_CONTENT));
    // Counts the lessons really compared, so the test cannot pass by skipping them all.
    int roundTrips = 0;
    for (const QString& topic : LoadQuestCatalogue(shipped).topics) {
        for (const QString& lesson : ListLessons(shipped, topic)) {
            const LessonModelLoad load = LoadLessonModel(shipped, topic, lesson);
            ASSERT_TRUE(load.ok()) << load.error.toStdString();
            // An empty lesson starts as false and is skipped. One item of another kind rules out
            // the whole lesson, because the item counts and positions are compared one to one
            // further down.
            bool choices = load.model.size() > 0;
            for (qsizetype i = 0; i < load.model.size(); ++i)
                choices = choices && load.model.item(i).kind == ExerciseKind::ChooseAnswer;
            if (!choices)
                continue;
            SCOPED_TRACE(QString(topic + QStringLiteral(" / ") + lesson).toStdString());
            const LessonExport exported = exportLesson(shipped, topic, lesson, QuizFormat::Gift);
            ASSERT_TRUE(exported.ok());
            const LessonImport import = importLessonItems(exported.bytes, ImportFormat::Gift);
            EXPECT_EQ(import.refused, QList<RefusedQuestion>());
            // ASSERT, because the loop below indexes the imported items by the lesson's own
            // positions.
            ASSERT_EQ(import.items.size(), load.model.size());
            for (qsizetype i = 0; i < load.model.size(); ++i) {
                const LessonItem original = load.model.item(i);
                const LessonItem& imported = import.items.at(i);
                // The text as read is compared rather than the tokens, so this test leaves open
                // how the sentence is cut. The printed line number counts from 1.
                EXPECT_EQ(readable(imported), readable(original)) << "line " << i + 1;
                EXPECT_EQ(imported.choices, original.choices) << "line " << i + 1;
                EXPECT_EQ(imported.rightChoice, original.rightChoice) << "line " << i + 1;
            }
            ++roundTrips;
        }
    }
    EXPECT_GT(roundTrips, 0);
}

}  // namespace
