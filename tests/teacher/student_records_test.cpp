/*
 * Checks how classes and student records are kept on disk, using real files in a temporary program
 * folder. A class is a folder under students and a record is a .stu text file in it. Tests lay out
 * files through dir, call StudentsFolder or the free functions that read and write record lines,
 * and then compare listings and raw bytes. Three rules recur: names that lead out of the students
 * folder are turned down, links are not followed, and an existing record is not lost to a new,
 * renamed or half-written one.
 */
#include "teacher/student_records.h"

#include "platform/atomic_file.h"
#include "support/printers.h"
#include "support/temp_program_folder.h"
#include "teacher/record_fixtures.h"
#include "teacher/record_quest_result.h"
#include "teacher/roster.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class StudentRecordsTest : public ::testing::Test {
protected:
    TempProgramFolder dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    StudentsFolder students{dir.folder()};

    void makeClass(const char* name) const { QDir().mkpath(dir.path(QStringLiteral("students/") + QLatin1String(name))); }
};

TEST_F(StudentRecordsTest, ClassesAreTheVisibleFoldersSortedWithoutRegardToCase)
{
    EXPECT_TRUE(students.ListClasses().isEmpty()) << "no students folder yet";
    for (const char* name : {"room 7", "Art", "Room 5", ".trash"})
        makeClass(name);
    // A file lying directly in students is not a class, even with a record's extension.
    dir.write(QStringLiteral("students/stray.stu"), "*****\r\n");
    EXPECT_EQ(students.ListClasses(), QStringList({"Art", "Room 5", "room 7"}));
}

TEST_F(StudentRecordsTest, CreateClassComparesNamesWithoutRegardToCase)
{
    EXPECT_EQ(students.CreateClass(QStringLiteral("Room 5")), CreateClassResult::Created) << "makes the students folder too";
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("students/Room 5"))).isDir());
    // The comparison belongs to the program, so the second name is refused even on a file system
    // that would hold both folders.
    EXPECT_EQ(students.CreateClass(QStringLiteral("room 5")), CreateClassResult::Exists);
    EXPECT_EQ(students.ListClasses(), QStringList({"Room 5"}));
    EXPECT_EQ(students.CreateClass(QStringLiteral("..")), CreateClassResult::Refused);
    EXPECT_EQ(students.CreateClass(QStringLiteral("../outside")), CreateClassResult::Refused);
    // From students, "../outside" would land in the program folder itself, which is why the check
    // looks there.
    EXPECT_FALSE(dir.exists(QStringLiteral("outside")));
    EXPECT_EQ(students.ListClasses(), QStringList({"Room 5"}));
}

TEST_F(StudentRecordsTest, DeleteClassRemovesEveryFileThenTheFolder)
{
    makeClass("Empty");
    EXPECT_TRUE(students.DeleteClass(QStringLiteral("Empty")));
    EXPECT_FALSE(dir.exists(QStringLiteral("students/Empty")));

    dir.write(QStringLiteral("students/Room 5/a.stu"), "*****\r\n");
    // A hidden leftover of a write. It has to be deleted with the rest, since a folder can be
    // removed only when it is empty.
    dir.write(QStringLiteral("students/Room 5/.a.stu.Xq12ab"), "half");
    dir.write(QStringLiteral("students/Room 6/b.stu"), "*****\r\n");
    EXPECT_TRUE(students.DeleteClass(QStringLiteral("Room 5")));
    EXPECT_EQ(students.ListClasses(), QStringList({"Room 6"}));
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Room 6/b.stu")));

    // ".." would mean the program folder and an empty name the students folder itself. Both must
    // fail before anything is deleted, as the record in Room 6 shows afterwards.
    EXPECT_FALSE(students.DeleteClass(QStringLiteral("..")));
    EXPECT_FALSE(students.DeleteClass(QString()));
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Room 6/b.stu")));
}

