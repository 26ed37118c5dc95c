/*
 * Drives the class chooser and checks its headings, when it closes and what signing in does to a
 * student's record. The mode travels through the shared state: open() sets it before the form is
 * shown. Classes and records must be on disk by then, since the list is expected to be filled as
 * soon as the form appears. Password answers are queued before the click that asks for them, and
 * then messages, state and file bytes are compared. Closing is waited for, not expected at once.
 */
#include "teacher/choose_class_form.h"

#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"
#include "teacher/student_records.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class ChooseClassFormTest : public ScreenTest {
protected:
    void SetUp() override { dir.writeSettings(); }

    ChooseClassForm* open(std::int16_t mode)
    {
        // Must come before the form is made, since showClassChooser() takes no mode of its own.
        state.ClassChooserMode = mode;
        ChooseClassForm* chooser = showClassChooser(context, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(chooser));
        return chooser;
    }
    // A class is a folder under students; writing an empty .keep file creates it without adding a
    // student record.
    void addClass(const char* name) const { dir.write(QStringLiteral("students/%1/.keep").arg(QLatin1String(name)), {}); }
    // A record of Room 5 named by the password's key; returns its path under the program folder.
    QString addRecord(const QString& key, const QByteArray& bytes) const
    {
        const QString relative = QStringLiteral("students/Room 5/") + key + RecordExtension;
        dir.write(relative, bytes);
        return relative;
    }
    static QListWidget* list(QWidget* c) { return child<QListWidget>(c, QStringLiteral("List1")); }
    static QStringList entries(QWidget* c)
    {
        QStringList texts;
        for (int i = 0; i < list(c)->count(); ++i)
            texts << list(c)->item(i)->text();
        return texts;
    }
    static void choose(QWidget* c, const QString& entry)
    {
        const QList<QListWidgetItem*> found = list(c)->findItems(entry, Qt::MatchExactly);
        // ASSERT_ leaves only this helper, so after a failure here the test itself goes on with
        // nothing selected.
        ASSERT_EQ(found.size(), 1);
        found.first()->setSelected(true);
    }
    static void click(QWidget* c, const char* name)
    {
        QTest::mouseClick(child<QPushButton>(c, QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Besides collecting the texts, this checks that each box so far had the program's caption and
    // just an Ok button, so tests that compare texts need not repeat it.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ScriptedPlatform::Message& m : platform.messages) {
            EXPECT_EQ(m.caption, QStringLiteral("Syntavo"));
            EXPECT_EQ(m.buttons, MessageButtons::Ok);
            texts << m.text;
        }
        return texts;
    }
    // Counts visible windows only, so a chooser that is hidden but not yet deleted is already
    // closed.
    bool chooserOpen() const { return !windows(QStringLiteral("ChooseClassForm")).isEmpty(); }
};

struct HeadingCase {
    std::string name;
    std::int16_t mode;
    QString heading;
};

class ChooserHeadingTest : public ChooseClassFormTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(ChooserHeadingTest, ShowsTheClassesUnderTheHeadingOfItsMode)
{
    // Added out of order, so the sorted list expected below differs from the order of creation.
    addClass("room 7");
    addClass("Art");
    addClass("Room 5");
    ChooseClassForm* c = open(GetParam().mode);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Classes Available"));
    EXPECT_EQ(c->size(), QSize(448, 424));  // 6720 x 6360 twips
    // Centred on the scripted screen: (1024 - 448) / 2 = 288 and (768 - 424) / 2 = 172.
    EXPECT_EQ(c->pos(), QPoint((1024 - 448) / 2, (768 - 424) / 2));
    EXPECT_EQ(child<QLabel>(c, QStringLiteral("Label1"))->text(), GetParam().heading);
    EXPECT_EQ(entries(c), QStringList({"Art", "Room 5", "room 7"}));
    // Nothing is chosen beforehand, which is why OK has to cope with an empty selection.
    EXPECT_TRUE(list(c)->selectedItems().isEmpty());
    EXPECT_FALSE(c->KeepOpen);
    EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ChooserHeadingTest,
    ::testing::Values(HeadingCase{"EditClass", EditClassMode, "Choose a class below to edit:"},
                      HeadingCase{"DeleteClass", DeleteClassMode, "Choose a class to delete:"},
                      HeadingCase{"ClassReport", ClassReportMode, "Which class would you like a report for?"},
                      HeadingCase{"IndividualReport", IndividualReportMode, "Choose a class:"},
                      HeadingCase{"ChooseStudent", ChooseStudentMode, "Choose a student from the list below:"},
                      HeadingCase{"SignIn", SignInMode, "Choose your class:"}),
    ParamName());

