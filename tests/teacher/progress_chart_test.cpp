// The progress chart as files: the SVG read back for its numbers and the colours of their cells, the
// PDF's text and page through poppler, a class of 40 x 80 on one landscape page, and syntavo-tool chart.
#include "support/printers.h"
#include "support/temp_program_folder.h"
#include "teacher/progress_chart.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <map>

namespace {

// The band colours are spelled in lower case because readSvg lowers the fills it collects and
// QColor::name() gives lower-case hex, so the tests can compare plain strings.
const QString Orange = QStringLiteral("#fc8d59");
const QString Yellow = QStringLiteral("#ffffbf");
const QString Blue = QStringLiteral("#91bfdb");

// Ann has a result in each band, Bo one, Cy none.
ProgressGrid fixtureGrid()
{
    // The averages below are written in by hand, so the drawing is tested apart from the
    // arithmetic. They still agree with the cells: Ann's 200 / 3 gives 67, Proper's 145 / 2 gives
    // 73, the class's 300 / 4 gives 75. A changed number here must also change in the lists the
    // SVG and PDF tests expect.
    ProgressGrid grid;
    grid.className = QStringLiteral("Room 5");
    grid.date = QStringLiteral("12/15/2026");
    grid.columns = {{QStringLiteral("Nouns"), QStringLiteral("Common")},
                    {QStringLiteral("Nouns"), QStringLiteral("Proper")},
                    {QStringLiteral("Verbs"), QStringLiteral("Action")}};
    grid.rows = {{QStringLiteral("Ann Lee"), {65, 45, 90}, 67},
                 {QStringLiteral("Bo Kim"), {std::nullopt, 100, std::nullopt}, 100},
                 {QStringLiteral("Cy Du"), {std::nullopt, std::nullopt, std::nullopt}, std::nullopt}};
    grid.lessonAverages = {65, 73, 90};
    grid.classAverage = 75;
    return grid;
}

// What an SVG drawing shows: filled rectangles and texts, placed on the page.
struct SvgShapes {
    // Positions are in page coordinates, with the transforms of the enclosing elements already
    // applied, so a text and a box from different groups can be compared directly.
    struct Box {
        QRectF rect;
        // Empty when neither the rectangle nor an element around it names a fill.
        QString fill;
    };
    struct Text {
        QPointF at;
        QString text;
    };
    QList<Box> boxes;
    QList<Text> texts;

