// The class report, the individual report, the progress chart and the results export of one small
// class, each against the output these readers gave before the class reader also read histories:
// reading the histories beside the records must not change what any of them shows.
#include "support/temp_program_folder.h"
#include "teacher/class_reports.h"
#include "teacher/described_document.h"
#include "teacher/progress_grid.h"
#include "teacher/results_csv.h"

#include <QFile>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace report_outputs_test {

const QString Room = QStringLiteral("Room 5");
const QString Today = QStringLiteral("10/9/2026");

QByteArray expected(const char* name)
{
    QFile file(QStringLiteral(SYNTAVO_FIXTURES "/report_outputs/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QString cellText(const ChartCell& cell) { return cell ? QString::number(*cell) : QStringLiteral("-"); }

// The grid the chart draws: its columns, each row's cells and average, the class's averages.
QStringList describedGrid(const ProgressGrid& grid)
{
    QStringList lines{grid.className + QStringLiteral(" | ") + grid.date};
    for (const ChartColumn& column : grid.columns)
        lines << QStringLiteral("column ") + column.topic + QStringLiteral(" / ") + column.lesson;
    for (const ChartRow& row : grid.rows) {
        QStringList cells;
        for (const ChartCell& cell : row.cells)
            cells << cellText(cell);
        lines << row.name + QStringLiteral(": ") + cells.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                     cellText(row.average);
    }
    QStringList averages;
    for (const ChartCell& cell : grid.lessonAverages)
        averages << cellText(cell);
    lines << QStringLiteral("averages: ") + averages.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
                 cellText(grid.classAverage);
    lines << QStringLiteral("left out: %1").arg(grid.unreadable);
    return lines;
}

QString lines(const QStringList& described) { return described.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

class ReportOutputsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        dir.copyFixture(QStringLiteral("class_histories"));
    }

    TempProgramFolder dir;
    StudentsFolder students{dir.folder()};
};

TEST_F(ReportOutputsTest, EveryReaderOfTheClassShowsWhatItShowedBefore)
{
    const ClassRecords records = readClassRecords(students, Room);
    ASSERT_EQ(records.unreadable(), 0);

    QTextDocument classReport;
    BuildClassReport(classReport, Room, records, Today);
    EXPECT_EQ(lines(described(classReport)), QString::fromUtf8(expected("class_report.txt")));

    const std::optional<QStringList> ann = ReadRecordLines(students.recordPath(Room, QStringLiteral("a1.stu")));
    ASSERT_TRUE(ann);
    QTextDocument studentReport;
    BuildStudentReport(studentReport, QStringLiteral("Ann Lee"), *ann, Today);
    EXPECT_EQ(lines(described(studentReport)), QString::fromUtf8(expected("student_report.txt")));

    EXPECT_EQ(lines(describedGrid(loadProgressGrid(dir.folder(), Room, Today))),
              QString::fromUtf8(expected("progress_grid.txt")));

    EXPECT_EQ(exportResults(students, {Room}).csv, expected("results.csv"));
}

}  // namespace report_outputs_test
