/*
 * Runs the roster functions on real record files in a temporary class folder, then checks both the
 * result they return and the file names and bytes left on disk. A record's file name is its key
 * plus the extension, so a changed password shows as a new file name and changed names show only
 * in the bytes. A Roster is a snapshot of the folder: an edit passes one together with a row
 * index, and some tests change the folder after taking it, to see that the save works from the
 * files as they are now. Refusals are checked by their full text and by the folder staying the
 * same.
 */
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_key.h"
#include "teacher/roster.h"

#include <QDir>
#include <utility>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The paths below spell this folder name out again, so a change here must be made in them too.
const QString Room = QStringLiteral("Room 5");

class RosterTest : public ::testing::Test {
protected:
    // Declared before `students`, which is built from dir.folder(): members are initialised in the
    // order of their declaration.
    TempProgramFolder dir;
    StudentsFolder students{dir.folder()};

    // Makes the class folder itself, so that a test that starts without any record still has a
    // class to save into.
    void SetUp() override { QDir().mkpath(dir.path(QStringLiteral("students/Room 5"))); }

    // Writes a record named by the key; returns its file name.
    QString addRecord(const QString& key, const QByteArray& bytes) const
    {
        // The key goes into the file name unchanged: a bare word gives a record with a plain key,
        // MakeRecordKey() one with a hashed key.
        dir.write(QStringLiteral("students/Room 5/") + key + RecordExtension, bytes);
        return key + RecordExtension;
    }
    QString path(const QString& fileName) const { return QStringLiteral("students/Room 5/") + fileName; }
    // Reads the folder at each call, so a comparison of before and after has to keep the first
    // list.
    QStringList files() const { return students.ListRecords(Room); }
    Roster roster() const { return FillRoster(students, Room); }
};

// By last name, then first name, letter case and accents folded; never in the order of the
// record files, whose names are password hashes.
TEST_F(RosterTest, ListsStudentsByLastNameThenFirstNameWithEveryRecordKept)
{
    // The file names run against the expected order: "apple" belongs to Young, who comes last, and
    // "cherry" to the record that comes first. A list in file order would fail.
    const QString zed = addRecord(QStringLiteral("apple"), "*****\r\nZed\r\nYoung\r\n");
    const QString ann = addRecord(QStringLiteral("banana"), recordFixture("ann_lee_two_topics.stu"));
    const QString shortOne = addRecord(QStringLiteral("cherry"), recordFixture("short_date_only.stu"));
    // UTF-8 bytes for Zoë Ångström. Folded, the last name compares as "angstrom": after
    // "anderson", because g follows d, and before "lee". Compared by code points, Å would come
    // after Young.
    const QString zoe = addRecord(QStringLiteral("damson"), "*****\r\nZo\xc3\xab\r\n\xc3\x85ngstr\xc3\xb6m\r\n");
    // Shares the last name with Ann Lee, so the first names decide. The small letters matter as
    // well: unfolded, "lee" and "anderson" would both sort after "Young".
    const QString bo = addRecord(QStringLiteral("elder"), "*****\r\nbo\r\nlee\r\n");
    const QString adam = addRecord(QStringLiteral("fig"), "*****\r\nAdam\r\nanderson\r\n");
    // A file that is no record. A row for it would make the list below seven long instead of six.
    dir.write(QStringLiteral("students/Room 5/.keep"), {});

    const Roster rows = roster();
    QStringList order;
    for (const RosterRow& row : rows)
        order << row.fileName;
    // A record without names first (an empty last name), then Anderson, Ångström, Lee (Ann, bo), Young.
    EXPECT_EQ(order, QStringList({shortOne, adam, zoe, ann, bo, zed}));
    EXPECT_EQ(rows[0].text(), QStringLiteral(" ")) << "a record without names is listed so that it can be removed";
    EXPECT_EQ(rows[2].text(), QStringLiteral(u"Zo\u00eb \u00c5ngstr\u00f6m"));

    // A class that has no folder gives an empty roster, not a failure.
    EXPECT_TRUE(FillRoster(students, QStringLiteral("No such class")).isEmpty());
}

