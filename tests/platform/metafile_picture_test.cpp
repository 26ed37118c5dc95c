/*
 * Builds small metafiles byte by byte, writes them to a temporary folder and checks the picture
 * drawn from them. One is a WMF with a vector shape, the other an EMF that holds a bitmap. A good
 * file is judged by the colour of its middle pixel, and a cut, foreign or empty file must give a
 * null picture. Sizes, offsets and the checksum have to agree with the bytes, so a change to one
 * record may mean changing the numbers that describe it.
 */
#include "platform/metafile_picture.h"

#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

void put16(QByteArray& out, int value)
{
    char bytes[2];
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes);
    out.append(bytes, 2);
}
void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

// A WMF record gives its own size in 16-bit words: two for the size, one for the function, then
// the parameters. The rectangle has four parameters and so takes 7 words, or 14 bytes.
void wmfRecord(QByteArray& out, int function, std::initializer_list<int> params)
{
    put32(out, static_cast<quint32>(3 + params.size()));
    put16(out, function);
    for (const int param : params)
        put16(out, param);
}

// A placeable WMF, 2000 x 1000 units at 1000 per inch, drawing one red rectangle over most of it.
QByteArray redRectangleWmf()
{
    QByteArray records;
    wmfRecord(records, 0x020B, {0, 0});                // META_SETWINDOWORG
    // WMF parameters are stored last one first, so the height 1000 comes before the width 2000.
    wmfRecord(records, 0x020C, {1000, 2000});          // META_SETWINDOWEXT
    wmfRecord(records, 0x02FC, {0, 0x00FF, 0x0000, 0});  // META_CREATEBRUSHINDIRECT, solid red
    wmfRecord(records, 0x012D, {0});                   // META_SELECTOBJECT
    wmfRecord(records, 0x041B, {900, 1900, 100, 100});  // META_RECTANGLE bottom, right, top, left
    wmfRecord(records, 0x0000, {});                    // META_EOF

    QByteArray wmf;
    const quint16 words[] = {0xCDD7, 0x9AC6, 0, 0, 0, 2000, 1000, 1000, 0, 0};
    // The placeable header ends with the exclusive or of its ten words before it. It must be
    // worked out before the words are written out, and again whenever the size or scale changes.
    quint16 checksum = 0;
    for (const quint16 word : words)
        checksum ^= word;
    for (const quint16 word : words)
        put16(wmf, word);
    put16(wmf, checksum);
    put16(wmf, 1);  // META header: in a file
    put16(wmf, 9);
    put16(wmf, 0x0300);
    // The length is in words as well: 9 for this header plus the records, whose bytes are halved.
    // The placeable header in front is not counted.
    put32(wmf, static_cast<quint32>(9 + records.size() / 2));
    put16(wmf, 1);  // objects
    // Must match the longest record above. The brush and the rectangle are both 3 + 4 = 7 words.
    put32(wmf, 7);  // largest record
    put16(wmf, 0);
    return wmf + records;
}