TEST_F(StudentRecordsTest, DeleteClassReportsAFolderItCouldNotRemove)
{
    dir.write(QStringLiteral("students/Room 5/a.stu"), "*****\r\n");
    // Deleting a class does not descend into subfolders, so this one keeps the class folder from
    // being removed and the result is false.
    makeClass("Room 5/notes");
    EXPECT_FALSE(students.DeleteClass(QStringLiteral("Room 5")));
    EXPECT_TRUE(dir.exists(QStringLiteral("students/Room 5/notes")));
}

TEST_F(StudentRecordsTest, RecordsAreTheVisibleStuFilesKeyedByTheirNameLessFourCharacters)
{
    // The extension counts in either letter case, and the listing returns each file name as it is
    // spelled on disk.
    for (const char* name : {"zed.stu", "Amy.STU", "bob.stu"})
        dir.write(QStringLiteral("students/Room 5/") + QLatin1String(name), "*****\r\n");
    const QStringList records = students.ListRecords(QStringLiteral("Room 5"));
    EXPECT_EQ(records, QStringList({"Amy.STU", "bob.stu", "zed.stu"}));
    QStringList keys;
    for (const QString& file : records)
        keys << recordKeyOf(file);
    // The four characters cut off are the extension with its dot, so "Amy.STU" gives "Amy".
    EXPECT_EQ(keys, QStringList({"Amy", "bob", "zed"}));
    EXPECT_TRUE(students.ListRecords(QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(students.ListRecords(QStringLiteral("..")).isEmpty());
}

// Files that desktops, people and the program itself put into a shared class folder. Each holds
// three lines, as a record does, so that a listing that took it for one would show a student.
class NotARecordTest : public StudentRecordsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NotARecordTest, IsNeverListedAsAStudent)
{
    // A real record beside the odd file shows that the listing works and has not simply come back
    // empty.
    dir.write(QStringLiteral("students/Room 5/ann.stu"), "*****\r\nAnn\r\nLee\r\n");
    dir.write(QStringLiteral("students/Room 5/") + QString::fromUtf8(GetParam()), "x\r\ny\r\nz\r\n");
    EXPECT_EQ(students.ListRecords(QStringLiteral("Room 5")), QStringList({"ann.stu"}));
}

// An extension test alone is not enough: "._ann.stu" and ".hidden.stu" end in .stu but are hidden,
// and "~$ann.stu" is neither hidden nor wrongly named, so it needs a rule of its own. "abc" is
// shorter than the four characters that a key drops.
INSTANTIATE_TEST_SUITE_P(Names, NotARecordTest,
                         ::testing::Values("Thumbs.db", "desktop.ini", ".DS_Store", "._ann.stu", ".hidden.stu",
                                           "ehthumbs.db", "notes.txt", "abc", "ann.stu.bak", "ann.stu~", "~$ann.stu",
                                           ".syntavo.lock", ".ann.stu.Xq12ab", "Icon\r"));

// A student who may write into `students` makes a class folder that is a link to the teacher's own
// folder. Nothing may be listed, read, written, renamed or deleted through it, neither by deleting
// the class nor by editing it; and a record that is a link is never followed either.
TEST_F(StudentRecordsTest, NothingIsReachedThroughALinkedClassOrRecord)
{
    QTemporaryDir teachers;
    const QString letter = teachers.path() + QStringLiteral("/letter.stu");
    const QString plan = teachers.path() + QStringLiteral("/plan.txt");
    // Three lines, so that the letter would pass for a record if a link to it were followed.
    const QByteArray letterBytes = "Dear parents\r\nplease\r\nsign\r\n";
    for (const QString& file : QStringList{letter, plan}) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(letterBytes);
    }
    dir.write(QStringLiteral("students/Room 5/ann.stu"), "*****\r\nAnn\r\nLee\r\n");
    ASSERT_TRUE(QFile::link(teachers.path(), dir.path(QStringLiteral("students/Zzz"))));
    ASSERT_TRUE(QFile::link(letter, dir.path(QStringLiteral("students/Room 5/bob.stu"))));
    // The last part of this path is an ordinary file and only the folder above it is a link, so
    // looking at the file alone would not reveal it. The bob.stu link is the opposite case.
    const QString linked = dir.path(QStringLiteral("students/Zzz/letter.stu"));

    EXPECT_EQ(students.ListClasses(), QStringList({"Room 5"}));
    EXPECT_TRUE(students.ListRecords(QStringLiteral("Zzz")).isEmpty());
    EXPECT_EQ(students.ListRecords(QStringLiteral("Room 5")), QStringList({"ann.stu"}));
    EXPECT_FALSE(ReadRecordLines(linked));
    EXPECT_FALSE(ReadRecordLines(dir.path(QStringLiteral("students/Room 5/bob.stu"))));
    EXPECT_EQ(RecordQuestResult(linked, QStringLiteral("Nouns"), QStringLiteral("Plurals"), 100000), RecordUpdate::Gone);
    EXPECT_FALSE(students.RenameRecord(QStringLiteral("Zzz"), QStringLiteral("letter.stu"), QStringLiteral("k")));
    // No result is checked here; the listing of the teacher's folder further down shows that the
    // letter is still there.
    students.DeleteRecord(QStringLiteral("Zzz"), QStringLiteral("letter.stu"));
    EXPECT_FALSE(saveNewStudent(students, QStringLiteral("Zzz"), {QStringLiteral("Cy"), QStringLiteral("Lo"), QStringLiteral("pw")}).saved);
    EXPECT_FALSE(students.DeleteClass(QStringLiteral("Zzz")));
    // The link is missing from ListClasses but still occupies the name, in whatever letter case,
    // so creating the class has to notice it and gives a result other than Exists.
    EXPECT_EQ(students.CreateClass(QStringLiteral("zzz")), CreateClassResult::NotAFolder);
    EXPECT_TRUE(students.DeleteClass(QStringLiteral("Room 5"))) << "the link in it goes, not what it points to";

    // Hidden files are included so that a temporary file written through the link would show up as
    // well.
    EXPECT_EQ(QDir(teachers.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"letter.stu", "plan.txt"}));
    for (const QString& file : QStringList{letter, plan}) {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), letterBytes) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("students/Zzz"))).isSymLink()) << "the link is left for whoever made it";
}

