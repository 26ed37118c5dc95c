// syntavo-tool report, run as a teacher's archiving script runs it.
#include "history/missed_sentences.h"
#include "platform/rtf_reader.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "teacher/class_reports.h"
#include "teacher/record_fixtures.h"

#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Runs syntavo-tool as a child process and judges it from outside, by its exit code, its error
// text and the RTF file it leaves. A good run is read back with rtf::readDocument and compared
// with a document that the report builders compose inside the test. A refused run must leave no
// report file. The fixtures fill a temporary folder in SetUp, before the tool starts, because the
// tool sees nothing but what is on disk.
struct ToolRun {
    // Stands for a run that did not exit by itself; it can match none of the codes 0, 1 and 2 that
    // the tests expect.
    int exitCode = -1;
    QString errors;
};

// Finds the first block whose whole text equals the given line and takes the format of its first
// fragment, so a line of mixed formats is judged by its beginning only. The text must not be
// empty, since an empty block has no fragment.
QTextCharFormat formatOfLine(const QTextDocument& document, const QString& text)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block.begin().fragment().charFormat();
    }
    // An ASSERT cannot be used in a function that returns a value, so a missing line is recorded
    // as a failure and the caller goes on with a default format.
    ADD_FAILURE() << "no line " << text.toStdString();
    return {};
}

ToolRun runReportTool(QStringList args)
{
    args.prepend(QStringLiteral("report"));
    QProcess tool;
    tool.start(QStringLiteral(SYNTAVO_TOOL), args);
    // A tool still running after 60 seconds is killed; the second wait lets QProcess notice the
    // end, so that the status read below is that of the killed process.
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // By last name Ann Lee is student 1 and Bo Moss student 2, although Bo's record file sorts first.
        dir.write(QStringLiteral("data/students/Room 5/b-key.stu"), recordFixture("ann_lee_two_topics.stu"));
        // Three lines make a whole record here: the date of last use, the first name and the last
        // name, with no topics after them. The class report prints the asterisks as the date.
        dir.write(QStringLiteral("data/students/Room 5/a-key.stu"), "*****\r\nBo\r\nMoss\r\n");
    }

    ToolRun report(const QStringList& args) const { return runReportTool(args); }
    QString data() const { return dir.path(QStringLiteral("data")); }
    QString out() const { return dir.path(QStringLiteral("report.rtf")); }
    std::unique_ptr<QTextDocument> written() const
    {
        // A QTextDocument cannot be copied, so it is handed out by pointer.
        auto document = std::make_unique<QTextDocument>();
        EXPECT_TRUE(rtf::readDocument(dir.read(QStringLiteral("report.rtf")), *document));
        return document;
    }

    TempProgramFolder dir;
};