TEST_F(ChooseClassFormTest, WithoutClassesItSaysSoAndClosesItself)
{
    // The students folder exists but holds no class.
    QDir().mkpath(dir.path(QStringLiteral("students")));
    // The mode is set by hand because open() waits for the window to be exposed, and this one is
    // about to close.
    state.ClassChooserMode = SignInMode;
    QPointer<ChooseClassForm> c = showClassChooser(context, nullptr);  // the close is already on its way
    EXPECT_EQ(messageTexts(), QStringList({"There are no classes enrolled!"}));
    // Read before events are processed again, while the form still exists.
    EXPECT_TRUE(entries(c).isEmpty());
    // QPointer turns null when the object is deleted, so this waits for more than a hidden window.
    QTRY_VERIFY(c.isNull());
    EXPECT_TRUE(platform.passwordPrompts.isEmpty());
}

TEST_F(ChooseClassFormTest, OkWithoutAChoiceAsksForOneAndStaysOpen)
{
    addClass("Room 5");
    for (std::int16_t mode : {SignInMode, ChooseStudentMode}) {
        // The platform keeps messages for its whole life, so each round starts from an empty list.
        platform.messages.clear();
        ChooseClassForm* c = open(mode);
        click(c, "Command1");
        EXPECT_EQ(messageTexts(), QStringList({"You must choose a class first!"}));
        EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(platform.passwordPrompts.isEmpty());
        c->close();
    }
}

TEST_F(ChooseClassFormTest, CancelClosesItAndDoesNothingElse)
{
    addClass("Room 5");
    ChooseClassForm* c = open(SignInMode);
    // A class is selected first, to show that Cancel ignores it and asks for no password.
    choose(c, QStringLiteral("Room 5"));
    click(c, "Command2");
    QTRY_VERIFY(!chooserOpen());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.passwordPrompts.isEmpty());
    EXPECT_TRUE(state.StudentFile.isEmpty());
}

TEST_F(ChooseClassFormTest, ClosesWhenAnotherWindowBecomesActiveUnlessKeptOpen)
{
    addClass("Room 5");
    // Lives on the stack and is gone before TearDown() runs, so the clean-up that deletes
    // top-level windows does not meet it.
    QWidget below;
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));

    ChooseClassForm* kept = open(SignInMode);
    // The chooser can only lose the focus after it has had it, so the test waits for that before
    // it activates the other window.
    QTRY_VERIFY(QApplication::activeWindow() == kept);
    kept->KeepOpen = true;
    below.activateWindow();
    // Waiting for the switch matters here: checked too early, the chooser would be open whether or
    // not KeepOpen works.
    QTRY_VERIFY(QApplication::activeWindow() == &below);
    EXPECT_TRUE(chooserOpen());
    kept->close();

    ChooseClassForm* c = open(SignInMode);
    QTRY_VERIFY(QApplication::activeWindow() == c);
    below.activateWindow();
    QTRY_VERIFY(!chooserOpen());
}

// --- Signing in (mode 6) ---

struct SignInCase {
    std::string name;
    bool plainKey;  // the record is named by the password itself, as earlier versions wrote it
    QString typed;
};

class SignInScreenTest : public ChooseClassFormTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInScreenTest, WelcomesTheStudentAndStampsTheDate)
{
    // With plainKey the file is named BlueFish itself, otherwise by the key made from it; the rest
    // of the test is the same for both.
    const QString key = GetParam().plainKey ? QStringLiteral("BlueFish") : MakeRecordKey(QStringLiteral("BlueFish"));
    const QString relative = addRecord(key, recordFixture("ann_lee_two_topics.stu"));
    // A second student in the same class, so that signing in has to pick the right record.
    addRecord(MakeRecordKey(QStringLiteral("other")), "*****\r\nBo\r\nKim\r\n");
    ChooseClassForm* c = open(SignInMode);
    QSignalSpy signedIn(c, &ChooseClassForm::signedIn);
    // Queued first, because the password box is answered during the double click below.
    platform.nextInputs.push_back(GetParam().typed);

    // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport and not
    // to the list.
    const QPoint room5 = list(c)->visualItemRect(list(c)->findItems(QStringLiteral("Room 5"), Qt::MatchExactly).first()).center();
    QTest::mouseClick(list(c)->viewport(), Qt::LeftButton, {}, room5);
    QTest::mouseDClick(list(c)->viewport(), Qt::LeftButton, {}, room5);

    EXPECT_EQ(platform.passwordPrompts, QStringList({"Enter your student password"}));
    EXPECT_TRUE(platform.inputPrompts.isEmpty()) << "the password is typed masked";
    EXPECT_EQ(messageTexts(), QStringList({"Welcome Ann! Click <OK> to continue."}));
    EXPECT_EQ(signedIn.count(), 1);
    EXPECT_EQ(state.StudentName, QStringLiteral("Ann Lee"));
    QTRY_VERIFY(!chooserOpen());

