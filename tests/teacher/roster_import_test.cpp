// Importing a class list: each row checked as a typed student, nothing written before the teacher
// agrees, and the rows added as typed students are.
#include "teacher/roster_import.h"

#include "platform/file_lock.h"
#include "support/temp_program_folder.h"
#include "teacher/record_key.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Tests the import of a class list without its window, in its two steps. parseClassList and
// checkClassList only read, and give a ClassImport that importQuestion puts into words;
// addClassList then writes the records. The class can change on disk between the steps, so adding
// checks each password again and returns the rows it had to refuse, which importReport explains.
// Each test starts with an empty class folder.
const QString ImportRoom = QStringLiteral("Room 5");

class RosterImportTest : public ::testing::Test {
protected:
    TempProgramFolder dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    StudentsFolder students{dir.folder()};

    void SetUp() override { QDir().mkpath(dir.path(QStringLiteral("students/Room 5"))); }
    void addRecord(const QString& password, const QByteArray& bytes) const
    {
        // Stored under a key made from the password, like the record of a student who chose it, so
        // the import finds the password in use.
        dir.write(QStringLiteral("students/Room 5/") + MakeRecordKey(password) + RecordExtension, bytes);
    }
    QStringList files() const { return students.ListRecords(ImportRoom); }
    ClassImport check(const QString& text) const
    {
        return checkClassList(students, ImportRoom, QStringLiteral("room5.csv"), parseClassList(text));
    }
    // The names of the records that the password opens.
    QStringList opening(const QString& password) const
    {
        // Gives the whole text of each record that the password opens. A password given twice
        // would show as two entries, so one comparison checks both the number of records and their
        // content.
        QStringList names;
        for (const QString& file : files()) {
            if (KeyMatches(recordKeyOf(file), password))
                names << QString::fromLatin1(dir.read(QStringLiteral("students/Room 5/") + file));
        }
        return names;
    }
};

// The rows checked as the roster editor checks a typed student: every field filled in, a password
// that nobody in the class uses, nor a row before it in the file (letter case ignored, as at sign-in).
const QString ClassListWithProblems = QStringLiteral("First Name,Last Name,Password\r\n"
                                                "Cy,Lo,moon\r\n"
                                                ",Mo,star\r\n"
                                                "Dee,Mo,\r\n"
                                                "Eve,Ng,TIGER7\r\n"
                                                "Fay,Wu,MOON\r\n"
                                                "Gus,Ox,sun\r\n");

TEST_F(RosterImportTest, RefusedRowsGiveTheirLineAndTheRosterEditorsReason)
{
    addRecord(QStringLiteral("Tiger7"), "*****\r\nAnn\r\nLee\r\n");
    const QStringList before = files();
    const ClassImport import = check(ClassListWithProblems);

    QList<std::pair<qsizetype, QString>> refused;
    // Brought down to line and reason, so that one comparison covers the rows, their order and
    // their number.
    for (const RefusedRow& row : refusedRows(import))
        refused.append({row.row.line, row.reason});
    const QList<std::pair<qsizetype, QString>> expected{
        {3, FillInAllText},
        {4, FillInAllText},
        {5, QStringLiteral("Error: Another student (Ann Lee) is already using this password")},
        {6, QStringLiteral("Error: Another student (Cy Lo) is already using this password")},
    };
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(import.addable(), 2);
    EXPECT_EQ(files(), before) << "nothing is written before the teacher agrees";

    EXPECT_EQ(importQuestion(import),
              QStringLiteral("From \"room5.csv\", 2 students can be added: Cy Lo, Gus Ox.\n\n"
                             "4 lines cannot be added:\n"
                             "Line 3 (Mo): You must fill in all information!\n"
                             "Line 4 (Dee Mo): You must fill in all information!\n"
                             "Line 5 (Eve Ng): Error: Another student (Ann Lee) is already using this password\n"
                             "Line 6 (Fay Wu): Error: Another student (Cy Lo) is already using this password\n\n"
                             "Do you want to add the other 2 students?"));
}

