/*
 * These tests open the teacher's options menu over a temporary program folder and check where its
 * buttons stand and what leaving it does. The fixture writes the settings file before any test
 * body runs, and each test then opens the menu through one helper that waits until the window is
 * exposed, so that geometry is read and clicks are sent only after that.
 */
#include "support/screen_test.h"
#include "teacher/change_options.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ChangeOptionsTest : public ScreenTest {
protected:
    void SetUp() override { dir.writeSettings(); }

    ChangeOptions* open()
    {
        ChangeOptions* menu = showChangeOptions(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        return menu;
    }
    static QPushButton* button(QWidget* menu, const char* name)
    {
        return child<QPushButton>(menu, QString::fromLatin1(name));
    }
};

TEST_F(ChangeOptionsTest, ButtonsStandCentredFromStudentManagementDownToDone)
{
    ChangeOptions* menu = open(); // 1024 x 768 pixels: W = 15360, H = 11520 twips
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Options"));
    // At 15 twips to the pixel (15360 / 1024), 6855 x 705 twips make 457 x 47 pixels and the left
    // edge 283.5 rounds to 284. Tops are rounded from the twips position, not added up in pixels:
    // the step is 775.5 twips or 51.7 pixels, so from 307.2 the rows fall at 307, 359, 411 and
    // 462, where steps of 52 would end at 463.
    EXPECT_TRUE(menu->windowFlags().testFlag(Qt::FramelessWindowHint));
    // left (15360 - 6855) / 2 = 4252.5; Print Worksheets at 0.4 H = 4608, Lesson Maker below it, the
    // others 1.1 x 705 apart,
    // Done 1.5 x 705 below Change Password; 6855 x 705 twips.
    EXPECT_EQ(button(menu, "Command6")->geometry(), QRect(284, 256, 457, 47));
    EXPECT_EQ(button(menu, "Command4")->geometry(), QRect(284, 307, 457, 47));
    EXPECT_EQ(button(menu, "Command7")->geometry(), QRect(284, 359, 457, 47));
    EXPECT_EQ(button(menu, "Command5")->geometry(), QRect(284, 411, 457, 47));
    EXPECT_EQ(button(menu, "Command2")->geometry(), QRect(284, 462, 457, 47));
    EXPECT_EQ(button(menu, "Command1")->geometry(), QRect(284, 533, 457, 47));
    EXPECT_EQ(button(menu, "Command6")->text(), QStringLiteral("Student Management"));
    EXPECT_EQ(button(menu, "Command4")->text(), QStringLiteral("Print Worksheets"));
    EXPECT_EQ(button(menu, "Command7")->text(), QStringLiteral("Lesson Maker"));
    EXPECT_EQ(button(menu, "Command5")->text(), QStringLiteral("Sound Options"));
    EXPECT_EQ(button(menu, "Command2")->text(), QStringLiteral("Change Password"));
    EXPECT_EQ(button(menu, "Command1")->text(), QStringLiteral("Done"));

    auto* heading = child<QLabel>(menu, QStringLiteral("Label1"));
    EXPECT_EQ(heading->text(), QStringLiteral("Teacher Management Options"));
    EXPECT_NEAR(heading->geometry().center().x(), 512, 1);
    EXPECT_LT(heading->geometry().bottom(), button(menu, "Command6")->geometry().top());
    EXPECT_EQ(child<QLabel>(menu, QStringLiteral("Image1"))->geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(ChangeOptionsTest, DoneOpensANewMainMenuAndClosesTheMenu)
{
    // The state starts with sound on while the file says off, so the value checked at the end
    // cannot simply be the one set here.
    state.SoundEnabled = true;
    dir.writeSettings(QStringLiteral("Sound Off"));
    ChangeOptions* menu = open();
    QTest::mouseClick(button(menu, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows(QStringLiteral("ChangeOptions")).isEmpty(); }));
    EXPECT_NE(window(QStringLiteral("Title")), nullptr);
    EXPECT_FALSE(state.SoundEnabled); // the new main menu read the sound setting
}

} // namespace
