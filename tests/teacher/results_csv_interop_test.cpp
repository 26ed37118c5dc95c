// The exported results file as LibreOffice Calc reads it: converted headless to tab-separated text,
// it holds the same rows, accents and line breaks intact, formulas as text, percentages as numbers.
#include "teacher/results_csv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(ResultsCsvInterop, CalcReadsTheSameRows)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A missing LibreOffice fails the test instead of skipping it, so the check can't drop out
    // unnoticed.
    ASSERT_FALSE(soffice.isEmpty()) << "scripts/install-deps.sh test installs libreoffice-calc-nogui";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Each row carries something that a spreadsheet could misread: a comma with quotes, a formula,
    // a line break inside a name, accents, and names that begin with @ or a minus sign.
    const QList<ResultRow> rows{
        {QStringLiteral("Room 5"), QStringLiteral("Zoë, \"Z\""), QStringLiteral("=1+1"), {}, {}, {}, {}},
        {QStringLiteral("Room 5"),
         QStringLiteral("Ann\r\nMarie"),
         QStringLiteral("Lée"),
         {},
         QStringLiteral("Nouns"),
         QStringLiteral("Proper nouns"),
         QStringLiteral("85%")},
        {QStringLiteral("Art"),
         QStringLiteral("@Bo"),
         QStringLiteral("-Kim"),
         {},
         QStringLiteral("Commas"),
         QStringLiteral("In a series"),
         QStringLiteral("100%")}};
    QFile csv(work.filePath(QStringLiteral("results.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(resultsCsv(rows));
    // Closing flushes the data, so the other process finds the complete file.
    csv.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A profile inside the temporary folder keeps the run apart from the user's own settings and
    // from an office instance that is already open. The filter numbers are character codes and an
    // encoding: the input is split at commas (44), the output at tabs (9), both with double quotes
    // (34) and UTF-8 (76).
    process.start(soffice, {QStringLiteral("-env:UserInstallation=") +
                                QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--norestore"),
                            QStringLiteral("--infilter=CSV:44,34,76,1"), QStringLiteral("--convert-to"),
                            QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76,1"), QStringLiteral("--outdir"),
                            work.filePath(QStringLiteral("out")), csv.fileName()});
    ASSERT_TRUE(process.waitForFinished(120000)) << "soffice did not finish in time";
    QFile converted(work.filePath(QStringLiteral("out/results.csv")));
    // Success is judged by the converted file rather than by the exit code. If it is missing, the
    // merged output of the process explains why.
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly)) << process.readAll().toStdString();
    const QString text = QString::fromUtf8(converted.readAll());

    // Calc quotes its text cells and leaves numbers bare; a formula would show its value, not its text.
    const QString expected = QStringLiteral(
        "\"Class\"\t\"First Name\"\t\"Last Name\"\t\"Last Sign-In\"\t\"Topic\"\t\"Lesson\"\t\"Percentage\"\n"
        "\"Room 5\"\t\"Zoë, \"\"Z\"\"\"\t\"'=1+1\"\t\t\t\t\n"
        "\"Room 5\"\t\"Ann\nMarie\"\t\"Lée\"\t\t\"Nouns\"\t\"Proper nouns\"\t85\n"
        "\"Art\"\t\"'@Bo\"\t\"'-Kim\"\t\t\"Commas\"\t\"In a series\"\t100\n");
    EXPECT_EQ(text, expected);
}

} // namespace