TEST_F(RosterImportTest, AddedRowsGetRecordsAsATypedStudentDoes)
{
    addRecord(QStringLiteral("Tiger7"), "*****\r\nAnn\r\nLee\r\n");
    const ClassImport import = check(ClassListWithProblems);
    // Empty although four rows were refused: the result holds only rows that passed the check and
    // failed while being added.
    EXPECT_TRUE(addClassList(students, ImportRoom, import).isEmpty());
    // Ann's record from before, and those of Cy and Gus.
    EXPECT_EQ(files().size(), 3);
    EXPECT_EQ(opening(QStringLiteral("MOON")), QStringList({"*****\r\nCy\r\nLo\r\n"}));
    EXPECT_EQ(opening(QStringLiteral("sun")), QStringList({"*****\r\nGus\r\nOx\r\n"}));
    EXPECT_EQ(opening(QStringLiteral("tiger7")), QStringList({"*****\r\nAnn\r\nLee\r\n"}));
    for (const QString& file : files())
        EXPECT_TRUE(isHashedKey(recordKeyOf(file))) << file.toStdString();
}

// Between the question and the teacher's Yes, another computer gives "sun" to Hal Po: Gus is
// refused then, and told; Cy is added all the same.
TEST_F(RosterImportTest, APasswordGivenOnAnotherComputerMeanwhileIsRefusedWhenAdding)
{
    const ClassImport import = check(QStringLiteral("Cy,Lo,moon\nGus,Ox,sun\n"));
    ASSERT_EQ(import.addable(), 2);
    // Written after the check, so the import still counts Gus as addable; the capitals show that
    // letter case is ignored in the second check too.
    addRecord(QStringLiteral("SUN"), "*****\r\nHal\r\nPo\r\n");

    const QList<RefusedRow> notAdded = addClassList(students, ImportRoom, import);
    ASSERT_EQ(notAdded.size(), 1);
    EXPECT_EQ(notAdded[0].row.line, 2);
    EXPECT_EQ(notAdded[0].reason, QStringLiteral("Error: Another student (Hal Po) is already using this password"));
    // Hal's record must be neither replaced nor joined by a second one with the same password.
    EXPECT_EQ(opening(QStringLiteral("sun")), QStringList({"*****\r\nHal\r\nPo\r\n"}));
    EXPECT_EQ(opening(QStringLiteral("moon")), QStringList({"*****\r\nCy\r\nLo\r\n"}));
    // Two addable rows less one refused leave one, so the report uses the singular.
    EXPECT_EQ(importReport(import, notAdded),
              QStringLiteral("1 student was added. 1 line could not be added after all:\n"
                             "Line 2 (Gus Ox): Error: Another student (Hal Po) is already using this password"));
}

TEST_F(RosterImportTest, ALockThatStaysBusyAddsNobodyAndIsToldOnce)
{
    const ClassImport import = check(QStringLiteral("Cy,Lo,moon\nGus,Ox,sun\n"));
    // Shortens the wait for a busy lock, which the test has to sit through in full.
    filelock::setWaitForTesting(std::chrono::milliseconds(50));
    QList<RefusedRow> notAdded;
    {
        // Holds the class's lock file as another computer would, until the end of this block.
        const filelock::FileLock otherComputer(dir.path(QStringLiteral("students/Room 5/") + ClassLockFileName));
        ASSERT_TRUE(otherComputer.held());
        notAdded = addClassList(students, ImportRoom, import);
    }
    // The wait applies to the whole test program, so it is set back for the tests that follow.
    filelock::setWaitForTesting(std::nullopt);
    EXPECT_EQ(notAdded.size(), 2);
    EXPECT_TRUE(files().isEmpty());
    // Both rows come back for the same reason, which is told once instead of line by line.
    EXPECT_EQ(importReport(import, notAdded), RecordsBusyText);
}

TEST_F(RosterImportTest, NoRowThatCanBeAddedIsSaidWithoutAQuestion)
{
    // Two fields only, so the password is missing; with no row to add, the text ends without
    // asking anything.
    const ClassImport import = check(QStringLiteral("Ann;Lee\n"));
    EXPECT_EQ(import.addable(), 0);
    EXPECT_EQ(importQuestion(import),
              QStringLiteral("None of the students in \"room5.csv\" can be added:\n"
                             "Line 1 (Ann Lee): You must fill in all information!"));
}

}  // namespace