    // The fill of the smallest box under the text's start.
    QString fillUnder(const Text& text) const
    {
        // Cells lie on top of larger areas such as a background, so the smallest filled box
        // holding the point is taken as the one the text stands on. Of two boxes of equal area the
        // one read first stays.
        const Box* best = nullptr;
        for (const Box& box : boxes) {
            if (box.fill.isEmpty() || box.fill == QLatin1String("none"))
                continue; // an outline
            const QSizeF size = box.rect.size();
            if (box.rect.contains(text.at) &&
                (!best || size.width() * size.height() < best->rect.width() * best->rect.height()))
                best = &box;
        }
        // An empty string means no filled box lies there. It equals none of the band colours, so a
        // number drawn beside its cell fails the comparison.
        return best ? best->fill : QString();
    }
};

// Understands the matrix(...) form alone; another form, or a count of numbers other than six,
// gives the identity.
QTransform transformOf(const QString& attribute)
{
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = matrix.match(attribute);
    if (!match.hasMatch())
        return {};
    // SVG allows commas, blanks or both between the numbers. Skipping empty parts keeps a blank at
    // either end from adding a seventh entry.
    const QStringList n = match.captured(1).split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    if (n.size() != 6)
        return {};
    // SVG's order a b c d e f is the order of this constructor: the two rows of the linear part,
    // then the shift in x and y.
    return QTransform(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(), n[4].toDouble(),
                      n[5].toDouble());
}

// Walks the document with a stack holding one level for each open element. A level carries the
// transform and fill in force there, which is how a shape gets what its surrounding groups set.
SvgShapes readSvg(const QByteArray& svg)
{
    SvgShapes shapes;
    QXmlStreamReader xml(svg);
    struct Level {
        QTransform transform;
        QString fill;
    };
    // Starts with one default level, identity and no fill, so that last() is valid for the root
    // element. It stays at the bottom, since each later removal matches an append.
    QList<Level> levels{{}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            levels.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        // A copy of the parent's level: what this element sets reaches its children but not its
        // siblings.
        Level level = levels.last();
        // In Qt the left factor is applied first, so the element's own transform must stand left
        // of its parent's. A child shifted by 10 in a parent scaled by 2 takes x = 0 to 10 and
        // then 20; the other order would give 10.
        if (attributes.hasAttribute(QStringLiteral("transform")))
            level.transform = transformOf(attributes.value(QStringLiteral("transform")).toString()) * level.transform;
        if (attributes.hasAttribute(QStringLiteral("fill")))
            level.fill = attributes.value(QStringLiteral("fill")).toString().toLower();
        // Appended for elements that are not shapes too, because the end tag removes a level
        // whatever the element was.
        levels.append(level);
        // A missing attribute reads as 0, which is also SVG's default for x and y.
        const auto number = [&attributes](const char* name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("rect")) {
            const QRectF rect(number("x"), number("y"), number("width"), number("height"));
            // mapRect gives the upright rectangle around the result, which is exact as long as the
            // transform does not rotate by odd angles or shear.
            shapes.boxes.append({level.transform.mapRect(rect), level.fill});
        } else if (xml.name() == QLatin1String("text")) {
            const QPointF at = level.transform.map(QPointF(number("x"), number("y")));
            // Text in nested elements is joined in. Those children are consumed here and never
            // reach the loop, so they add no levels of their own.
            shapes.texts.append({at, xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed()});
            levels.removeLast(); // readElementText has read the end of the element
        }
    }
    // A parse error also ends the loop, so without this check a broken file would pass on the
    // shapes read up to the error.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return shapes;
}

TEST(ProgressChartSvg, EveryNumberStandsOnTheColourOfItsBand)
{
    const SvgShapes shapes = readSvg(chart::svg(fixtureGrid()));
    // A multimap because 65, 90 and 100 each occur twice. Equal keys keep their order of
    // insertion, but here they share a colour, so the order of drawing does not affect the
    // comparison.
    std::multimap<int, QString> numbers; // number: fill under it
    QStringList words;
    for (const SvgShapes::Text& text : shapes.texts) {
        bool isNumber = false;
        // toInt accepts the text only if the whole of it is a number, so a label such as "Below
        // 50%" or the date goes to the words.
        const int value = text.text.toInt(&isNumber);
        if (isNumber)
            numbers.emplace(value, shapes.fillUnder(text));
        else
            words << text.text;
    }
    // The cells, the students' averages (67, 100, none for Cy), the lessons' and the class's: no
    // number for an empty cell.
    std::multimap<int, QString> expected{{65, Yellow}, {45, Orange}, {90, Blue},   {100, Blue}, {67, Yellow},
                                         {100, Blue},  {65, Yellow}, {73, Yellow}, {90, Blue},  {75, Yellow}};
    // Comparing the whole maps also catches a number too many, such as a 0 drawn in an empty cell.
    EXPECT_EQ(numbers, expected);
    for (const char* word :
         {"Ann Lee", "Bo Kim", "Cy Du", "Class Average", "Nouns", "Verbs", "Common", "Proper", "Action", "Average"})
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word;
    // filter looks for a part of a text, so the class and date may share one title; a size of 1
    // also rules out a second mention.
    EXPECT_TRUE(words.filter(QStringLiteral("Room 5")).size() == 1 &&
                words.filter(QStringLiteral("12/15/2026")).size() == 1)
        << "the title names the class and the date";
}

// A boundary value belongs to the upper band: 49 is still orange and 50 yellow, 79 still yellow
// and 80 blue.
TEST(ProgressChartSvg, BandsMeetAt50And80)
{
    EXPECT_EQ(chart::bandColour(0).name(), Orange);
    EXPECT_EQ(chart::bandColour(49).name(), Orange);
    EXPECT_EQ(chart::bandColour(50).name(), Yellow);
    EXPECT_EQ(chart::bandColour(79).name(), Yellow);
    EXPECT_EQ(chart::bandColour(80).name(), Blue);
    EXPECT_EQ(chart::bandColour(100).name(), Blue);
}

// Runs a poppler program on the file; its output.
QString poppler(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    // A failure is recorded without stopping the test, and whatever was printed is still returned,
    // so the caller's own checks may fail after this one.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's pages count and whether it is landscape, from pdfinfo.
struct PdfPages {
    int count = 0;
    bool landscape = false;
};

PdfPages pdfPages(const QString& path)
{
    const QString info = poppler(QStringLiteral("pdfinfo"), {path});
    PdfPages pages;
    // Without a match the captured text is empty and toInt gives 0, so unexpected output shows up
    // as a wrong page count.
    pages.count = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    // pdfinfo prints the width before the height. If the line is missing, both read as 0 and the
    // page does not count as landscape.
    pages.landscape = size.captured(1).toDouble() > size.captured(2).toDouble();
    return pages;
}

TEST(ProgressChartPdf, OneLandscapePageWithTheTitleNamesAndNumbers)
{
    const TempProgramFolder dir;
    dir.write(QStringLiteral("chart.pdf"), chart::pdf(fixtureGrid()));
    const PdfPages pages = pdfPages(dir.path(QStringLiteral("chart.pdf")));
    EXPECT_EQ(pages.count, 1);
    EXPECT_TRUE(pages.landscape);
    // The "-" sends the text to standard output, where poppler() picks it up.
    const QString text =
        poppler(QStringLiteral("pdftotext"), {dir.path(QStringLiteral("chart.pdf")), QStringLiteral("-")});
    for (const char* expected : {"Progress Chart for Room 5", "12/15/2026", "Ann Lee", "Bo Kim", "Cy Du",
                                 "Class Average", "Below 50%", "80% and above"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in\n" << text.toStdString();
    // The numbers after the title's line, which names the class.
    QStringList sorted = text.section(QLatin1Char('\n'), 1)
                             .split(QRegularExpression(QStringLiteral("\\s+")))
                             .filter(QRegularExpression(QStringLiteral("^\\d+$")));
    sorted.sort();
    // The sort is by text, which puts "100" before "45". The ten entries are four cells, two
    // student averages, three lesson averages and the class average.
    EXPECT_EQ(sorted, QStringList({"100", "100", "45", "65", "65", "67", "73", "75", "90", "90"}));
}

// 40 students with long names and 80 lessons: still one landscape page, the numbers not smaller than
// 4 points, long names shortened with an ellipsis and short ones whole.
TEST(ProgressChartPdf, FortyStudentsAndEightyLessonsFitOnePageReadably)
{
    ProgressGrid grid;
    grid.className = QStringLiteral("Everyone");
    grid.date = QStringLiteral("12/15/2026");
    // Eight topics of ten lessons each: c = 79 gives Topic 7, Lesson 79.
    for (int c = 0; c < 80; ++c)
        grid.columns.append({QStringLiteral("Topic %1").arg(c / 10), QStringLiteral("Lesson %1").arg(c)});
    for (int r = 0; r < 40; ++r) {
        ChartRow row{r == 0 ? QStringLiteral("Maximiliana Konstantinopoulou-Wolfeschlegelsteinhausen")
                            : QStringLiteral("Kid%1 Short").arg(r),
                     {},
                     100};
        // fill with a size also resizes the list, giving one cell for each of the 80 columns. The
        // value 100 has three digits, the widest a percentage gets.
        row.cells.fill(100, 80);
        grid.rows.append(row);
    }
    grid.lessonAverages.fill(100, 80);
    grid.classAverage = 100;

    const TempProgramFolder dir;
    const QString path = dir.path(QStringLiteral("big.pdf"));
    dir.write(QStringLiteral("big.pdf"), chart::pdf(grid));
    const PdfPages pages = pdfPages(path);
    EXPECT_EQ(pages.count, 1);
    EXPECT_TRUE(pages.landscape);

    const QString text = poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    // The last row's name, so it also shows that the rows reach the page to the end.
    EXPECT_TRUE(text.contains(QStringLiteral("Kid39 Short")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maximiliana")));
    EXPECT_FALSE(text.contains(QStringLiteral("Wolfeschlegelsteinhausen")));
    EXPECT_TRUE(text.contains(QChar(0x2026))) << "a shortened name ends in an ellipsis";

    // Every number's height on the page, from poppler's word boxes (in points).
    const QString boxes = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Matches from yMin on, so the first capture is the top of the word's box and the second its
    // bottom. Ending in 100 keeps names and titles out.
    static const QRegularExpression word(
        QStringLiteral("yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">100</word>"));
    int hundreds = 0;
    // Starts above any height expected here; if nothing matched, the count below fails instead.
    double lowest = 1000;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        lowest = std::min(lowest, match.captured(2).toDouble() - match.captured(1).toDouble());
        ++hundreds;
    }
    // 3200 cells, 40 student averages, 80 lesson averages and the class average: 3321 in all.
    EXPECT_EQ(hundreds, 40 * 80 + 40 + 80 + 1);
    EXPECT_GE(lowest, 4.0);
}

// Runs the tool as its own process on a small data folder: one topic with one lesson, and two
// students with 45 and 90.
class ChartToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.write(QStringLiteral("data/directory.dat"), "Nouns\r\n");
        dir.write(QStringLiteral("data/Nouns/Proper.que"), "");
        dir.write(QStringLiteral("data/students/Room 5/a.stu"),
                  "1/2/2020\r\nAnn\r\nLee\r\n*Nouns\r\nProper\r\n45%\r\n");
        dir.write(QStringLiteral("data/students/Room 5/b.stu"), "*****\r\nBo\r\nKim\r\n*Nouns\r\nProper\r\n90%\r\n");
    }

    // Returns the exit code, or -1 if the process crashed or was killed after a minute, which no
    // test can mistake for the codes 0, 1 and 2.
    int tool(QStringList args) const
    {
        args.prepend(QStringLiteral("chart"));
        QProcess process;
        process.start(QStringLiteral(SYNTAVO_TOOL), args);
        if (!process.waitForFinished(60000)) {
            process.kill();
            // Waits for the kill to take effect, so that the exit status read below is the final
            // one.
            process.waitForFinished();
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    TempProgramFolder dir;
};

TEST_F(ChartToolTest, WritesEachKindOfFileForAClassNamedInAnyLetterCase)
{
    // Ends in --out so that each call adds just its output path. The folder is "Room 5", which
    // makes "ROOM 5" the test of letter case.
    const QStringList common{dir.path(QStringLiteral("data")), QStringLiteral("ROOM 5"), QStringLiteral("--date"),
                             QStringLiteral("1/1/2027"), QStringLiteral("--out")};
    ASSERT_EQ(tool(common + QStringList{dir.path(QStringLiteral("c.svg"))}), 0);
    const SvgShapes shapes = readSvg(dir.read(QStringLiteral("c.svg")));
    QStringList texts;
    for (const SvgShapes::Text& text : shapes.texts)
        texts << text.text;
    // The average of 45 and 90 is 67.5, rounded up to 68.
    EXPECT_TRUE(texts.contains(QStringLiteral("45")) && texts.contains(QStringLiteral("68"))) << "a cell, the average";
    EXPECT_EQ(texts.filter(QStringLiteral("1/1/2027")).size(), 1);

    // The capital extension checks that the kind of file is recognised in any letter case.
    ASSERT_EQ(tool(common + QStringList{dir.path(QStringLiteral("c.PDF"))}), 0);
    EXPECT_TRUE(dir.read(QStringLiteral("c.PDF")).startsWith("%PDF"));

    ASSERT_EQ(tool(common + QStringList{dir.path(QStringLiteral("c.png"))}), 0);
    const QImage image = QImage::fromData(dir.read(QStringLiteral("c.png")), "PNG");
    EXPECT_FALSE(image.isNull());
}

// Exit code 1 stands for a class that is not found, 2 for a command line the tool cannot accept:
// an unsupported extension, no --out, or no class name.
TEST_F(ChartToolTest, RefusesAnUnknownClassAFileKindAndMissingArguments)
{
    const QString data = dir.path(QStringLiteral("data"));
    EXPECT_EQ(tool({data, QStringLiteral("Nobody"), QStringLiteral("--out"), dir.path(QStringLiteral("x.pdf"))}), 1);
    // A refused call must not leave an output file behind.
    EXPECT_FALSE(dir.exists(QStringLiteral("x.pdf")));
    EXPECT_EQ(tool({data, QStringLiteral("Room 5"), QStringLiteral("--out"), dir.path(QStringLiteral("x.jpg"))}), 2);
    EXPECT_EQ(tool({data, QStringLiteral("Room 5")}), 2);
    EXPECT_EQ(tool({data, QStringLiteral("--out"), dir.path(QStringLiteral("x.pdf"))}), 2);
    EXPECT_FALSE(dir.exists(QStringLiteral("x.jpg")));
}

} // namespace