    const QStringList files = StudentsFolder(context.folder).ListRecords(QStringLiteral("Room 5"));
    const QString studentFile = QFileInfo(state.StudentFile).fileName();
    EXPECT_TRUE(files.contains(studentFile));
    EXPECT_TRUE(isHashedKey(recordKeyOf(studentFile))) << "no password is left readable on the disk";
    // A record under a plain name must have moved to a hashed one, while one that was already
    // hashed keeps its file.
    EXPECT_EQ(GetParam().plainKey, !dir.exists(relative));
    const QByteArray record = dir.read(QStringLiteral("students/Room 5/") + studentFile);
    // mid(9) drops the fixture's first nine bytes, whose place the ten characters of the new date
    // take. All that follows must be unchanged, so a fixture whose first line has another length
    // breaks this.
    EXPECT_EQ(record, "12/15/2026" + recordFixture("ann_lee_two_topics.stu").mid(9));
}

// bLUEfISH has each letter's case swapped and must still lead to the key made from BlueFish. The
// second row does the same for a record with a plain name.
INSTANTIATE_TEST_SUITE_P(Keys, SignInScreenTest,
                         ::testing::Values(SignInCase{"HashedKeyAnyCase", false, "bLUEfISH"},
                                           SignInCase{"PlainKeyLowerCase", true, "bluefish"}),
                         ParamName());

TEST_F(ChooseClassFormTest, WrongPasswordCancelOrEmptyClassSignsNobodyIn)
{
    const QByteArray before = recordFixture("ann_lee_two_topics.stu");
    const QString relative = addRecord(MakeRecordKey(QStringLiteral("BlueFish")), before);
    addClass("Room 6");
    struct Attempt {
        const char* className;
        std::optional<QString> answer;
    };
    // One letter short, Cancel, an empty entry, and the right password in a class that has no
    // records.
    const Attempt attempts[] = {{"Room 5", QStringLiteral("bluefis")}, {"Room 5", std::nullopt}, {"Room 5", QString()},
                                {"Room 6", QStringLiteral("BlueFish")}};
    for (const Attempt& attempt : attempts) {
        platform.messages.clear();
        // Each attempt uses up its one answer; a leftover would fail the test when the platform is
        // destroyed.
        platform.nextInputs = {attempt.answer};
        ChooseClassForm* c = open(SignInMode);
        QSignalSpy signedIn(c, &ChooseClassForm::signedIn);
        choose(c, QLatin1String(attempt.className));
        click(c, "Command1");
        // Cancel gets the same message as a wrong password.
        EXPECT_EQ(messageTexts(),
                  QStringList({"Invalid password. Ask your teacher for the correct password if you need help."}));
        EXPECT_EQ(signedIn.count(), 0);
        QTRY_VERIFY(!chooserOpen());
        EXPECT_TRUE(state.StudentFile.isEmpty());
        EXPECT_TRUE(state.StudentName.isEmpty());
        // A refused sign-in must not stamp the date either.
        EXPECT_EQ(dir.read(relative), before);
    }

    // After four refusals the chooser starts afresh, with both classes listed and none selected.
    ChooseClassForm* again = open(SignInMode);
    EXPECT_EQ(entries(again), QStringList({"Room 5", "Room 6"}));
    EXPECT_TRUE(list(again)->selectedItems().isEmpty());
}

TEST_F(ChooseClassFormTest, SigningInTwiceOnTheSameDayChangesNothingMore)
{
    const QString relative = addRecord(MakeRecordKey(QStringLiteral("tiger")), recordFixture("names_windows_1252.stu"));
    QByteArray afterFirst;
    for (int time = 0; time < 2; ++time) {
        platform.messages.clear();
        platform.nextInputs = {QStringLiteral("TIGER")};
        ChooseClassForm* c = open(SignInMode);
        choose(c, QStringLiteral("Room 5"));
        click(c, "Command1");
        EXPECT_EQ(messageTexts(), QStringList({QStringLiteral(u"Welcome Jos\u00e9! Click <OK> to continue.")}));
        QTRY_VERIFY(!chooserOpen());
        // Kept from the first round as the measure for the second, which must leave the same
        // bytes.
        if (time == 0)
            afterFirst = dir.read(relative);
        // Cleared so that the second round does not start with the path the first one left.
        state.StudentFile.clear();
    }
    // The names keep their single Windows-1252 bytes, \xe9 and \xfc; saved as UTF-8 each would
    // take two. The welcome message above shows the same name decoded.
    EXPECT_EQ(afterFirst, QByteArray("12/15/2026\r\nJos\xe9\r\nM\xfcller\r\n"));
    EXPECT_EQ(dir.read(relative), afterFirst);
}

}  // namespace
