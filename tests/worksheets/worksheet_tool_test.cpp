// syntavo-tool worksheet, run as a teacher's script runs it: the RTF it writes holds the documents
// the editor shows, read back by our reader and opened by LibreOffice Writer.
#include "lessons/lesson.h"
#include "platform/rtf_reader.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"
#include "worksheets/document_description.h"
#include "worksheets/worksheet_generation.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using worksheettest::describeParagraphs;
using worksheettest::paragraphTexts;

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Runs the tool in `folder`, so that relative output names land there.
ToolRun runTool(const QString& folder, const QStringList& args)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(QStringLiteral(SYNTAVO_TOOL), QStringList{QStringLiteral("worksheet")} + args);
    if (!tool.waitForFinished(60000)) {
        // The second wait lets the killed process end before its status and output are read and
        // the QProcess is destroyed.
        tool.kill();
        tool.waitForFinished();
    }
    // A crash or a kill leaves no exit code of the tool's own, so it is reported as -1, which
    // matches none of the codes the tests expect.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()), QString::fromUtf8(tool.readAllStandardError())};
}

class WorksheetToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("directory.dat"), "Nouns\r\nCommas\r\n");
        // Each line here goes with the line at the same place in the .ans file, and together they
        // cover the '*', '#' and '+' forms. The byte \xe9 is the accented e in Latin-1; the '*'
        // after it is no hex digit and so ends the escape.
        dir.write(QStringLiteral("Nouns/Finding Nouns.que"),
                  "The*dog*barked@.\r\nYes@ @I*will@.\r\nThe*caf\xe9*opened@.\r\nThe*cat*slept@.\r\n");
        dir.write(QStringLiteral("Nouns/Finding Nouns.ans"),
                  "*N A N V .\r\n*, I , P V .\r\n#021[noun][verb][adjective]\r\n+2[fragment][sentence]\r\n");
        // The first line has to match the DirectionsText that generate() sets by hand, since the
        // two results are compared.
        dir.write(QStringLiteral("Nouns/Nouns.dir"), "Find 100% of the nouns.\r\n\r\nreview\r\n\r\nquest\r\n");
        // Series has no .ans file, and the UnreadableLesson case expects the error to name it.
        dir.write(QStringLiteral("Commas/Series.que"), "Red@,*white\r\n");
    }

    // The documents the editor shows for the lesson, generated in this process.
    void generate(QTextDocument& sheet, QTextDocument& key) const
    {
        // The names are spelled here as the files spell them, while writeBoth() passes them in
        // lower case. Equal documents therefore also show that the tool finds the proper spelling.
        ProgramState state;
        state.TopicName = QStringLiteral("Nouns");
        state.LessonName = QStringLiteral("Finding Nouns");
        state.DirectionsText = QStringLiteral("Find 100% of the nouns.");
        GenerateWorksheet(state, LoadLesson(dir.folder(), state.TopicName, state.LessonName).lesson, sheet, key);
    }

    ToolRun writeBoth()
    {
        // Topic and lesson named in other letter case, as a teacher may type them.
        return runTool(dir.root(), {dir.root(), QStringLiteral("nouns"), QStringLiteral("finding nouns"), QStringLiteral("--out"),
                        dir.path(QStringLiteral("sheet.rtf")), QStringLiteral("--key"), dir.path(QStringLiteral("key.rtf"))});
    }

    TempProgramFolder dir;
};

TEST_F(WorksheetToolTest, WritesTheEditorsDocumentsWithEveryRunAndFormat)
{
    const ToolRun run = writeBoth();
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QTextDocument sheet;
    QTextDocument key;
    generate(sheet, key);
    QTextDocument sheetRead;
    QTextDocument keyRead;
    ASSERT_TRUE(rtf::readDocument(dir.read(QStringLiteral("sheet.rtf")), sheetRead));
    ASSERT_TRUE(rtf::readDocument(dir.read(QStringLiteral("key.rtf")), keyRead));
    EXPECT_EQ(describeParagraphs(sheetRead), describeParagraphs(sheet));
    EXPECT_EQ(describeParagraphs(keyRead), describeParagraphs(key));
    // This check does not rest on the generated documents, which could lose the accent in the same
    // way and still compare equal. Item 3 has the answer line "#021...", so token 2 stands in
    // parentheses, and its '@' prints as a space before the full stop.
    EXPECT_TRUE(paragraphTexts(sheetRead).contains(QStringLiteral(u" 3)   The (caf\u00e9) opened .")));
}