// The password is nowhere in the record's text. Only the key in the file name answers for it, and
// it does so in any letter case: "Tiger7" is saved and "tiger7" matches.
TEST_F(RosterTest, ANewStudentGetsARecordOfThreeLinesNamedByAKeyOfThePassword)
{
    const RosterSaveResult saved = saveNewStudent(
        students, Room, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Tiger7")});
    ASSERT_TRUE(saved.saved) << saved.message.toStdString();
    ASSERT_EQ(files().size(), 1);
    const QString key = recordKeyOf(files()[0]);
    EXPECT_TRUE(isHashedKey(key));
    EXPECT_TRUE(KeyMatches(key, QStringLiteral("tiger7")));
    EXPECT_EQ(dir.read(path(files()[0])), QByteArray("*****\r\nAnn\r\nLee\r\n"));
}

// Names are found by their line number, so a break inside the first name would push its second
// half into the place of the last name. A CR LF pair counts as one break: "Ann\r\nMarie" gets one
// blank, not two.
TEST_F(RosterTest, LineBreaksInANameBecomeBlanksSoTheLinesKeepTheirMeaning)
{
    ASSERT_TRUE(saveNewStudent(students, Room,
                               {QStringLiteral("Ann\r\nMarie"), QStringLiteral("Lee\nJones"), QStringLiteral("pw")})
                    .saved);
    EXPECT_EQ(dir.read(path(files()[0])), QByteArray("*****\r\nAnn Marie\r\nLee Jones\r\n"));
}

// One entry that must be refused, with the complete text the teacher is to see.
struct NewStudentRefusal {
    std::string name;
    // In the order first name, last name, password.
    StudentEntry entry;
    QString message;
};

class NewStudentRefusalTest : public RosterTest, public ::testing::WithParamInterface<NewStudentRefusal> {};

TEST_P(NewStudentRefusalTest, WritesNothingAndSaysWhy)
{
    // Bo's record carries the plain key of an earlier version, Ann's a hashed key.
    addRecord(QStringLiteral("Zebra"), "*****\r\nBo\r\nKim\r\n");
    // A hashed key has a random salt, so a second key for "Tiger7" would be a different file name.
    // The clash can't be found by comparing names; each key has to be tried against the password.
    addRecord(MakeRecordKey(QStringLiteral("Tiger7")), "*****\r\nAnn\r\nLee\r\n");
    // As keys are file names, comparing this list afterwards reveals an added, renamed or removed
    // record.
    const QStringList before = files();

    const RosterSaveResult saved = saveNewStudent(students, Room, GetParam().entry);
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message, GetParam().message);
    EXPECT_EQ(files(), before);
}

// The first three leave one field empty each; a new student needs a password, whereas an edit may
// leave it empty. The last two use names that are not in the class, so that only the password can
// cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewStudentRefusalTest,
    ::testing::Values(NewStudentRefusal{"NoFirstName", {"", "Lee", "pw"}, "You must fill in all information!"},
                      NewStudentRefusal{"NoLastName", {"Cy", "", "pw"}, "You must fill in all information!"},
                      NewStudentRefusal{"NoPassword", {"Cy", "Lo", ""}, "You must fill in all information!"},
                      NewStudentRefusal{"PlainKeyOtherCase",
                                        {"Cy", "Lo", "zEBRA"},
                                        "Error: Another student (Bo Kim) is already using this password"},
                      NewStudentRefusal{"HashedKeyOtherCase",
                                        {"Cy", "Lo", "TIGER7"},
                                        "Error: Another student (Ann Lee) is already using this password"}),
    ParamName());

TEST_F(RosterTest, TheWindowIsRepaintedWhileEveryKeyOfTheClassIsChecked)
{
    addRecord(MakeRecordKey(QStringLiteral("Tiger7")), "*****\r\nAnn\r\nLee\r\n");
    int repaints = 0;
    // Counts the calls made during a check. The test asks for at least one, not for a fixed
    // number, and sets the count back to zero before each save so that earlier calls can't satisfy
    // it.
    const WhileChecking repaint = [&] { ++repaints; };

    const RosterSaveResult taken = saveNewStudent(
        students, Room, {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("tiger7")}, repaint);
    EXPECT_EQ(taken.message, QStringLiteral("Error: Another student (Ann Lee) is already using this password"));
    EXPECT_GT(repaints, 0);

    repaints = 0;
    ASSERT_TRUE(saveNewStudent(students, Room,
                               {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("Lion3")}, repaint)
                    .saved);
    EXPECT_GT(repaints, 0);

    repaints = 0;
    const Roster rows = roster();
    // The class has two students by now, so Cy is in row 1 if not in row 0. The index must belong
    // to the same `rows` that is passed to the save.
    const qsizetype cy = rows[0].firstName == QStringLiteral("Cy") ? 0 : 1;
    const RosterSaveResult edited = saveEditedStudent(
        students, Room, rows, cy, {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("TIGER7")}, repaint);
    EXPECT_EQ(edited.message, QStringLiteral("Error: Another student (Ann Lee) is already using this password"));
    EXPECT_GT(repaints, 0);
}

