// The progress chart reached from student management: choosing the class, the window over the
// screen, Print, Save As PDF/PNG, Close back to student management.
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/class_chooser_answer.h"
#include "teacher/choose_class_form.h"
#include "teacher/progress_chart_form.h"
#include "teacher/stu_manage_form.h"

#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Sets up two small classes and gives the tests their common path: openManagement() shows the
// screen, then chartFor() presses the button, answers the chooser and hands back the chart.
class ProgressChartFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        dir.writeSettings();
        dir.write(QStringLiteral("directory.dat"), "Nouns\r\n");
        // The lesson file can stay empty, as these tests need the lesson to exist but nothing from
        // inside it.
        dir.write(QStringLiteral("Nouns/Proper.que"), "");
        // Date, first name and last name, then a topic, a lesson and its result. The "85%" here is
        // the single cell of 85 that the first test expects.
        dir.write(QStringLiteral("students/Room 5/a.stu"), "1/2/2020\r\nAnn\r\nLee\r\n*Nouns\r\nProper\r\n85%\r\n");
        // A second class, so that the chart has to follow the choice made: one that took in both
        // classes would show two rows.
        dir.write(QStringLiteral("students/Art/b.stu"), "*****\r\nBo\r\nKim\r\n");
    }

    // The wait is checked with EXPECT because the ASSERT macros can only be used in functions that
    // return void.
    StuManageForm* openManagement()
    {
        StuManageForm* form = showStuManageForm(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    // Clicks "Progress Chart" and chooses the class in the class chooser (nothing cancels); the chart
    // window, if one opened.
    ProgressChartForm* chartFor(StuManageForm* management, const std::optional<QString>& chosen)
    {
        // The click has to come first, since it opens the chooser that the next call answers.
        QTest::mouseClick(child<QPushButton>(management, QStringLiteral("Command1_7")), Qt::LeftButton);
        answerClassChooser(chosen);
        // Null when no chart opened, because qobject_cast passes a null pointer through; callers
        // that expect a chart assert on it before use.
        return qobject_cast<ProgressChartForm*>(window(QStringLiteral("ProgressChartForm")));
    }
};

TEST_F(ProgressChartFormTest, OpensAfterExportResultsForTheClassChosenAndClosesBackToManagement)
{
    StuManageForm* management = openManagement();
    auto* chartButton = child<QPushButton>(management, QStringLiteral("Command1_7"));
    auto* exportButton = child<QPushButton>(management, QStringLiteral("Command1_6"));
    ASSERT_NE(chartButton, nullptr);
    EXPECT_EQ(chartButton->text(), QStringLiteral("Progress Chart"));
    EXPECT_EQ(chartButton->parentWidget(), management->reportFrame());
    EXPECT_GT(chartButton->y(), exportButton->y());
    // No mapping is needed: the frame is the button's parent, so its geometry is already in the
    // frame's coordinates.
    EXPECT_TRUE(management->reportFrame()->rect().contains(chartButton->geometry()));

    ProgressChartForm* chart = chartFor(management, QStringLiteral("Room 5"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(platform.inputPrompts.isEmpty()) << "the class is chosen from the list, not typed";
    EXPECT_TRUE(windows(QStringLiteral("ChooseClassForm")).isEmpty());
    EXPECT_EQ(chart->grid().className, QStringLiteral("Room 5"));
    EXPECT_EQ(chart->grid().date, platform.today);
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Progress Chart - Room 5"));
    ASSERT_EQ(chart->grid().rows.size(), 1);
    EXPECT_EQ(chart->grid().rows[0].cells, QList<ChartCell>({85}));
    EXPECT_TRUE(platform.messages.empty());

    // Close destroys the window, after which the raw pointer dangles. The guarded pointer turns
    // null instead, and the test waits for that because the deletion may come after the click
    // returns.
    const QPointer<ProgressChartForm> watched(chart);
    QTest::mouseClick(child<QPushButton>(chart, QStringLiteral("CloseButton")), Qt::LeftButton);
    QTRY_VERIFY(watched.isNull());
    EXPECT_TRUE(management->isVisible());
}

TEST_F(ProgressChartFormTest, NoChartWhenTheChooserIsCancelled)
{
    StuManageForm* management = openManagement();
    EXPECT_EQ(chartFor(management, std::nullopt), nullptr);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(management->isVisible());
}

struct SaveCase {
    std::string name;
    QString typed;     // the save dialog's answer, in the folder
    // Differs from the typed name when the program adds an extension.
    QString written;   // the file expected
    // Comparing the first bytes proves the kind of the content, which the file name alone would
    // not.
    const char* magic; // how it begins
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base and make the class ambiguous.
class ProgressChartSaveTest : public ProgressChartFormTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ProgressChartSaveTest, SavesThroughTheSaveDialog)
{
    ProgressChartForm* chart = chartFor(openManagement(), QStringLiteral("Room 5"));
    ASSERT_NE(chart, nullptr);
    // The scripted answer must be waiting before the click, as the save dialog is asked for while
    // the click is handled.
    platform.nextFileNames.push_back(dir.path(GetParam().typed));
    QTest::mouseClick(child<QPushButton>(chart, QStringLiteral("SaveButton")), Qt::LeftButton);
    ASSERT_FALSE(platform.fileDialogs.empty());
    EXPECT_EQ(platform.fileDialogs.back().filter, ChartSaveFilter);
    EXPECT_TRUE(dir.read(GetParam().written).startsWith(GetParam().magic));
    EXPECT_TRUE(platform.messages.empty());
}

// A name without an extension gets ".pdf". The extension is recognised in either case and kept as
// typed, so "c.PDF" stays "c.PDF". An unknown one is not replaced but added to: "c.svg" becomes
// "c.svg.pdf" and holds a PDF.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgressChartSaveTest,
    ::testing::Values(SaveCase{"pdf_added", QStringLiteral("chart"), QStringLiteral("chart.pdf"), "%PDF"},
                      SaveCase{"pdf", QStringLiteral("c.PDF"), QStringLiteral("c.PDF"), "%PDF"},
                      SaveCase{"png", QStringLiteral("c.png"), QStringLiteral("c.png"), "\x89PNG"},
                      SaveCase{"other_kind_becomes_pdf", QStringLiteral("c.svg"), QStringLiteral("c.svg.pdf"), "%PDF"}),
    ParamName());

TEST_F(ProgressChartFormTest, SaveAsksBeforeReplacingAFile)
{
    dir.write(QStringLiteral("chart.pdf"), "the teacher's own file");
    ProgressChartForm* chart = chartFor(openManagement(), QStringLiteral("Room 5"));
    ASSERT_NE(chart, nullptr);
    // No has to come before Yes. Refusing must leave the teacher's text in place, and once Yes has
    // written a PDF over it, a later No could no longer be told from a replacement.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        // Typed without the extension, so the question has to be about the final name, chart.pdf,
        // and not about "chart", which does not exist.
        platform.nextFileNames.push_back(dir.path(QStringLiteral("chart")));
        platform.nextAnswers.push_back(answer);
        QTest::mouseClick(child<QPushButton>(chart, QStringLiteral("SaveButton")), Qt::LeftButton);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages.back().buttons, MessageButtons::YesNoDefaultNo);
        EXPECT_EQ(dir.read(QStringLiteral("chart.pdf")).startsWith("%PDF"), answer == MessageAnswer::Yes);
    }
}