TEST_F(StudentRecordsTest, NewRecordHasExactlyThreeLinesAndNeverReplacesAnother)
{
    makeClass("Room 5");
    ASSERT_TRUE(students.CreateRecord(QStringLiteral("Room 5"), QStringLiteral("k1"), QStringLiteral(u"Jos\u00e9"),
                                      QStringLiteral("Lee")));
    // The key becomes the file name. Lines end in CR LF, the last one too, and the accented letter
    // is the single byte E9 of Windows-1252, not a UTF-8 pair.
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/k1.stu")), QByteArray("*****\r\nJos\xe9\r\nLee\r\n"));
    EXPECT_FALSE(students.CreateRecord(QStringLiteral("Room 5"), QStringLiteral("k1"), QStringLiteral("Other"),
                                       QStringLiteral("Child")));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/k1.stu")), QByteArray("*****\r\nJos\xe9\r\nLee\r\n"));
    // An empty key would name the file ".stu", a hidden name that the listing leaves out.
    EXPECT_FALSE(students.CreateRecord(QStringLiteral("Room 5"), QString(), QStringLiteral("A"), QStringLiteral("B")));
}

TEST_F(StudentRecordsTest, RenameKeepsEveryByteAndNeverReplacesAnotherRecord)
{
    const QByteArray record = recordFixture("ann_lee_two_topics.stu");
    dir.write(QStringLiteral("students/Room 5/BlueFish.stu"), record);
    dir.write(QStringLiteral("students/Room 5/taken.stu"), "*****\r\nBo\r\nKim\r\n");

    // The old name is given with its extension and the new one as a bare key. "taken" therefore
    // collides with taken.stu, and the rename fails without touching either record.
    EXPECT_FALSE(students.RenameRecord(QStringLiteral("Room 5"), QStringLiteral("BlueFish.stu"), QStringLiteral("taken")));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/taken.stu")), QByteArray("*****\r\nBo\r\nKim\r\n"));

    const auto renamed = students.RenameRecord(QStringLiteral("Room 5"), QStringLiteral("BlueFish.stu"), QStringLiteral("argon2id_x"));
    ASSERT_TRUE(renamed);
    // The caller gets the new file name, extension included, and must use it from here on because
    // the old one no longer exists.
    EXPECT_EQ(*renamed, QStringLiteral("argon2id_x.stu"));
    EXPECT_FALSE(dir.exists(QStringLiteral("students/Room 5/BlueFish.stu")));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/argon2id_x.stu")), record);
}