// Two roster editors of one class, on two computers: the password is checked against the class as
// it is, and a student that another computer adds while the keys are being checked is checked
// under the lock, so that one password never signs in two students.
TEST_F(RosterTest, APasswordGivenAwayOnAnotherComputerIsRefused)
{
    const QString cy = addRecord(MakeRecordKey(QStringLiteral("moon")), "*****\r\nCy\r\nLo\r\n");
    // Holds Cy alone, in row 0. Bob is saved after it was taken, so an edit that looked for the
    // password only in this snapshot would let "sun" through.
    const Roster seenByA = roster();  // computer A opened the roster
    ASSERT_TRUE(saveNewStudent(students, Room, {QStringLiteral("Bob"), QStringLiteral("Sun"), QStringLiteral("sun")}).saved);

    const QString takenByBob = QStringLiteral("Error: Another student (Bob Sun) is already using this password");
    EXPECT_EQ(saveNewStudent(students, Room, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("sun")}).message,
              takenByBob);
    EXPECT_EQ(saveEditedStudent(students, Room, seenByA, 0, {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("sun")})
                  .message,
              takenByBob);

    // Dee is added elsewhere while Eve's password is being checked here.
    bool added = false;
    // The callback is the one point where the test can act while saveNewStudent() is running.
    // std::exchange returns the old value, so only the first call adds Dee; a further call would
    // make a second record, since each key is salted anew.
    const WhileChecking otherComputerAddsDee = [&] {
        if (!std::exchange(added, true))
            addRecord(MakeRecordKey(QStringLiteral("star")), "*****\r\nDee\r\nMo\r\n");
    };
    const RosterSaveResult eve =
        saveNewStudent(students, Room, {QStringLiteral("Eve"), QStringLiteral("Ng"), QStringLiteral("star")}, otherComputerAddsDee);
    EXPECT_FALSE(eve.saved);
    EXPECT_EQ(eve.message, QStringLiteral("Error: Another student (Dee Mo) is already using this password"));
    // Set although nothing was saved: Dee's record is missing from any list read before.
    EXPECT_TRUE(eve.rosterChanged);

    // Adds one for each record that "sun" or "star" opens: Bob's and Dee's make 2, and Cy's "moon"
    // adds nothing. Had Ann or Eve been let in, the sum would be 3.
    int signsIn = 0;
    for (const QString& file : files())
        signsIn += KeyMatches(recordKeyOf(file), QStringLiteral("sun")) || KeyMatches(recordKeyOf(file), QStringLiteral("star"));
    EXPECT_EQ(signsIn, 2) << "each password opens one record";
    EXPECT_TRUE(files().contains(cy));
}

// Students saved in one go (an imported class list) are checked against each other as well, however
// their checks were made: one password never opens two of their records.
TEST_F(RosterTest, StudentsSavedTogetherNeverShareAPassword)
{
    // Each check sees an empty class, so "sun" and "SUN" both pass here. The clash comes to light
    // only in saveNewStudents().
    const QList<CheckedStudent> checked{
        checkNewStudent(students, Room, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("sun")}),
        checkNewStudent(students, Room, {QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("SUN")}),
        checkNewStudent(students, Room, {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("moon")})};
    ASSERT_TRUE(checked[1].problem.isEmpty()) << "each was checked alone";
    EXPECT_TRUE(files().isEmpty()) << "a check writes nothing";

    // Results stand in the order of the entries, and a refused one doesn't stop those after it: Bo
    // fails, Cy is still saved.
    const QList<RosterSaveResult> results = saveNewStudents(students, Room, checked);
    ASSERT_EQ(results.size(), 3);
    EXPECT_TRUE(results[0].saved);
    EXPECT_FALSE(results[1].saved);
    EXPECT_EQ(results[1].message, QStringLiteral("Error: Another student (Ann Lee) is already using this password"));
    EXPECT_TRUE(results[2].saved);
    EXPECT_EQ(files().size(), 2);
}

class EditStudentTest : public RosterTest {
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the class folder is made only through this
        // call.
        RosterTest::SetUp();
        // One plain and one hashed key, so that edits meet both kinds.
        ann = addRecord(QStringLiteral("annpass"), recordFixture("ann_lee_two_topics.stu"));
        bo = addRecord(MakeRecordKey(QStringLiteral("zebra")), "*****\r\nBo\r\nKim\r\n");
    }
    // Finds the row by file name in a fresh roster, because a row's position depends on the names.
    // ADD_FAILURE is used since FAIL returns without a value and can't stand in a function that
    // returns one.
    RosterSaveResult edit(const QString& fileName, const StudentEntry& entry) const
    {
        const Roster rows = roster();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows[i].fileName == fileName)
                return saveEditedStudent(students, Room, rows, i, entry);
        }
        ADD_FAILURE() << "no row for " << fileName.toStdString();
        return {};
    }
    QString ann;
    QString bo;
};