TEST_F(ProgressChartFormTest, PrintsThroughThePrinterDialog)
{
    ProgressChartForm* chart = chartFor(openManagement(), QStringLiteral("Room 5"));
    ASSERT_NE(chart, nullptr);
    // The answer names a file to print into, so the test needs no printer and can look at the
    // output.
    platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{dir.path(QStringLiteral("printed.pdf"))});
    QTest::mouseClick(child<QPushButton>(chart, QStringLiteral("PrintButton")), Qt::LeftButton);
    ASSERT_EQ(platform.printerDialogs.size(), 1u);
    EXPECT_FALSE(platform.printerDialogs[0].offerSelection);
    EXPECT_TRUE(dir.read(QStringLiteral("printed.pdf")).startsWith("%PDF"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, ChartPrintedText);

    // Cancelling the printer dialog prints nothing and says nothing.
    platform.nextPrinters.push_back(std::nullopt);
    // The message list keeps the one from the first printing, so a count that is still one shows
    // that the cancelled attempt added nothing.
    QTest::mouseClick(child<QPushButton>(chart, QStringLiteral("PrintButton")), Qt::LeftButton);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// A large class: the window stays within the screen and the chart scrolls.
TEST_F(ProgressChartFormTest, ALargeClassScrollsWithinTheScreen)
{
    QByteArray results;
    for (int lesson = 0; lesson < 60; ++lesson) {
        dir.write(QStringLiteral("Nouns/Lesson %1.que").arg(lesson, 2, 10, QLatin1Char('0')), "");
        // The name is padded to two digits to match the file written above, while the result is
        // not: lesson 7 gives "Lesson 07" and "7%". The percent sign after %2 has no digit behind
        // it, so arg() leaves it alone.
        results += QStringLiteral("Lesson %1\r\n%2%\r\n").arg(lesson, 2, 10, QLatin1Char('0')).arg(lesson).toUtf8();
    }
    for (int student = 0; student < 40; ++student) {
        // Forty records, s00 to s39, each with a result for all sixty lessons, make the chart too
        // big in both directions.
        dir.write(QStringLiteral("students/Big/s%1.stu").arg(student, 2, 10, QLatin1Char('0')),
                  "d\r\nKid\r\n" + QByteArray::number(student) + "\r\n*Nouns\r\n" + results);
    }
    ProgressChartForm* chart = chartFor(openManagement(), QStringLiteral("Big"));
    ASSERT_NE(chart, nullptr);
    // Wait for the window to be shown, so that its size and the scroll ranges checked below come
    // from a finished layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
    EXPECT_LE(chart->width(), 1024);
    EXPECT_LE(chart->height(), 768);
    auto* area = child<QScrollArea>(chart, QStringLiteral("ChartArea"));
    // A maximum above zero means that the chart is larger than the visible area in that direction.
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The folder holds 61 lessons, counting Proper from SetUp. Nobody in this class has a result
    // for that one, and it gets no column.
    EXPECT_EQ(chart->grid().columns.size(), 60);
}

} // namespace
