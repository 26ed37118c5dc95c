/*
 * Checks how a teacher gets from the main menu through the password prompt to the options screen.
 * The tests put a settings file in the temporary folder, open the menu, trigger its toolbar button
 * and type into the prompt, then look at which windows are open, how often the platform beeped,
 * which messages it showed and what the settings file holds. The settings file has to be written
 * before the menu is opened. Windows open and close with some delay, so most results are waited
 * for.
 */
#include "shell/navigation.h"
#include "shell/password_hash.h"
#include "shell/title.h"
#include "shell/toolbar.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_password.h"
#include "teacher/masked_box.h"
#include "teacher/password_form.h"
#include "teacher/teacher_password.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Finds windows by object name whenever they are needed instead of storing them, since the prompt
// and the menu are closed and opened again within a test.
class PasswordFormTest : public ScreenTest {
protected:
    Title* openMainMenu()
    {
        Title* title = showMainMenu(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(title));
        return title;
    }
    // Clicks the main menu's "Teacher Toolbox" button; returns the prompt.
    QWidget* openPrompt(Title* title)
    {
        // If no action carries the expected text, nothing is triggered and the lookup below finds
        // no prompt.
        for (QAction* a : child<QToolBar>(title, QStringLiteral("Toolbar1"))->actions()) {
            if (a->text() == TeacherToolboxText)
                a->trigger();
        }
        QWidget* prompt = window(QStringLiteral("PasswordForm"));
        EXPECT_NE(prompt, nullptr);
        if (prompt) {
            // The prompt closes when another window becomes active, so it must be the active one
            // before a test types into it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(prompt));
        }
        return prompt;
    }
    static QLineEdit* box(QWidget* w, const QString& name) { return child<QLineEdit>(w, name); }
    static void click(QWidget* w, const char* name)
    {
        QTest::mouseClick(child<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
    }
    bool open(const char* objectName) const { return !windows(QString::fromLatin1(objectName)).isEmpty(); }
    // Counts only messages whose caption, text and button all match the default password note, so
    // other messages do not blur the result.
    qsizetype notes() const
    {
        return std::count_if(platform.messages.begin(), platform.messages.end(),
                             [](const ScriptedPlatform::Message& m) {
                                 return m.caption == DefaultPasswordNoteCaption && m.text == DefaultPasswordNoteText &&
                                        m.buttons == MessageButtons::Ok;
                             });
    }
};

TEST_F(PasswordFormTest, ShippedPasswordIsNotedUntilItIsChanged)
{
    // The macro is a string literal joined to the file name at compile time. The test uses the
    // real shipped file, so a change of its password shows up here.
    QFile shipped(QStringLiteral(SYNTAVO_CONTENT "/stvdata.new"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    dir.write(QStringLiteral("stvdata.new"), shipped.readAll()); // the main menu's first creation takes it
    Title* title = openMainMenu();
    QWidget* prompt = openPrompt(title);
    ASSERT_NE(prompt, nullptr);
    // Together with the next line this proves that the note was shown once and that no other
    // message came with it.
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(notes(), 1);
    EXPECT_EQ(DefaultPasswordNoteCaption, QStringLiteral("Note: Default password is \"qumbrelo\""));
    EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Enter Password"));

    // Signing in turns the plain shipped line into a hash record; the note still applies to it.
    QTest::keyClicks(box(prompt, QStringLiteral("EnterPassword")), QStringLiteral("Qumbrelo"));
    click(prompt, "Command1");
    // The options screen may open after the click has returned; wait for it before checking that
    // the menu and the prompt have gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return open("ChangeOptions"); }));
    EXPECT_FALSE(open("Title"));
    EXPECT_FALSE(open("PasswordForm"));
    EXPECT_TRUE(passwordhash::isHashRecord(ReadTeacherPasswordRecord(context.folder)));

    click(window(QStringLiteral("ChangeOptions")), "Command2");
    QWidget* dialog = window(QStringLiteral("ChangePassword"));
    ASSERT_NE(dialog, nullptr);
    // The first box takes the current password, the other two the new one, typed twice.
    QTest::keyClicks(box(dialog, QStringLiteral("Text1_0")), QStringLiteral("qumbrelo"));
    QTest::keyClicks(box(dialog, QStringLiteral("Text1_1")), QStringLiteral("Lantern"));
    QTest::keyClicks(box(dialog, QStringLiteral("Text1_2")), QStringLiteral("Lantern"));
    click(dialog, "Command1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open("ChangePassword"); }));
    click(window(QStringLiteral("ChangeOptions")), "Command1"); // Done
    title = qobject_cast<Title*>(window(QStringLiteral("Title")));
    ASSERT_NE(title, nullptr);

    // Clears the note from the first prompt, so that notes() below counts only what the second
    // prompt shows.
    platform.messages.clear();
    prompt = openPrompt(title);
    EXPECT_EQ(notes(), 0);
    QTest::keyClicks(box(prompt, QStringLiteral("EnterPassword")), QStringLiteral("qumbrelo"));
    click(prompt, "Command1");
    // Beeps are counted from the start of the test, so this also shows that the earlier sign-in
    // and the password change were silent.
    EXPECT_EQ(platform.beeps, 1); // the old password no longer opens the area
    EXPECT_TRUE(open("Title"));
}

struct SignInCase {
    std::string name;
    QString password; // the teacher's password, stored as a hash record unless `plain`
    bool plain;
    QString typed;
    bool byEnter; // Enter in the box instead of a click on OK
    bool opens;
};

// Takes the parameter through WithParamInterface because the fixture already brings in
// testing::Test, and TestWithParam would add a second copy of that base.
class SignInTest : public PasswordFormTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTest, RightPasswordOpensTheMenuAWrongOneBeepsAndCloses)
{
    const SignInCase& c = GetParam();
    const QString record = c.plain ? c.password : MakeTeacherPasswordRecord(c.password);
    // The lines after the password belong to other settings. Replacing the record at sign-in must
    // leave them byte for byte as they are.
    const QByteArray rest = "\r\nreserved\r\nSound Off\r\nextra\r\n";
    dir.write(QStringLiteral("stvdata.dat"), record.toUtf8() + rest);
    Title* title = openMainMenu();
    QWidget* prompt = openPrompt(title);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(notes(), 0);

    QLineEdit* entry = box(prompt, QStringLiteral("EnterPassword"));
    QTest::keyClicks(entry, c.typed);
    if (c.byEnter)
        QTest::keyClick(entry, Qt::Key_Return);
    else
        click(prompt, "Command1");

    // The prompt closes after a right and after a wrong password, so this wait serves both kinds
    // of case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open("PasswordForm"); }));
    EXPECT_EQ(open("ChangeOptions"), c.opens);
    // Either the options screen has taken the menu's place or the menu is still there, never both.
    EXPECT_EQ(open("Title"), !c.opens);
    EXPECT_EQ(platform.beeps, c.opens ? 0 : 1);
    const QByteArray bytes = dir.read(QStringLiteral("stvdata.dat"));
    EXPECT_TRUE(bytes.endsWith(rest));
    const QString stored = ReadTeacherPasswordRecord(context.folder);
    if (c.opens) {
        // A plain record is replaced by a hash record at the first sign-in, which opens afterwards.
        EXPECT_TRUE(passwordhash::isHashRecord(stored));
        // Matching in capitals shows that the new record still ignores letter case.
        EXPECT_TRUE(TeacherPasswordMatches(stored, c.password.toUpper()));
    } else {
        // A failed attempt must not rewrite the stored password.
        EXPECT_EQ(stored, record);
    }
}

// "harbours" starts with the right password, so a comparison of the beginning alone would let it
// in; "harbor" is one letter short. An empty entry counts as a wrong password.
INSTANTIATE_TEST_SUITE_P(Passwords, SignInTest,
                         ::testing::Values(SignInCase{"CapitalPasswordTypedInLowerCase", QStringLiteral("Harbour"),
                                                      false, QStringLiteral("harbour"), false, true},
                                           SignInCase{"CapitalPasswordTypedInUpperCase", QStringLiteral("Harbour"),
                                                      false, QStringLiteral("HARBOUR"), true, true},
                                           SignInCase{"HashRecordByEnter", QStringLiteral("Harbour"), true,
                                                      QStringLiteral("harBOUR"), true, true},
                                           SignInCase{"PlainRecordWrongPassword", QStringLiteral("Harbour"), false,
                                                      QStringLiteral("harbor"), false, false},
                                           SignInCase{"HashRecordWrongPasswordByEnter", QStringLiteral("Harbour"), true,
                                                      QStringLiteral("harbours"), true, false},
                                           SignInCase{"NothingTyped", QStringLiteral("Harbour"), true, QString(), false,
                                                      false}),
                         ParamName());

TEST_F(PasswordFormTest, BoxTakesAtMostTenCharactersAndShowsStars)
{
    dir.writeSettings();
    QWidget* prompt = openPrompt(openMainMenu());
    ASSERT_NE(prompt, nullptr);
    QLineEdit* entry = box(prompt, QStringLiteral("EnterPassword"));
    // Twelve keys go in, and the last two, k and l, are dropped. text() still returns the real
    // characters, while displayText() returns what is drawn.
    QTest::keyClicks(entry, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(entry->text(), QStringLiteral("abcdefghij"));
    EXPECT_EQ(entry->displayText(), QStringLiteral("**********"));
}

TEST_F(PasswordFormTest, CancelOrAnotherActiveWindowClosesThePromptAndNothingElse)
{
    dir.writeSettings();
    Title* title = openMainMenu();
    QWidget* prompt = openPrompt(title);
    ASSERT_NE(prompt, nullptr);
    click(prompt, "Command2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open("PasswordForm"); }));

    // Opening the prompt again from the same menu shows that cancelling left the menu usable.
    prompt = openPrompt(title);
    ASSERT_NE(prompt, nullptr);
    // Activating the menu takes the focus from the prompt, which must then close by itself.
    title->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open("PasswordForm"); }));
    EXPECT_TRUE(open("Title"));
    EXPECT_FALSE(open("ChangeOptions"));
    // Silence tells a closed prompt from a refused password, which beeps.
    EXPECT_EQ(platform.beeps, 0);
}

} // namespace