TEST_F(EditStudentTest, NamesChangeWhileTheFileNameTheDateAndEveryResultStay)
{
    // An empty password means that the old one stays, and with it the file name.
    ASSERT_TRUE(edit(ann, {QStringLiteral("Anne"), QStringLiteral("Leigh"), {}}).saved);
    QByteArray expected = recordFixture("ann_lee_two_topics.stu");
    // Changes just the two name lines of the expected bytes, so the date before them and the
    // results after them are compared byte for byte.
    expected.replace("Ann\r\nLee\r\n", "Anne\r\nLeigh\r\n");
    EXPECT_EQ(dir.read(path(ann)), expected);
    EXPECT_TRUE(files().contains(ann));
    EXPECT_EQ(files().size(), 2);
}

TEST_F(EditStudentTest, ANewPasswordRenamesTheRecordAndOnlyItMatches)
{
    const QByteArray before = dir.read(path(ann));
    // The names are the ones already in the record, so its content must come out identical and
    // only the file name differs.
    ASSERT_TRUE(edit(ann, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Lion3")}).saved);
    EXPECT_FALSE(files().contains(ann));
    ASSERT_EQ(files().size(), 2);
    const Roster rows = roster();
    // Looked up by first name, as the salt makes the new file name impossible to know beforehand.
    const auto renamed =
        std::find_if(rows.begin(), rows.end(), [](const RosterRow& r) { return r.firstName == "Ann"; });
    ASSERT_NE(renamed, rows.end());
    const QString key = recordKeyOf(renamed->fileName);
    EXPECT_TRUE(isHashedKey(key)) << "the plain key is replaced";
    EXPECT_TRUE(KeyMatches(key, QStringLiteral("LION3")));
    EXPECT_FALSE(KeyMatches(key, QStringLiteral("annpass")));
    EXPECT_EQ(dir.read(path(renamed->fileName)), before);
}

TEST_F(EditStudentTest, TheStudentMayKeepTheirOwnPasswordButNotTakeAnothers)
{
    const RosterSaveResult taken = edit(ann, {QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ZEBRA")});
    EXPECT_FALSE(taken.saved);
    EXPECT_EQ(taken.message, QStringLiteral("Error: Another student (Bo Kim) is already using this password"));
    EXPECT_TRUE(files().contains(ann));
    EXPECT_EQ(dir.read(path(ann)), recordFixture("ann_lee_two_topics.stu"));

    // Bo's own record matches "Zebra" too, so it has to be left out of the search for other users.
    // A typed password still gets a new key, even if it is the old one in other letters.
    EXPECT_TRUE(edit(bo, {QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("Zebra")}).saved);
    EXPECT_FALSE(files().contains(bo)) << "a fresh key for the same password";
}

TEST_F(EditStudentTest, EmptyNamesAreRefusedAndTheRecordStays)
{
    // Nobody uses "new", so the empty first name alone causes the refusal, and it must come before
    // the record is renamed.
    const RosterSaveResult saved = edit(ann, {QString(), QStringLiteral("Lee"), QStringLiteral("new")});
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message, FillInAllText);
    EXPECT_EQ(dir.read(path(ann)), recordFixture("ann_lee_two_topics.stu"));
    EXPECT_TRUE(files().contains(ann));
}

TEST_F(EditStudentTest, ARecordThatHasGoneIsNotRecreatedWithoutItsResults)
{
    // Taken before the file is removed. edit() would read the folder afterwards and find no row to
    // save.
    const Roster rows = roster();
    const auto annRow = std::find_if(rows.begin(), rows.end(), [this](const RosterRow& row) { return row.fileName == ann; });
    ASSERT_NE(annRow, rows.end());
    QFile::remove(dir.path(path(ann)));
    const RosterSaveResult saved = saveEditedStudent(students, Room, rows, annRow - rows.begin(),
                                                     {QStringLiteral("Ann"), QStringLiteral("Lee"), {}});
    EXPECT_FALSE(saved.saved);
    EXPECT_EQ(saved.message, RecordGoneText);
    EXPECT_TRUE(saved.rosterChanged);
    EXPECT_FALSE(files().contains(ann));
}

TEST_F(EditStudentTest, AShortRecordGetsItsNamesAfterItsDate)
{
    const QString damaged = addRecord(QStringLiteral("cherry"), recordFixture("short_date_only.stu"));
    ASSERT_TRUE(edit(damaged, {QStringLiteral("Cy"), QStringLiteral("Lo"), {}}).saved);
    // The text up to the first CR, without its line end; the expected bytes add that line end and
    // the two names.
    const QByteArray date = recordFixture("short_date_only.stu").split('\r').first();
    EXPECT_EQ(dir.read(path(damaged)), date + "\r\nCy\r\nLo\r\n");
}

} // namespace
