// What LibreOffice Writer writes as RTF reads with the same text and formatting, and what we write
// opens in LibreOffice Writer with the same text and formatting.
#include "platform/rtf_reader.h"
#include "platform/rtf_test_support.h"
#include "platform/rtf_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using rtftest::blockFormatOf;
using rtftest::familyOf;
using rtftest::formatOf;

// The limit covers a first start of soffice as well as the conversion, since each test has a new,
// empty profile folder.
constexpr int ConversionTimeoutMs = 120000;

// Mixes accented Latin, typographic punctuation, Cyrillic, Greek and Japanese. No single Windows
// code page holds them all, so the text survives only if Unicode escapes work in both directions.
// The tests search for it as one string, so one lost or changed character makes the search fail.
const QString NonLatin = QStringLiteral(u"Caf\u00e9 na\u00efve \u00c6r\u00f8 \u2013 \u201cquoted\u201d "
                                         u"\u041c\u043e\u0441\u043a\u0432\u0430 \u0391\u03b8\u03ae\u03bd\u03b1 "
                                         u"\u65e5\u672c\u8a9e");


// LibreOffice Writer run headless with a private profile, so that parallel runs do not collide.
class LibreOfficeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        soffice_ = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice_.isEmpty()) {
            // A missing LibreOffice is a failure, not a skip. A fatal failure in SetUp also keeps
            // the test body from running, so convert() is not called with an empty soffice_.
            GTEST_FAIL() << "LibreOffice Writer (soffice) is not installed; the interoperability tests need it. "
                            "scripts/install-deps.sh test installs libreoffice-writer-nogui.";
        }
        // Without a valid temporary folder path() would give empty names, so the test stops here.
        ASSERT_TRUE(work_.isValid());
    }

    QString path(const QString& name) const { return work_.filePath(name); }

    // ASSERT_TRUE returns from this helper alone; the test that called it goes on with the failure
    // recorded. The QFile closes as it goes out of scope, so the bytes are on disk before soffice
    // opens the file.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The converted file's bytes; fails the test when LibreOffice gives none in time.
    QByteArray convert(const QString& input, const QString& format)
    {
        // The format serves as folder suffix, as soffice's target and as file extension, so it has
        // to be a bare extension such as "rtf". A folder for each format keeps the result, and
        // pictures written beside it, apart from the input.
        const QString outDir = path(QStringLiteral("out-") + format);
        QProcess process;
        // Merging the channels puts both normal and error output of soffice into the failure
        // message below. It has to be set before the process starts.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // UserInstallation takes a URL, not a plain path, hence fromLocalFile. The profile lies
        // inside work_ and is removed together with it.
        process.start(soffice_, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(path(QStringLiteral("profile"))).toString(),
                                 QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                 QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), outDir,
                                 path(input)});
        // Waiting again after the kill gives soffice time to end before the fixture removes the
        // folder it was working in. ADD_FAILURE is used because the ASSERT macros cannot return
        // from a function that gives a value; callers see the empty result and stop there.
        if (!process.waitForFinished(ConversionTimeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "soffice did not finish converting " << input.toStdString() << " in time";
            return {};
        }
        // The result is named after the input: "lesson.fodt" converted to "rtf" is looked for as
        // out-rtf/lesson.rtf. Whether that file opens decides success; the exit code of soffice is
        // not consulted.
        QFile result(outDir + QLatin1Char('/') + QFileInfo(input).completeBaseName() + QLatin1Char('.') + format);
        if (!result.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "soffice wrote no " << format.toStdString() << ": "
                          << process.readAll().toStdString();
            return {};
        }
        return result.readAll();
    }

    QString soffice_;
    // Created anew for each test and deleted with its contents when the fixture goes, so tests
    // share no files.
    QTemporaryDir work_;
};

