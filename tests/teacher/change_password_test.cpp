/*
 * Types into the change password dialog and compares the settings file byte for byte afterwards.
 * open() goes through the options menu, as a teacher would, and the menu stays behind the dialog.
 * Each test then fills the three boxes and submits or leaves the dialog, and checks messages,
 * beeps and the file. The file starts with a plain text password on line one, so a hash record
 * found there later must come from the change.
 */
#include "platform/atomic_file.h"
#include "shell/password_hash.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "teacher/change_password.h"
#include "teacher/teacher_password.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Starts with the line break that ends line one, so any password can be put in front of it. The
// byte \xe9 is not valid UTF-8 here, so a rewrite that decoded and encoded the file as UTF-8 would
// alter it and be noticed.
const QByteArray OtherLines = "\r\nreserved \xe9\r\nSound Off\r\nfour\r\nfive\r\n";

class ChangePasswordTest : public ScreenTest {
protected:
    void SetUp() override { dir.write(QStringLiteral("stvdata.dat"), "Rocket9" + OtherLines); }

    // Returns null when the dialog did not appear. ASSERT_ cannot be used in a function that
    // returns a value, so each test checks the result itself before typing.
    QWidget* open()
    {
        menu_ = showChangeOptions(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu_));
        QTest::mouseClick(child<QPushButton>(menu_, QStringLiteral("Command2")), Qt::LeftButton);
        QWidget* dialog = window(QStringLiteral("ChangePassword"));
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            // The dialog closes when another window becomes active, so it has to be the active one
            // before a test types into it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    }
    static QLineEdit* box(QWidget* d, int i) { return child<QLineEdit>(d, QStringLiteral("Text1_%1").arg(i)); }
    // Box 0 takes the old password, box 1 the new one and box 2 its confirmation.
    static void type(QWidget* d, const QString& oldTyped, const QString& newTyped, const QString& confirmTyped)
    {
        QTest::keyClicks(box(d, 0), oldTyped);
        QTest::keyClicks(box(d, 1), newTyped);
        QTest::keyClicks(box(d, 2), confirmTyped);
    }
    static void click(QWidget* d, const char* name)
    {
        QTest::mouseClick(child<QPushButton>(d, QString::fromLatin1(name)), Qt::LeftButton);
    }
    bool dialogOpen() const { return !windows(QStringLiteral("ChangePassword")).isEmpty(); }
    QByteArray settings() const { return dir.read(QStringLiteral("stvdata.dat")); }

    QWidget* menu_ = nullptr;
};

TEST_F(ChangePasswordTest, SuccessWritesAHashRecordOnLineOneAndKeepsEveryOtherLine)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Change Password"));
    // The old password is stored as Rocket9 and typed as ROCKET9, which must be accepted: case
    // does not matter for it.
    type(d, QStringLiteral("ROCKET9"), QStringLiteral("Tulip"), QStringLiteral("Tulip"));
    click(d, "Command1");

    // The dialog must go while the menu behind it stays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    EXPECT_FALSE(windows(QStringLiteral("ChangeOptions")).isEmpty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Password Change Successful!"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Syntavo"));
    EXPECT_EQ(platform.beeps, 0);
    const QByteArray bytes = settings();
    // Everything from the first line break on is compared, so line one may change its length
    // freely.
    EXPECT_EQ(bytes.mid(bytes.indexOf("\r\n")), OtherLines);
    const QString record = ReadTeacherPasswordRecord(context.folder);
    EXPECT_TRUE(passwordhash::isHashRecord(record));
    // The stored password was typed as Tulip; matching it with TULIP shows that case is evened out
    // before hashing as well.
    EXPECT_TRUE(TeacherPasswordMatches(record, QStringLiteral("TULIP")));
    EXPECT_FALSE(TeacherPasswordMatches(record, QStringLiteral("Rocket9")));
}

struct FailureCase {
    std::string name;
    QString oldTyped;
    QString newTyped;
    QString confirmTyped;
};

