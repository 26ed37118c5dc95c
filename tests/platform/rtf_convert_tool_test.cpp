// syntavo-tool convert, run as teachers and scripts run it.
#include "platform/rtf_test_support.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QByteArray Lesson = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times New Roman;}}"
                          "\\qc{\\b\\fs32 Nouns}\\par\\pard Caf\\'e9 \\u1046? {\\i slanted}\\par}";

// An exit code of -1 stands for a run that did not end normally, apart from the 0, 1 and 2 the
// tests expect of the tool.
struct Conversion {
    int exitCode = -1;
    QString errors;
};

Conversion convert(const QString& in, const QString& out)
{
    QProcess tool;
    tool.start(QStringLiteral(SYNTAVO_TOOL), {QStringLiteral("convert"), in, out});
    // Gives the tool a minute, then kills it and waits once more, so that the process has ended
    // before its status and messages are read.
    if (!tool.waitForFinished(60000)) {
        tool.kill();
        tool.waitForFinished();
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash or a kill is
    // turned into -1.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

TEST(ConvertToolTest, RtfThroughHtmlKeepsTextAndFormatting)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("lesson.rtf"), Lesson);
    // Each step reads the file the one before it wrote, so a failure ends the test here.
    ASSERT_EQ(convert(dir.path(QStringLiteral("lesson.rtf")), dir.path(QStringLiteral("lesson.html"))).exitCode, 0);
    ASSERT_EQ(convert(dir.path(QStringLiteral("lesson.html")), dir.path(QStringLiteral("back.rtf"))).exitCode, 0);
    const auto document = rtftest::read(dir.read(QStringLiteral("back.rtf")));
    EXPECT_EQ(document->toPlainText(), QStringLiteral(u"Nouns\nCaf\u00e9 \u0416 slanted"));
    EXPECT_EQ(rtftest::formatOf(*document, QStringLiteral("Nouns")).fontWeight(), QFont::Bold);
    EXPECT_EQ(rtftest::formatOf(*document, QStringLiteral("Nouns")).fontPointSize(), 16);
    EXPECT_EQ(rtftest::familyOf(rtftest::formatOf(*document, QStringLiteral("Nouns"))), QStringLiteral("Times New Roman"));
    EXPECT_TRUE(rtftest::formatOf(*document, QStringLiteral("slanted")).fontItalic());
    // Masked, because the alignment may carry vertical flags beside the horizontal one.
    EXPECT_EQ(rtftest::blockFormatOf(*document, QStringLiteral("Nouns")).alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
}

// A plain-text export is read with cat and the desktop's editors: UTF-8 with LF line ends, not
// the Windows-1252 and CR LF of the program's own data files ("Caf? na?ve").
TEST(ConvertToolTest, PlainTextIsWrittenInUtf8WithTheDesktopsLineEnds)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("lesson.rtf"), "{\\rtf1\\ansi Caf\\'e9 na\\'efve\\par two}");
    // The extension in capitals also shows that the output type is chosen without regard to case.
    ASSERT_EQ(convert(dir.path(QStringLiteral("lesson.rtf")), dir.path(QStringLiteral("lesson.TXT"))).exitCode, 0);
    // Compared byte by byte: é is C3 A9 and ï is C3 AF in UTF-8, \par becomes a single LF, and the
    // last line gets one too although the source does not end with \par.
    EXPECT_EQ(dir.read(QStringLiteral("lesson.TXT")), QByteArray("Caf\xc3\xa9 na\xc3\xafve\ntwo\n"));
}

TEST(ConvertToolTest, PrintsToPdf)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("lesson.rtf"), Lesson);
    ASSERT_EQ(convert(dir.path(QStringLiteral("lesson.rtf")), dir.path(QStringLiteral("lesson.pdf"))).exitCode, 0);
    const QByteArray pdf = dir.read(QStringLiteral("lesson.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // Counts page objects by the character after the name, so that the page tree's "/Type /Pages"
    // is not taken for a page.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1)
        << "one page expected";
}

// A null `content` means that the input file is not written at all; an empty but non-null one
// would make an empty file.
struct RefusalCase {
    const char* name;
    QString in;
    QByteArray content;
    QString out;
    int exitCode;
};
void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.name; }

class ConvertToolRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ConvertToolRefusalTest, ExplainsAndWritesNothing)
{
    TempProgramFolder dir;
    if (!GetParam().content.isNull())
        dir.write(GetParam().in, GetParam().content);
    const Conversion result = convert(dir.path(GetParam().in), dir.path(GetParam().out));
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("syntavo-tool convert: "))) << result.errors.toStdString();
    // A refused conversion must not leave an output file that could be taken for a result.
    EXPECT_FALSE(dir.exists(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ConvertToolRefusalTest,
    ::testing::Values(RefusalCase{"NotRtf", QStringLiteral("a.rtf"), "just text", QStringLiteral("a.txt"), 1},
                      RefusalCase{"MissingInput", QStringLiteral("a.rtf"), QByteArray(), QStringLiteral("a.txt"), 1},
                      RefusalCase{"UnknownOutputType", QStringLiteral("a.rtf"), Lesson, QStringLiteral("a.doc"), 2},
                      RefusalCase{"PdfCannotBeRead", QStringLiteral("a.pdf"), "%PDF-1.4", QStringLiteral("a.txt"), 1}),
    ParamName());

}  // namespace