struct ToolErrorCase {
    std::string name;
    QStringList args;  // after the data folder
    // 1 when the topic, the lesson or its files cannot be used, 2 when the command line is
    // incomplete.
    int exitCode;
    QString message;
};

// WithParamInterface adds the parameter to the existing fixture, so SetUp() and `dir` are
// inherited and the error cases run against the same lessons.
class WorksheetToolErrorTest : public WorksheetToolTest, public ::testing::WithParamInterface<ToolErrorCase> {};

TEST_P(WorksheetToolErrorTest, NamesTheProblemAndWritesNothing)
{
    QStringList args = GetParam().args;
    args.prepend(dir.root());
    const ToolRun run = runTool(dir.root(), args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.errors.contains(GetParam().message)) << run.errors.toStdString();
    // The cases give out.rtf as a relative name, which lands in the root because runTool() makes
    // that the working directory.
    EXPECT_FALSE(dir.exists(QStringLiteral("out.rtf")));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WorksheetToolErrorTest,
    ::testing::Values(
        ToolErrorCase{"UnknownTopic", {"Verbs", "Finding Nouns", "--out", "out.rtf"}, 1, "there is no topic \"Verbs\""},
        ToolErrorCase{"UnknownLesson", {"Nouns", "Plurals", "--out", "out.rtf"}, 1, "has no lesson \"Plurals\""},
        ToolErrorCase{"UnreadableLesson", {"Commas", "Series", "--out", "out.rtf"}, 1, "Series.ans"},
        ToolErrorCase{"NoOutput", {"Nouns", "Finding Nouns"}, 2, "--out SHEET.rtf is required"},
        ToolErrorCase{"OutputWithoutValue", {"Nouns", "Finding Nouns", "--out"}, 2, "--out needs a value"}),
    ParamName());

// LibreOffice Writer, run headless with a private profile, converts both files to plain text.
TEST_F(WorksheetToolTest, LibreOfficeReadsTheSameTextAsTheEditorShows)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A missing Writer fails the test instead of skipping it, so this check cannot drop out
    // unnoticed.
    if (soffice.isEmpty()) {
        GTEST_FAIL() << "LibreOffice Writer (soffice) is not installed; scripts/install-deps.sh test installs it.";
    }
    ASSERT_EQ(writeBoth().exitCode, 0);
    QProcess process;
    // With both channels in one stream, the failure message of the sheet comparison shows Writer's
    // errors as well as its output.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // UserInstallation takes a file URL, not a plain path. With its own profile the run is not
    // handed over to a LibreOffice that is already open.
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.path(QStringLiteral("profile"))).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                            QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                            dir.path(QStringLiteral("text")), dir.path(QStringLiteral("sheet.rtf")),
                            dir.path(QStringLiteral("key.rtf"))});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        FAIL() << "soffice did not finish in time";
    }
    // Drops a leading byte order mark and evens out the line ends, so that only the text is
    // compared. "a\r\nb\r\n" becomes a, b and an empty last entry, which the empty QString added
    // to the expected lists matches.
    const auto textOf = [&](const char* name) {
        QString text = QString::fromUtf8(dir.read(QStringLiteral("text/") + QLatin1String(name)));
        if (text.startsWith(QChar(0xfeff)))
            text.remove(0, 1);
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    };
    QTextDocument sheet;
    QTextDocument key;
    generate(sheet, key);
    // Writer ends the text with a line feed after the last paragraph.
    EXPECT_EQ(textOf("sheet.txt"), paragraphTexts(sheet) << QString()) << process.readAll().toStdString();
    EXPECT_EQ(textOf("key.txt"), paragraphTexts(key) << QString());
}

}  // namespace
