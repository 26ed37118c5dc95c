// The Lesson Maker's changes to an item, checked on the lines they write: what the teacher types
// and clicks must give the lines the shipped lessons are written in.
#include "lessons/lesson_editing.h"
#include "lessons/lesson_maker_session.h"
#include "support/param_name.h"

#include <gtest/gtest.h>

namespace lesson_editing_test {

// Gives the position of the first token with this text, counted from 0, so a case can name a mark
// instead of counting to it. A text the sentence lacks gives -1, which the cases pass on
// unchecked, so the mark has to be in the sentence.
qsizetype tokenIndex(const LessonItem& item, const QString& text)
{
    for (qsizetype i = 0; i < item.tokens.size(); ++i) {
        if (item.tokens[i].text == text)
            return i;
    }
    return -1;
}

struct EditCase {
    std::string name;
    // A function, so the item is made and edited inside the running test and not while the table
    // is set up.
    std::function<LessonItem()> make;
    QString sentence;
    QString answer;
    // A blank that asks for a mark still shows that mark here, while a decoy shows as "_".
    QString plainText;  // what the sentence box shows
};

}  // namespace lesson_editing_test

using namespace lesson_editing_test;

class LessonEditingTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(LessonEditingTest, WritesTheLinesOfTheShippedLessons)
{
    const EditCase& c = GetParam();
    const LessonItem item = c.make();
    EXPECT_EQ(item.sentenceLine(), c.sentence);
    EXPECT_EQ(item.answerLine(), c.answer);
    EXPECT_EQ(plainTextOf(item), c.plainText);
    // What the box shows, typed again, gives the same item.
    const LessonItem retyped = withSentence(item, plainTextOf(item));
    // The plain text holds no codes and does not tell a blanked comma from a visible one, so
    // withSentence has to take both from the old item.
    EXPECT_EQ(retyped.sentenceLine(), c.sentence);
    EXPECT_EQ(retyped.answerLine(), c.answer);
    // And the lines read back into the same item.
    EXPECT_EQ(parseLessonItem(c.sentence, c.answer).answerLine(), c.answer);
}

// "X" is the code of a word that has not been given one. A new FindWords item already asks for N
// though no word bears it, hence "*N X X X X" for three words and the full stop.
INSTANTIATE_TEST_SUITE_P(
    Items, LessonEditingTest,
    ::testing::Values(
        EditCase{"NewWordsItemHasNoTargetsYet", [] { return newMakerItem(MakerKind::FindWords, QStringLiteral("The dog ran.")); },
                 "The*dog*ran@.", "*N X X X X", "The dog ran."},
        EditCase{"ClickedWordsGetTheirCodes",
                 [] {
                     // Positions count from 0 and the final mark is a token too: 0 The, 1 dog, 2
                     // ran, 3 the full stop.
                     LessonItem item = newMakerItem(MakerKind::FindWords, QStringLiteral("The dog ran."));
                     item = withTokenCode(item, 1, QStringLiteral("N"));
                     return withTokenCode(item, 2, QStringLiteral("V"));
                 },
                 "The*dog*ran@.", "*N X N V X", "The dog ran."},
        EditCase{"AnyCodeIsTheRandomKind",
                 [] {
                     LessonItem item = newMakerItem(MakerKind::FindWords, QStringLiteral("Dogs run."));
                     item = withTokenCode(item, 0, QStringLiteral("N"));
                     // An empty target code writes the marker "**" in place of "*" and a code.
                     return withTargetCode(item, QString());
                 },
                 "Dogs*run@.", "** N X X", "Dogs run."},
        EditCase{"AMarkMadeABlankToFill",
                 [] {
                     const LessonItem item = newMakerItem(MakerKind::Punctuation, QStringLiteral("Yes, I will."));
                     return withBlankToggled(item, tokenIndex(item, QStringLiteral(",")));
                 },
                 "Yes@ @I*will@.", "*, X , X X .", "Yes, I will."},
        EditCase{"ATimeColonStaysInsideItsNumbers",
                 [] {
                     const LessonItem item = newMakerItem(MakerKind::Punctuation, QStringLiteral("School starts at 8:15."));
                     // "8:15" is three tokens, so the colon is token 4 and can be blanked by
                     // itself; shown as plain text the numbers close up again.
                     return withBlankToggled(item, tokenIndex(item, QStringLiteral(":")));
                 },
                 "School*starts*at*8@ @15@.", "*: X X X X : X .", "School starts at 8:15."},
        EditCase{"ADecoyBetweenWords",
                 [] {
                     LessonItem item = newMakerItem(MakerKind::Punctuation, QStringLiteral("School starts at 8:15."));
                     item = withBlankToggled(item, tokenIndex(item, QStringLiteral(":")));
                     // The colon is blanked first. The slot added after token 0 then moves it from
                     // position 4 to 5 and gets the code X itself.
                     return withDecoyAfter(item, 0);
                 },
                 "School@ @starts*at*8@ @15@.", "*: X X X X X : X .", "School _ starts at 8:15."},
        EditCase{"ABlankShownAgainAsItsMark",
                 [] {
                     LessonItem item = newMakerItem(MakerKind::Punctuation, QStringLiteral("Yes, I will."));
                     item = withBlankToggled(item, 1);
                     // The blank has kept position 1, so the same call turns it back into the
                     // comma.
                     return withBlankToggled(item, 1);
                 },
                 "Yes@,*I*will@.", "*, X , X X .", "Yes, I will."},
        EditCase{"AChoiceItem",
                 [] {
                     const LessonItem item = newMakerItem(MakerKind::Choose, QStringLiteral("Kayla ran the _____."));
                     // The empty second choice is dropped, and the right one, number 3 as typed,
                     // is renumbered to 2.
                     return withChoices(item, {QStringLiteral("race"), QString(), QStringLiteral("races")}, 3);
                 },
                 "Kayla*ran*the*_____@.", "+2[race][races]", "Kayla ran the _____."},
        EditCase{"AChoiceForAHighlightedWord",
                 [] {
                     LessonItem item = newMakerItem(MakerKind::ChooseForWord, QStringLiteral("She runs fast."));
                     item = withChoices(item, {QStringLiteral("noun"), QStringLiteral("verb")}, 2);
                     // Highlights count from 1, unlike the token positions above, so 2 is "runs".
                     // It is written with two digits: "#022" is token 02 and right choice 2.
                     return withHighlight(item, 2);
                 },
                 "She*runs*fast@.", "#022[noun][verb]", "She runs fast."}),
    ParamName());