TEST_F(ReportToolTest, WritesTheClassReportTheEditorShows)
{
    // The class is typed as "room 5", but the report is compared with one composed for "Room 5":
    // the tool must use the folder's spelling. The fixed date keeps the text the same on whatever
    // day the test runs.
    ASSERT_EQ(report({"class", data(), "room 5", "--out", out(), "--date", "1/2/2027"}).exitCode, 0);
    QTextDocument composed;
    BuildClassReport(composed, QStringLiteral("Room 5"),
                     readClassRecords(StudentsFolder(ProgramFolder(data())), QStringLiteral("Room 5")),
                     QStringLiteral("1/2/2027"));
    const auto document = written();
    // Plain text carries no formatting, so the weight, underline, italics, font and size are
    // checked on single lines below.
    EXPECT_EQ(document->toPlainText(), composed.toPlainText());
    const QTextCharFormat name = formatOfLine(*document, QStringLiteral("Ann Lee"));
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    EXPECT_TRUE(name.fontUnderline());
    EXPECT_EQ(name.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(formatOfLine(*document, QStringLiteral("Date last accessed: *****")).fontItalic());
    EXPECT_EQ(formatOfLine(*document, QStringLiteral("Class Summary Report for Room 5")).fontPointSize(), 20);
}

TEST_F(ReportToolTest, WritesTheReportOfTheStudentAtTheirPlaceInTheList)
{
    // Place 1 must give Ann, whose file is b-key.stu; counting by file name would give Bo.
    ASSERT_EQ(report({"student", data(), "Room 5", "1", "--out", out(), "--date", "1/2/2027"}).exitCode, 0);
    const auto document = written();
    EXPECT_TRUE(
        document->toPlainText().startsWith(QStringLiteral("Syntavo Report for Ann Lee\n\nReport Date: 1/2/2027\n")));
    const QTextCharFormat lastUsed =
        formatOfLine(*document, QStringLiteral("(Student last used Syntavo on 10/2/2006)"));
    EXPECT_TRUE(lastUsed.fontItalic());
    EXPECT_EQ(lastUsed.fontWeight(), QFont::Bold);
}

struct Refusal {
    std::string name;
    QStringList args; // "DATA" and "OUT" stand for the folders of the test
    // 2 is for a command line of the wrong form, 1 for a well-formed one that names a class,
    // student or topic that is not there.
    int exitCode;
    // Only a part of the error text, looked for anywhere in what the tool prints.
    QString error;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from ReportToolTest.
class ReportToolRefusalTest : public ReportToolTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ReportToolRefusalTest, SaysWhatIsWrongAndWritesNothing)
{
    QStringList args = GetParam().args;
    // The cases are built before any temporary folder exists, so the paths are put in here. The
    // match is case-sensitive, which leaves the --out option alone, but it also works inside
    // longer arguments, so no other argument of a case may contain these words.
    args.replaceInStrings(QStringLiteral("DATA"), data());
    args.replaceInStrings(QStringLiteral("OUT"), out());
    const ToolRun run = report(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.errors.contains(GetParam().error)) << run.errors.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("report.rtf")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportToolRefusalTest,
    ::testing::Values(
        Refusal{"NoOut", {"class", "DATA", "Room 5"}, 2, "--out REPORT.rtf is required"},
        Refusal{"UnknownKind", {"teacher", "DATA", "Room 5", "--out", "OUT"}, 2, "usage:"},
        Refusal{"NoSuchClass", {"class", "DATA", "Room 6", "--out", "OUT"}, 1, "there is no class \"Room 6\""},
        Refusal{"IndexZero", {"student", "DATA", "Room 5", "0", "--out", "OUT"}, 1, "from 1 to 2"},
        Refusal{"IndexPastTheEnd", {"student", "DATA", "Room 5", "3", "--out", "OUT"}, 1, "from 1 to 2"},
        Refusal{"IndexNotANumber", {"student", "DATA", "Room 5", "Ann", "--out", "OUT"}, 1, "from 1 to 2"},
        Refusal{"MissedWithoutATopic", {"missed", "DATA", "Room 5", "--out", "OUT"}, 2, "usage:"},
        Refusal{"MissedInNoSuchClass", {"missed", "DATA", "Room 6", "Nouns", "--out", "OUT"}, 1,
                "there is no class \"Room 6\""},
        Refusal{"MissedInNoSuchTopic", {"missed", "DATA", "Room 5", "Nowns", "--out", "OUT"}, 1,
                "there is no topic \"Nowns\""}),
    ParamName());

// The Missed Sentences report of tests/fixtures/class_histories, in the quest fixture's topic.
class MissedReportToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        dir.copyFixture(QStringLiteral("class_histories"));
    }
    TempProgramFolder dir;
};

TEST_F(MissedReportToolTest, WritesTheReportTheEditorShowsForTheTopicAsTheCatalogueSpellsIt)
{
    // Class and topic are both typed in another letter case than the expected texts below use.
    const ToolRun run = runReportTool({"missed", dir.root(), "room 5", "ADVENTURE verbs", "--out",
                                       dir.path(QStringLiteral("missed.rtf")), "--date", "10/9/2026"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QTextDocument composed;
    const QString topic = QStringLiteral("Adventure Verbs");
    // The missed sentences come from the histories, so the records must be read together with
    // them.
    const ClassRecords records =
        readClassRecords(StudentsFolder(dir.folder()), QStringLiteral("Room 5"), ClassHistories::Read);
    BuildMissedSentencesReport(composed, QStringLiteral("Room 5"), topic,
                               summariseMissedSentences(dir.folder(), topic, records), QStringLiteral("10/9/2026"));
    QTextDocument written;
    ASSERT_TRUE(rtf::readDocument(dir.read(QStringLiteral("missed.rtf")), written));
    EXPECT_EQ(written.toPlainText(), composed.toPlainText());
    EXPECT_TRUE(written.toPlainText().contains(QStringLiteral("Topic: Adventure Verbs\n")));
    // A sentence known from the fixture, so that two reports that are equal but empty cannot pass.
    EXPECT_TRUE(written.toPlainText().contains(QStringLiteral("1. Cats nap.\n")));
    const QTextCharFormat lesson = formatOfLine(written, QStringLiteral("Lesson One"));
    EXPECT_EQ(lesson.fontWeight(), QFont::Bold);
    EXPECT_TRUE(lesson.fontUnderline());
}

} // namespace
