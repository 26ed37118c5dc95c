/*
 * Checks how the sound setting is read from the settings lines, shown in the dialog and written
 * back. The parameterised cases first test the reading alone, then the dialog is opened from the
 * options menu and its effect on stvdata.dat is compared byte for byte. The setting is the third
 * line of that file, and the other lines have to survive a save. The last tests cover when the
 * main menu takes up a saved setting and whether the chosen dot can be seen.
 */
#include "lessons/text_contrast.h"
#include "shell/navigation.h"
#include "shell/sound_choice.h"
#include "shell/sound_options.h"
#include "shell/title.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_options.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

struct ChoiceCase {
    std::string name;
    QStringList lines;
    SoundChoice choice;
};

class SoundChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

// The third line has to equal "Sound Off" in case and blanks. Other text there, the same text on
// the second line, or no lines give On.
TEST_P(SoundChoiceTest, OpensOnOffOnlyForExactlySoundOff)
{
    EXPECT_EQ(soundChoiceOf(GetParam().lines), GetParam().choice);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SoundChoiceTest,
    ::testing::Values(
        ChoiceCase{"SoundOff", {QStringLiteral("pw"), {}, QStringLiteral("Sound Off")}, SoundChoice::Off},
        ChoiceCase{"SoundOn", {QStringLiteral("pw"), {}, QStringLiteral("Sound On")}, SoundChoice::On},
        ChoiceCase{"LowerCaseOff", {QStringLiteral("pw"), {}, QStringLiteral("sound off")}, SoundChoice::On},
        ChoiceCase{"OffWithTrailingBlank", {QStringLiteral("pw"), {}, QStringLiteral("Sound Off ")}, SoundChoice::On},
        ChoiceCase{"OffOnLineTwo", {QStringLiteral("pw"), QStringLiteral("Sound Off")}, SoundChoice::On},
        ChoiceCase{"NoLines", {}, SoundChoice::On}),
    ParamName());

class SoundOptionsTest : public ScreenTest {
protected:
    // Goes through the options menu as a user would and returns the dialog, or null if none
    // opened, which callers assert on. It waits until the dialog is active because the dialog
    // closes when it loses activation.
    QWidget* open()
    {
        menu_ = showChangeOptions(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_));
        QTest::mouseClick(child<QPushButton>(menu_, QStringLiteral("Command5")), Qt::LeftButton);
        QWidget* dialog = window(QStringLiteral("SoundOptions"));
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    }
    static QRadioButton* option(QWidget* d, const char* name)
    {
        return child<QRadioButton>(d, QString::fromLatin1(name));
    }
    static void click(QWidget* d, const char* name)
    {
        // Looked up as a plain QWidget so that the same helper can click push buttons and labels.
        QTest::mouseClick(child<QWidget>(d, QString::fromLatin1(name)), Qt::LeftButton);
    }
    bool dialogOpen() const { return !windows(QStringLiteral("SoundOptions")).isEmpty(); }
    QByteArray settings() const { return dir.read(QStringLiteral("stvdata.dat")); }

    // The menu that the latest open() created; each call replaces it. Tests use it to take
    // activation from the dialog or to press Done.
    QWidget* menu_ = nullptr;
};

struct SaveCase {
    std::string name;
    QByteArray soundLine;
    // Object name of the radio button expected to be checked when the dialog opens.
    const char* selected;
    const char* labelClicked; // nullptr: saved as opened
    QByteArray savedLine;
};

// WithParamInterface adds the parameter without a second gtest Test base, which TestWithParam
// would bring in beside the fixture's own.
class SoundOptionsSaveTest : public SoundOptionsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SoundOptionsSaveTest, OpensOnTheSettingAndSavesOnlyLineThree)
{
    const SaveCase& c = GetParam();
    // The lines before and after the setting show whether saving disturbs its neighbours.
    dir.write(QStringLiteral("stvdata.dat"), "secret\r\nreserved\r\n" + c.soundLine + "\r\nfour\r\n");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(option(d, c.selected)->isChecked());
    // Two unequal booleans mean that exactly one of the options is checked.
    EXPECT_NE(option(d, "SoundOn")->isChecked(), option(d, "SoundOff")->isChecked());
    if (c.labelClicked)
        click(d, c.labelClicked);
    click(d, "Command1");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(settings(), "secret\r\nreserved\r\n" + c.savedLine + "\r\nfour\r\n");
    EXPECT_FALSE(windows(QStringLiteral("ChangeOptions")).isEmpty());
}