TEST_F(StudentRecordsTest, DeleteRecordIgnoresARecordThatIsGone)
{
    dir.write(QStringLiteral("students/Room 5/a.stu"), "*****\r\n");
    students.DeleteRecord(QStringLiteral("Room 5"), QStringLiteral("a.stu"));
    // The second call finds nothing to delete and must pass without trouble, as when the record
    // has already been removed elsewhere.
    students.DeleteRecord(QStringLiteral("Room 5"), QStringLiteral("a.stu"));
    EXPECT_TRUE(students.ListRecords(QStringLiteral("Room 5")).isEmpty());
}

TEST_F(StudentRecordsTest, ReadsEveryLineAndWritesThemBackUnchanged)
{
    const QByteArray record = recordFixture("names_windows_1252.stu");
    const QString path = dir.path(QStringLiteral("students/Room 5/a.stu"));
    dir.write(QStringLiteral("students/Room 5/a.stu"), record);
    const std::optional<QStringList> lines = ReadRecordLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, QStringList({"*****", QStringLiteral(u"Jos\u00e9"), QStringLiteral(u"M\u00fcller")}));
    ASSERT_TRUE(WriteRecordLines(path, *lines));
    // Comparing bytes rather than lines also covers the encoding and the line ends.
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/a.stu")), record);
    // A missing file gives no value at all, which callers can tell apart from a record without
    // lines.
    EXPECT_FALSE(ReadRecordLines(dir.path(QStringLiteral("students/Room 5/gone.stu"))));
}

// The disk fills up half way through a rewrite: the old record must still be there, whole.
TEST_F(StudentRecordsTest, InterruptedRewriteLeavesTheOldRecordWhole)
{
    const QByteArray record = recordFixture("ann_lee_two_topics.stu");
    dir.write(QStringLiteral("students/Room 5/a.stu"), record);
    // The date in the new text is ten characters long, so the write breaks off right after it,
    // before either name is stored.
    atomicfile::failNextWriteAfterBytesForTesting(10);
    EXPECT_FALSE(WriteRecordLines(dir.path(QStringLiteral("students/Room 5/a.stu")), {"12/15/2026", "Ann", "Lee"}));
    EXPECT_EQ(dir.read(QStringLiteral("students/Room 5/a.stu")), record);
    EXPECT_EQ(students.ListRecords(QStringLiteral("Room 5")), QStringList({"a.stu"})) << "no half file is listed";
}

TEST(StudentRecordHeaderTest, ShortRecordReadsAsIfTheMissingLinesWereEmpty)
{
    const QStringList dateOnly = {"*****"};
    EXPECT_EQ(recordLine(dateOnly, 1), QStringLiteral("*****"));
    EXPECT_EQ(recordLine(dateOnly, 2), QString());
    EXPECT_EQ(recordLine(dateOnly, 3), QString());
    EXPECT_EQ(withFullHeader(dateOnly), QStringList({"*****", "", ""}));
    EXPECT_EQ(withFullHeader({}), QStringList({"", "", ""}));
    const QStringList full = {"d", "Ann", "Lee", "*Nouns", "Plurals", "50%"};
    // Padding stops at three lines, so a record that already has results comes back unchanged.
    EXPECT_EQ(withFullHeader(full), full);
}

}  // namespace