// A Writer document (flat OpenDocument) with the formatting worksheets and lesson texts use.
QByteArray writerDocument()
{
    // NONLATIN and PNG in this text are placeholders, filled in below. Each word may appear once
    // only, since replace() changes every occurrence.
    QByteArray fodt = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls><style:font-face style:name="Times New Roman" svg:font-family="'Times New Roman'"/>
<style:font-face style:name="Arial" svg:font-family="Arial"/></office:font-face-decls>
<office:automatic-styles>
<style:style style:name="PC" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
<style:style style:name="PR" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
<style:style style:name="TB" style:family="text"><style:text-properties style:font-name="Times New Roman" fo:font-size="16pt" fo:font-weight="bold"/></style:style>
<style:style style:name="TI" style:family="text"><style:text-properties style:font-name="Arial" fo:font-style="italic"/></style:style>
<style:style style:name="TU" style:family="text"><style:text-properties style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"/></style:style>
<style:style style:name="TR" style:family="text"><style:text-properties fo:color="#ff0000" fo:font-size="20pt"/></style:style>
</office:automatic-styles>
<office:body><office:text>
<text:p text:style-name="PC"><text:span text:style-name="TB">Worksheet Title</text:span></text:p>
<text:p>Plain <text:span text:style-name="TI">slanted</text:span> and <text:span text:style-name="TU">lined</text:span> and <text:span text:style-name="TR">Rouge</text:span>.</text:p>
<text:p text:style-name="PR">Right side</text:p>
<text:p>NONLATIN</text:p>
<table:table table:name="T1"><table:table-column table:number-columns-repeated="2"/>
<table:table-row><table:table-cell><text:p>one</text:p></table:table-cell><table:table-cell><text:p>two</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>three</text:p></table:table-cell><table:table-cell><text:p>four</text:p></table:table-cell></table:table-row>
</table:table>
<text:p>Picture <draw:frame draw:name="img1" text:anchor-type="as-char" svg:width="2in" svg:height="1in"><draw:image><office:binary-data>PNG</office:binary-data></draw:image></draw:frame> end</text:p>
</office:text></office:body></office:document>
)";
    fodt.replace("NONLATIN", NonLatin.toUtf8());
    // Flat OpenDocument carries pictures as base64 text. This goes in last, so the search for
    // NONLATIN cannot hit anything inside the encoded picture. The 4 by 2 pixels are unrelated to
    // the 2in by 1in frame, which lets the test tell display size from pixel size.
    fodt.replace("PNG", rtftest::pngBytes(4, 2, QColor(0, 0, 255)).toBase64());
    return fodt;
}

QString cellText(QTextTable* table, int row, int column)
{
    // Selects from the first to the last position in the cell, so all its paragraphs are returned,
    // with U+2029 between them.
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST_F(LibreOfficeTest, ItsRtfReadsWithTheSameTextAndFormatting)
{
    writeFile(QStringLiteral("lesson.fodt"), writerDocument());
    const QByteArray rtf = convert(QStringLiteral("lesson.fodt"), QStringLiteral("rtf"));
    // convert() has already recorded why it failed; this stops the test before it checks an empty
    // document.
    ASSERT_FALSE(rtf.isEmpty());
    const auto document = rtftest::read(rtf);

    const QTextCharFormat title = formatOf(*document, QStringLiteral("Worksheet Title"));
    EXPECT_EQ(familyOf(title), QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Worksheet Title")).alignment(), Qt::AlignHCenter);
    EXPECT_TRUE(formatOf(*document, QStringLiteral("slanted")).fontItalic());
    EXPECT_EQ(familyOf(formatOf(*document, QStringLiteral("slanted"))), QStringLiteral("Arial"));
    EXPECT_FALSE(formatOf(*document, QStringLiteral("Plain")).fontItalic());
    EXPECT_EQ(formatOf(*document, QStringLiteral("lined")).underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(formatOf(*document, QStringLiteral("Rouge")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(*document, QStringLiteral("Rouge")).fontPointSize(), 20);
    EXPECT_EQ(blockFormatOf(*document, QStringLiteral("Right side")).alignment(), Qt::AlignRight);
    // find() gives a null cursor when there is no match, and the whole text is then printed to
    // show what arrived instead.
    EXPECT_FALSE(document->find(NonLatin).isNull()) << document->toPlainText().toStdString();

    // Looking up a word of the second row gives the table that holds it, or null if the rows were
    // read as plain paragraphs.
    QTextTable* table = document->find(QStringLiteral("three")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), QStringLiteral("one"));
    EXPECT_EQ(cellText(table, 1, 1), QStringLiteral("four"));

    QTextCursor picture = document->find(QStringLiteral("Picture "));
    // find() leaves the match selected with the cursor at its end. charFormat() describes the
    // character before the cursor, so one more step, over the picture, is needed to read the
    // picture's format.
    picture.clearSelection();
    picture.movePosition(QTextCursor::NextCharacter);
    ASSERT_TRUE(picture.charFormat().isImageFormat());
    const QTextImageFormat image = picture.charFormat().toImageFormat();
    // At 96 pixels to the inch the frame of 2in by 1in is 192 by 96. The tolerance leaves room for
    // rounding between units.
    EXPECT_NEAR(image.width(), 192, 2);  // 2 inches
    EXPECT_NEAR(image.height(), 96, 2);
    const QImage pixels = document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    // The stored image keeps its own 4 by 2 pixels; a picture resampled to its display size would
    // fail here.
    ASSERT_EQ(pixels.size(), QSize(4, 2));
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(document->find(QStringLiteral(" end")).isNull(), false);
}

// What the worksheet editor produces: fonts, sizes, styles, colours, alignment, a table, a picture.
std::unique_ptr<QTextDocument> editorDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    // Each run gets its family and size explicitly, so the result does not depend on the default
    // font of the machine.
    const auto format = [](const char* family, double points) {
        QTextCharFormat f;
        f.setFontFamilies({QString::fromLatin1(family)});
        f.setFontPointSize(points);
        return f;
    };
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new document already has one empty block, so the title formats that block; the later
    // paragraphs bring their format with insertBlock().
    cursor.setBlockFormat(centred);
    QTextCharFormat title = format("Times New Roman", 16);
    title.setFontWeight(QFont::Bold);
    title.setFontUnderline(true);
    cursor.insertText(QStringLiteral("NOUNS"), title);
    // The default format is passed on purpose: insertBlock() without one would copy the centring
    // of the title.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Plain "), format("Times New Roman", 12));
    QTextCharFormat italic = format("Courier New", 14);
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("slanted"), italic);
    QTextCharFormat blue = format("Arial", 12);
    blue.setForeground(QColor(0, 0, 255));
    cursor.insertText(QStringLiteral(" blue"), blue);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    cursor.insertText(NonLatin, format("Times New Roman", 12));
    // Starts a left-aligned paragraph, so that the right alignment does not reach the table and
    // what follows it.
    cursor.insertBlock(QTextBlockFormat());
    QTextTable* table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("left cell"), format("Arial", 12));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right cell"), format("Arial", 12));
    // insertTable() leaves the cursor in the first cell. Without this move the picture paragraph
    // would land inside the table.
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("Picture "), format("Times New Roman", 12));
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    // The picture format below refers to the image by this name alone, so the name and the
    // resource URL must agree.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("clip.png")), image);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("clip.png"));
    // The 6 by 3 pixel image is shown 24 times larger, at 144 by 72, so a mix-up of pixel size and
    // display size shows in the result.
    picture.setWidth(144);
    picture.setHeight(72);
    cursor.insertImage(picture);
    return document;
}