TEST(LessonEditingChangesTest, RetypingKeepsTheCodesAndBlanksOfTheWordsStillThere)
{
    LessonItem words = newMakerItem(MakerKind::FindWords, QStringLiteral("The dog ran."));
    words = withTokenCode(words, 1, QStringLiteral("N"));
    // "dog" moves from position 1 to 2 and takes its N along; "big" and "home" come in with X.
    words = withSentence(words, QStringLiteral("The big dog ran home."));
    EXPECT_EQ(words.answerLine(), QStringLiteral("*N X X N X X X"));

    LessonItem marks = newMakerItem(MakerKind::Punctuation, QStringLiteral("Yes, I will."));
    marks = withBlankToggled(marks, 1);
    marks = withSentence(marks, QStringLiteral("Yes, we will."));
    // The comma was typed as a visible mark, yet it stays a blank although the word after it has
    // changed.
    EXPECT_EQ(marks.sentenceLine(), QStringLiteral("Yes@ @we*will@."));
}

TEST(LessonEditingChangesTest, AnotherKindKeepsTheSentence)
{
    LessonItem item = newMakerItem(MakerKind::Choose, QStringLiteral("The cat naps."));
    item = withKind(item, MakerKind::FindWords);
    EXPECT_EQ(item.sentenceLine(), QStringLiteral("The*cat*naps@."));
    EXPECT_EQ(makerKindOf(item), MakerKind::FindWords);
    item = withKind(item, MakerKind::ChooseForWord);
    // With nothing chosen yet the numbers are written as zeros: 00 for the token and 0 for the
    // right choice.
    EXPECT_EQ(item.answerLine(), QStringLiteral("#000"));
}

TEST(LessonMakerSessionTest, EveryChangeIsUndoneAndTypingInOneBoxIsOneStep)
{
    LessonDraft draft;
    draft.directions = defaultDirections(MakerKind::Choose);
    LessonMakerSession session(QStringLiteral("Nouns"), QStringLiteral("Level 1 - Mine"), draft, TranslationTable{});
    EXPECT_TRUE(session.hasErrors()) << "a lesson without sentences cannot be saved";

    session.change(QStringLiteral("Add"), [](LessonDraft& d) {
        d.model.insertItem(0, newMakerItem(MakerKind::Choose, QStringLiteral("The _____ barked.")));
    });
    // Both changes carry the key of the same sentence box, which joins them into one undo step;
    // "Add" and "Choices" pass no key and stay steps of their own.
    for (const QString& text : {QStringLiteral("The _____ barked"), QStringLiteral("The _____ barked loudly.")}) {
        session.change(QStringLiteral("Type"), [&](LessonDraft& d) { d.model.setItem(0, withSentence(d.model.item(0), text)); },
                       sentenceTextKey(0));
    }
    EXPECT_TRUE(session.hasErrors()) << "a choice sentence without choices";
    session.change(QStringLiteral("Choices"), [](LessonDraft& d) {
        d.model.setItem(0, withChoices(d.model.item(0), {QStringLiteral("dog"), QStringLiteral("dogs")}, 1));
    });
    EXPECT_FALSE(session.hasErrors()) << session.findings().value(0).message.toStdString();
    EXPECT_TRUE(session.modified());

    session.undoStack().undo();  // the choices
    session.undoStack().undo();  // all the typing at once
    // Only "Add" is left after two undos, so this is the sentence it inserted and not the first
    // text typed.
    EXPECT_EQ(session.draft().model.line(0).sentence, QStringLiteral("The*_____*barked@."));
    session.undoStack().redo();
    EXPECT_EQ(session.draft().model.line(0).sentence, QStringLiteral("The*_____*barked*loudly@."));
    session.markSaved();
    // Saving makes the present state the unmodified one, even with the choices still undone.
    EXPECT_FALSE(session.modified());
}