class ChangeFailureTest : public ChangePasswordTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ChangeFailureTest, EmptiesTheBoxesBeepsAndWritesNothing)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    type(d, GetParam().oldTyped, GetParam().newTyped, GetParam().confirmTyped);
    // Return in the last box submits the form, which covers the keyboard way that the other tests
    // leave out.
    QTest::keyClick(box(d, 2), Qt::Key_Return);

    EXPECT_TRUE(dialogOpen());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(box(d, i)->text().isEmpty()) << i;
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_TRUE(platform.messages.empty());
    // The plain password is still on line one: a failed try must not even turn it into a hash
    // record.
    EXPECT_EQ(settings(), "Rocket9" + OtherLines);
}

// The confirmation must match the new password in case too, so tulip and TULIP fail although the
// old password ignores case. The wrong old password is one character short, so a match on the
// beginning alone would be caught. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Tries, ChangeFailureTest,
                         ::testing::Values(FailureCase{"ConfirmationInUpperCase", QStringLiteral("rocket9"),
                                                       QStringLiteral("tulip"), QStringLiteral("TULIP")},
                                           FailureCase{"OldPasswordWrong", QStringLiteral("rocket"),
                                                       QStringLiteral("tulip"), QStringLiteral("tulip")},
                                           FailureCase{"NewBoxEmpty", QStringLiteral("rocket9"), QString(),
                                                       QStringLiteral("tulip")}),
                         ParamName());

TEST_F(ChangePasswordTest, BoxesTakeAtMostTenCharacters)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Twelve characters are typed and the last two, a and b, must be dropped. text() gives the
        // real content and displayText() the masked one.
        QTest::keyClicks(box(d, i), QStringLiteral("0123456789ab"));
        EXPECT_EQ(box(d, i)->text(), QStringLiteral("0123456789")) << i;
        EXPECT_EQ(box(d, i)->displayText(), QStringLiteral("**********")) << i;
    }
}

TEST_F(ChangePasswordTest, AFailedWriteIsToldAndNotReportedAsSuccess)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    type(d, QStringLiteral("rocket9"), QStringLiteral("tulip"), QStringLiteral("tulip"));
    // Makes the write started by the click break off after five bytes.
    atomicfile::failNextWriteAfterBytesForTesting(5);
    click(d, "Command1");
    // Switched off before the first ASSERT_, which could leave the test early and let the failure
    // reach a later write.
    atomicfile::failNextWriteAfterBytesForTesting(-1);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text, QStringLiteral("Password Change Successful!"));
    // The old content must be whole, without the five bytes that did get written.
    EXPECT_EQ(settings(), "Rocket9" + OtherLines);
    EXPECT_TRUE(dialogOpen());
}

// Another computer changed the password while this window was open: the change typed here was
// checked against the old password, so it must not replace the new one.
TEST_F(ChangePasswordTest, APasswordChangedOnAnotherComputerMeanwhileIsKept)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // Written after the dialog opened and before anything is typed, so rocket9 is right for the
    // password the dialog opened with but wrong for the one now on disk.
    dir.write(QStringLiteral("stvdata.dat"), "Comet4" + OtherLines);
    type(d, QStringLiteral("rocket9"), QStringLiteral("tulip"), QStringLiteral("tulip"));
    click(d, "Command1");

    ASSERT_EQ(platform.messages.size(), 1u);
    // Only the key phrase is checked, so the rest of the message can be reworded.
    EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("another computer"))) << platform.messages[0].text.toStdString();
    EXPECT_EQ(settings(), "Comet4" + OtherLines);
}

TEST_F(ChangePasswordTest, CancelOrAnotherActiveWindowClosesWithoutWriting)
{
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // All three boxes hold a valid change, so only the way of leaving the dialog keeps it from
    // being written.
    type(d, QStringLiteral("rocket9"), QStringLiteral("tulip"), QStringLiteral("tulip"));
    click(d, "Command2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));

    d = open();
    ASSERT_NE(d, nullptr);
    type(d, QStringLiteral("rocket9"), QStringLiteral("tulip"), QStringLiteral("tulip"));
    // Activating the menu takes the focus from the dialog, which must close it just as Cancel
    // does.
    menu_->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(settings(), "Rocket9" + OtherLines);
    // Leaving is not a failed try, so there is no beep.
    EXPECT_EQ(platform.beeps, 0);
}

} // namespace
