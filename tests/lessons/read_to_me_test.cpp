// "Read to Me" on the unlock exercise and the review, with a voice that records what it is asked:
// what is read for each kind of exercise, when the button is offered, and that every way off a
// sentence silences it.
#include "lessons/read_to_me_button.h"
#include "lessons/review.h"
#include "lessons/token_label.h"
#include "quest/quest_form.h"
#include "support/param_name.h"
#include "support/screen_test.h"

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

class ReadToMeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        RandomSource::program().reseed();
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.LessonName = QStringLiteral("Lesson Two");
        state.ThemeName = QStringLiteral("Desert");
        state.DirectionsText = QStringLiteral("Find each % in this sentence!");
        state.SoundEnabled = true;
    }

    // The unlock exercise of one chest of "Lesson Two" (chest k holds sentence k + 1).
    QWidget* openChest(int chest)
    {
        map = new QuestForm(context);
        map->show();
        map->clickChest(chest);
        QWidget* unlock = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (unlock = window(QStringLiteral("UnlockForm"))) != nullptr; }, 5000));
        return unlock;
    }
    Review* openReview()
    {
        Review* review = createReview(context, nullptr);
        if (review)
            review->show();
        return review;
    }
    static QPushButton* readButton(QWidget* screen) { return child<QPushButton>(screen, QStringLiteral("ReadToMeButton")); }
    static void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Alt+R in the screen's window, as the keyboard sends it, and the moment its click takes.
    static void pressAltR(QWidget* screen)
    {
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        QTest::keyClick(screen, Qt::Key_R, Qt::AltModifier);
        QTest::qWait(250);  // a mnemonic clicks the button as the mouse would, after its pressed look
    }
    // Starts reading and checks that the voice speaks.
    void read(QWidget* screen)
    {
        click(readButton(screen));
        ASSERT_FALSE(speech.saying.isEmpty());
    }

    QuestForm* map = nullptr;
};

struct ReadCase {
    std::string name;
    int sentence;  // 0-based, in "Lesson Two"
    QString unlock;
    QString review;
};

// "Lesson Two" of the fixture, as the unlock exercise and the review show it: the directions as the
// screen shows them (for a choice, the fixture's template as it stands in the exercise, the
// directions of the sentence before in the review), the choices in their order on the screen,
// which in the exercise is not the lesson's, and a blank slot (where a comma or "!" may be missing)
// as a pause.
const QString Choices3 = QStringLiteral("Answer 1: a noun. Answer 2: a verb. Answer 3: an adverb.");
const std::vector<ReadCase> ReadCases = {
    {"FindingWords", 0, QStringLiteral("Find each verb in this sentence! Birds sing sweetly."),
     QStringLiteral("Find each verb in this sentence! Birds sing sweetly.")},
    {"ThreeChoices", 2, QStringLiteral("Find each % in this sentence! She sings every day. ") + Choices3,
     QStringLiteral("Find each verb in this sentence! She sings every day. ") + Choices3},
    {"FourChoicesOnAWord", 3,
     QStringLiteral("Find each % in this sentence! He ran very quickly. Answer 1: an adverb. Answer 2: a noun. "
                    "Answer 3: a verb. Answer 4: a pronoun."),
     QStringLiteral("Find each verb in this sentence! He ran very quickly. Answer 1: a noun. Answer 2: a verb. "
                    "Answer 3: an adverb. Answer 4: a pronoun.")},
    {"PunctuationSlotsArePauses", 4, QStringLiteral("Find each comma in this sentence! Wait, I am coming."),
     QStringLiteral("Find each comma in this sentence! Wait, I am coming.")},
};

class ReadToMeReads : public ReadToMeTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadToMeReads, TheUnlockExerciseAsItIsShown)
{
    QWidget* unlock = openChest(GetParam().sentence);
    ASSERT_NE(unlock, nullptr);
    read(unlock);
    EXPECT_EQ(speech.said, QStringList{GetParam().unlock});
}

TEST_P(ReadToMeReads, TheReviewAsItIsShown)
{
    Review* review = openReview();
    ASSERT_NE(review, nullptr);
    for (int n = 0; n < GetParam().sentence; ++n)
        click(child<QPushButton>(review, QStringLiteral("Command3")));  // Next->
    read(review);
    EXPECT_EQ(speech.said, QStringList{GetParam().review});
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReadToMeReads, ::testing::ValuesIn(ReadCases), ParamName());