// "sound off" in small letters opens as On, so saving without a click rewrites it as "Sound On":
// the file follows what the dialog showed.
INSTANTIATE_TEST_SUITE_P(
    Settings, SoundOptionsSaveTest,
    ::testing::Values(SaveCase{"OffSavedUnchanged", "Sound Off", "SoundOff", nullptr, "Sound Off"},
                      SaveCase{"OnSavedUnchanged", "Sound On", "SoundOn", nullptr, "Sound On"},
                      SaveCase{"OtherTextSavedAsOn", "sound off", "SoundOn", nullptr, "Sound On"},
                      SaveCase{"EmptyLineTurnedOffByItsLabel", "", "SoundOn", "Label2", "Sound Off"},
                      SaveCase{"OffTurnedOnByItsLabel", "Sound Off", "SoundOff", "Label1", "Sound On"}),
    ParamName());

TEST_F(SoundOptionsTest, ShortFileGetsItsMissingLinesAndKeepsTheOthers)
{
    // With one line in the file, saving has to add an empty second line so that the setting lands
    // on the third.
    dir.write(QStringLiteral("stvdata.dat"), "secret\r\n");
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    click(d, "Label2");
    click(d, "Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(settings(), QByteArray("secret\r\n\r\nSound Off\r\n"));
}

TEST_F(SoundOptionsTest, UnreadableFileIsToldAndNotWritten)
{
    QWidget* d = open(); // no settings file at all
    ASSERT_NE(d, nullptr);
    click(d, "Command1");
    // The dialog opens without a file; the message comes on saving, and no new file is made that
    // would hold a setting but no other content.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, SettingsUnreadableText);
    EXPECT_FALSE(dir.exists(QStringLiteral("stvdata.dat")));
}

TEST_F(SoundOptionsTest, CancelOrAnotherActiveWindowClosesWithoutSaving)
{
    const QByteArray original = "secret\r\n\r\nSound On\r\n";
    dir.write(QStringLiteral("stvdata.dat"), original);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // Picks a value different from the stored one, so an unwanted save would show in the file.
    click(d, "Label2");
    click(d, "Command2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));

    d = open();
    ASSERT_NE(d, nullptr);
    click(d, "Label2");
    // The menu takes activation from the dialog, the second way of closing without saving.
    menu_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(settings(), original);
}

TEST_F(SoundOptionsTest, MainMenuFollowsTheSavedSettingOnlyAtItsNextCreation)
{
    dir.writeSettings(QStringLiteral("Sound On"));
    Title* first = showMainMenu(context);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(state.SoundEnabled);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    click(d, "Label2");
    click(d, "Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    // The running menu's state keeps the old value; the file is read again when a main menu is
    // created.
    EXPECT_TRUE(state.SoundEnabled);

    // The first menu is closed so that the Title window awaited below is a newly created one.
    first->close(); // as the password prompt closes it
    QTest::mouseClick(child<QPushButton>(menu_, QStringLiteral("Command1")), Qt::LeftButton); // Done
    ASSERT_TRUE(QTest::qWaitFor([&] { return window(QStringLiteral("Title")) != nullptr; }));
    EXPECT_FALSE(state.SoundEnabled);
}

} // namespace

namespace {

// The chosen dot must be seen: its mark stands out from its circle as text from its background.
TEST_F(SoundOptionsTest, TheChosenDotStandsOutFromItsCircle)
{
    // No settings file is written, because the colours of both buttons are compared whichever one
    // is chosen.
    QWidget* d = open();
    for (const char* name : {"SoundOn", "SoundOff"}) {
        const QPalette palette = d->findChild<QRadioButton*>(QLatin1String(name))->palette();
        EXPECT_GE(contrastRatio(palette.color(QPalette::Text), palette.color(QPalette::Base)), ReadableContrast) << name;
    }
}

}  // namespace