// An EMF that only places a 2 x 2 green bitmap, as pasted clipart does.
QByteArray greenBitmapEmf()
{
    QByteArray header;
    put32(header, 1);   // EMR_HEADER
    put32(header, 88);
    for (int i = 0; i < 8; ++i)
        put32(header, i % 4 < 2 ? 0 : 100);  // bounds and frame
    put32(header, 0x464D4520);  // " EMF"
    put32(header, 0x10000);
    put32(header, 0);  // total bytes, filled in below
    put32(header, 3);  // records
    put16(header, 1);
    put16(header, 0);
    for (int i = 0; i < 7; ++i)
        put32(header, i < 2 ? 0 : 1000);  // description, palette, device and millimetre sizes

    QByteArray dib;
    for (const quint32 value : {40u, 2u, 2u})
        put32(dib, value);
    put16(dib, 1);
    put16(dib, 24);
    for (const quint32 value : {0u, 16u, 0u, 0u, 0u, 0u})
        put32(dib, value);
    QByteArray bits;
    // A row of a bitmap is padded to a multiple of four bytes: two pixels of 3 bytes make 6, so 2
    // zero bytes follow. Two rows make the 16 bytes given in the bitmap header.
    for (int row = 0; row < 2; ++row)
        bits.append(QByteArray::fromHex("00ff0000ff000000"));  // two green BGR pixels, padded

    QByteArray stretch;
    put32(stretch, 81);  // EMR_STRETCHDIBITS
    // The fixed part of the record is 80 bytes, the bitmap header 40 and the pixels 16, so the
    // size is 136. The offsets below follow from it: the bitmap header starts at 80 and the pixels
    // at 120.
    put32(stretch, static_cast<quint32>(80 + dib.size() + bits.size()));
    for (int i = 0; i < 4 + 6; ++i)
        put32(stretch, i == 8 || i == 9 ? 2 : 0);  // bounds, destination, source origin and size
    put32(stretch, 80);
    put32(stretch, static_cast<quint32>(dib.size()));
    put32(stretch, static_cast<quint32>(80 + dib.size()));
    put32(stretch, static_cast<quint32>(bits.size()));
    // The colour table use, a plain copy of the source, and the destination width and height.
    for (const quint32 value : {0u, 0x00CC0020u, 2u, 2u})
        put32(stretch, value);
    stretch += dib + bits;

    QByteArray eof;
    for (const quint32 value : {14u, 20u, 0u, 16u, 20u})
        put32(eof, value);

    QByteArray emf = header + stretch + eof;
    // The total length is known only now. Its field is at byte 48 of the header, after 40 bytes of
    // type, size, bounds and frame and 8 of signature and version. Here it becomes 88 + 136 + 20 =
    // 244.
    qToLittleEndian<quint32>(static_cast<quint32>(emf.size()), emf.data() + 48);
    return emf;
}

struct MetafileRow {
    std::string name;
    QByteArray bytes;
    QColor centre;  // invalid: no picture
};

class MetafilePictureTest : public ::testing::TestWithParam<MetafileRow> {};

TEST_P(MetafilePictureTest, DrawsThePictureOrNothing)
{
    const MetafileRow& row = GetParam();
    TempProgramFolder dir;
    dir.write(QStringLiteral("clip.wmf"), row.bytes);
    const QImage picture = metafile::render(dir.path(QStringLiteral("clip.wmf")));
    if (!row.centre.isValid()) {
        EXPECT_TRUE(picture.isNull());
        return;
    }
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), row.centre);
}

// The cuts fall inside the data. The first 60 bytes of the WMF are 22 and 18 bytes of headers and
// the two window records, with no rectangle. The first 100 of the EMF are its header and 12 bytes
// of the bitmap record.
INSTANTIATE_TEST_SUITE_P(
    Files, MetafilePictureTest,
    ::testing::Values(MetafileRow{"VectorWmf", redRectangleWmf(), QColor(255, 0, 0)},
                      MetafileRow{"BitmapEmf", greenBitmapEmf(), QColor(0, 255, 0)},
                      MetafileRow{"TruncatedWmf", redRectangleWmf().left(60), {}},
                      MetafileRow{"TruncatedEmf", greenBitmapEmf().left(100), {}},
                      MetafileRow{"NotAMetafile", QByteArray("GIF89a, not a metafile at all"), {}},
                      MetafileRow{"Empty", QByteArray(), {}}),
    ParamName());

TEST(MetafilePicture, ALargeDrawingIsScaledToTheLongestSideAllowed)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("clip.wmf"), redRectangleWmf());
    // The limit applies to the longer side and the shape is kept: 2000 x 1000 becomes 100 x 50.
    const QImage picture = metafile::render(dir.path(QStringLiteral("clip.wmf")), 100);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 100);
    EXPECT_EQ(picture.height(), 50);
}

}  // namespace