TEST_F(ReadToMeTest, AltRReadsAndAScreenReaderNamesTheButton)
{
    QWidget* unlock = openChest(2);
    ASSERT_NE(unlock, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(readButton(unlock));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Read to Me"));
    pressAltR(unlock);
    EXPECT_EQ(speech.said.size(), 1);
}

// Every way off the sentence in the unlock exercise silences the voice.
struct UnlockLeave {
    std::string name;
    int chest;
    std::function<void(QWidget* unlock, QuestForm* map, const ProgramState& state)> leave;
};

QPushButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QPushButton*>(QString::fromLatin1(name));
}

const std::vector<UnlockLeave> UnlockLeaves = {
    {"Reset", 0, [](QWidget* unlock, QuestForm*, const ProgramState&) { button(unlock, "Command2")->click(); }},
    {"Skip", 0, [](QWidget* unlock, QuestForm*, const ProgramState&) { button(unlock, "Command3")->click(); }},
    {"WrongAnswer", 2,
     [](QWidget* unlock, QuestForm*, const ProgramState& state) {
         button(unlock, state.CorrectChoice == 1 ? "AnswerButton_1" : "AnswerButton_0")->click();
     }},
    {"RightAnswer", 2,
     [](QWidget* unlock, QuestForm*, const ProgramState& state) {
         button(unlock, qPrintable(QStringLiteral("AnswerButton_%1").arg(state.CorrectChoice - 1)))->click();
     }},
    {"TheMapGoes", 2, [](QWidget*, QuestForm* map, const ProgramState&) { delete map; }},
};

class ReadToMeStopsInTheUnlockExercise : public ReadToMeTest, public ::testing::WithParamInterface<UnlockLeave> {};

TEST_P(ReadToMeStopsInTheUnlockExercise, On)
{
    QWidget* unlock = openChest(GetParam().chest);
    ASSERT_NE(unlock, nullptr);
    read(unlock);
    GetParam().leave(unlock, map, state);
    EXPECT_TRUE(speech.saying.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOff, ReadToMeStopsInTheUnlockExercise, ::testing::ValuesIn(UnlockLeaves), ParamName());

// Every way off the sentence in the review silences the voice.
struct ReviewLeave {
    std::string name;
    std::function<void(Review* review)> leave;
};

QAction* toolbarAction(Review* review, const QString& text)
{
    for (QAction* action : review->findChild<QToolBar*>()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

const std::vector<ReviewLeave> ReviewLeaves = {
    {"Next", [](Review* review) { button(review, "Command3")->click(); }},
    {"Back", [](Review* review) { button(review, "Command4")->click(); }},
    {"BackToMainScreen", [](Review* review) { toolbarAction(review, QStringLiteral("Back to Main Screen"))->trigger(); }},
    {"Quit", [](Review* review) { toolbarAction(review, QStringLiteral("Quit"))->trigger(); }},
    {"CloseBox", [](Review* review) { review->close(); }},
};

class ReadToMeStopsInTheReview : public ReadToMeTest, public ::testing::WithParamInterface<ReviewLeave> {};

TEST_P(ReadToMeStopsInTheReview, On)
{
    Review* review = openReview();
    ASSERT_NE(review, nullptr);
    button(review, "Command3")->click();  // a sentence with a way back
    read(review);
    GetParam().leave(review);
    EXPECT_TRUE(speech.saying.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOff, ReadToMeStopsInTheReview, ::testing::ValuesIn(ReviewLeaves), ParamName());

// The button is there only with a voice and with sound on; where it is not, Alt+R says nothing.
struct Offer {
    std::string name;
    bool voice;
    bool sound;
};

class ReadToMeOffered : public ReadToMeTest, public ::testing::WithParamInterface<Offer> {
protected:
    void SetUp() override
    {
        ReadToMeTest::SetUp();
        speech.voice = GetParam().voice;
        state.SoundEnabled = GetParam().sound;
    }
    bool offered() const { return GetParam().voice && GetParam().sound; }
};

TEST_P(ReadToMeOffered, InTheUnlockExercise)
{
    QWidget* unlock = openChest(2);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(readButton(unlock)->isVisible(), offered());
    pressAltR(unlock);
    EXPECT_EQ(speech.said.size(), offered() ? 1 : 0);
}

TEST_P(ReadToMeOffered, InTheReview)
{
    Review* review = openReview();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(readButton(review)->isVisible(), offered());
    pressAltR(review);
    EXPECT_EQ(speech.said.size(), offered() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Only, ReadToMeOffered,
                         ::testing::Values(Offer{"WithAVoiceAndSound", true, true}, Offer{"WithoutAVoice", false, true},
                                           Offer{"WithSoundOff", true, false}),
                         ParamName());

} // namespace