// HTML marks its alignments as absolute (not mirrored for right-to-left text).
Qt::Alignment horizontal(const QTextBlockFormat& format)
{
    // AlignHorizontal_Mask includes the absolute flag, so masking alone would leave it in.
    // AlignRight with AlignAbsolute becomes plain AlignRight, which the tests can compare
    // directly.
    return format.alignment() & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
}

TEST_F(LibreOfficeTest, OurRtfOpensWithTheSameTextAndFormatting)
{
    // Here Qt's own HTML import judges the result instead of our reader, so an error that writer
    // and reader share cannot cancel itself out.
    writeFile(QStringLiteral("worksheet.rtf"), rtf::writeDocument(*editorDocument()));
    const QByteArray html = convert(QStringLiteral("worksheet.rtf"), QStringLiteral("html"));
    ASSERT_FALSE(html.isEmpty());
    QTextDocument opened;
    opened.setHtml(QString::fromUtf8(html));

    const QTextCharFormat title = formatOf(opened, QStringLiteral("NOUNS"));
    EXPECT_EQ(familyOf(title), QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_TRUE(title.fontUnderline());
    EXPECT_EQ(horizontal(blockFormatOf(opened, QStringLiteral("NOUNS"))), Qt::AlignHCenter);
    const QTextCharFormat slanted = formatOf(opened, QStringLiteral("slanted"));
    EXPECT_TRUE(slanted.fontItalic());
    EXPECT_EQ(familyOf(slanted), QStringLiteral("Courier New"));
    EXPECT_EQ(slanted.fontPointSize(), 14);
    EXPECT_FALSE(formatOf(opened, QStringLiteral("Plain")).fontItalic());
    EXPECT_EQ(formatOf(opened, QStringLiteral("blue")).foreground().color(), QColor(0, 0, 255));
    // NonLatin is the text of the right-aligned paragraph, so finding it also shows that its
    // characters came through.
    EXPECT_EQ(horizontal(blockFormatOf(opened, NonLatin)), Qt::AlignRight);
    EXPECT_FALSE(opened.find(NonLatin).isNull()) << opened.toPlainText().toStdString();
    QTextTable* table = opened.find(QStringLiteral("left cell")).currentTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 1).trimmed(), QStringLiteral("right cell"));  // HTML leaves a blank

    // The picture is kept at its display size (LibreOffice writes it beside the HTML file).
    static const QRegularExpression img(QStringLiteral(R"re(<img src="([^"]+)"[^>]*width="(\d+)" height="(\d+)")re"));
    // The raw HTML is searched because the file name in src is needed to find the picture on disk.
    // Group 1 is that name, groups 2 and 3 the width and height in pixels.
    const QRegularExpressionMatch match = img.match(QString::fromUtf8(html));
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    EXPECT_NEAR(match.captured(2).toInt(), 144, 2);
    EXPECT_NEAR(match.captured(3).toInt(), 72, 2);
    // The src is relative to the HTML file, which convert() had written to out-html.
    const QImage saved(path(QStringLiteral("out-html/")) + match.captured(1));
    // The display size belongs in the HTML; the picture file itself must still have its 6 by 3
    // pixels.
    ASSERT_EQ(saved.size(), QSize(6, 3));
    EXPECT_EQ(saved.pixelColor(1, 1), QColor(Qt::green));
}

}  // namespace
