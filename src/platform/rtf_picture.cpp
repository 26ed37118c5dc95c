/*
 * Turns the bytes of an RTF picture into an image and a display size. decodePicture() picks a
 * decoder by type: PNG and JPEG go straight to Qt, a bare DIB first gets a BMP file header, and
 * metafiles are not drawn but searched, record by record, for a bitmap that decodes. A decoder
 * that finds nothing returns a null image, which ends as a grey-edged white box, so a picture that
 * can't be read still takes up its space.
 */
#include "platform/rtf_picture.h"

#include "platform/twips.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>
#include <algorithm>

namespace rtf {
namespace {

constexpr double MaxDisplaySide = 10000;  // pixels; anything larger is a damaged size
constexpr int MaxPlaceholderSide = 1200;  // the placeholder's own pixels; it is drawn scaled
constexpr int ImageAllocationLimitMb = 64;

// Reading outside the data gives 0, so the record loops below take a cut-off size field as too
// small and stop.
quint32 readU32(QByteArrayView data, qsizetype at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0;
}
quint16 readU16(QByteArrayView data, qsizetype at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}

QImage decodeImage(const QByteArray& bytes, const char* format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // An image that would need more memory than this fails to load and comes back null, however
    // few bytes its file has.
    reader.setAllocationLimit(ImageAllocationLimitMb);
    return reader.read();
}

QImage decodeDib(QByteArrayView dib)
{
    const QByteArray bmp = bmpFileFromDib(dib);
    return bmp.isEmpty() ? QImage() : decodeImage(bmp, "BMP");
}

// A Windows metafile that only places a bitmap (as most pasted pictures are) gives that bitmap.
QImage bitmapInWmf(QByteArrayView wmf)
{
    qsizetype at = 0;
    if (readU32(wmf, 0) == 0x9AC6CDD7u)
        at = 22;  // the placeable-metafile header
    at += qsizetype(readU16(wmf, at + 2)) * 2;  // the metafile header, its size in 16-bit words
    while (at + 6 <= wmf.size()) {
        const qsizetype recordSize = qsizetype(readU32(wmf, at)) * 2;
        const quint16 function = readU16(wmf, at + 4);
        // A size below the record's own head would stall the loop or send it back, and one beyond
        // the data would make sliced() read outside it.
        if (recordSize < 6 || recordSize > wmf.size() - at)
            break;
        // The bitmap follows the 6-byte record head and the call's 16-bit parameters: eleven of
        // them for META_STRETCHDIB give 6 + 22 = 28.
        qsizetype dibAt = -1;
        if (function == 0x0F43)  // META_STRETCHDIB
            dibAt = 28;
        else if (function == 0x0B41)  // META_DIBSTRETCHBLT
            dibAt = 26;
        else if (function == 0x0940)  // META_DIBBITBLT
            dibAt = 22;
        if (dibAt > 0 && dibAt < recordSize) {
            const QImage image = decodeDib(wmf.sliced(at + dibAt, recordSize - dibAt));
            if (!image.isNull())
                return image;
        }
        if (function == 0)
            break;  // META_EOF
        at += recordSize;
    }
    return {};
}

// An enhanced metafile that places a bitmap gives that bitmap.
QImage bitmapInEmf(QByteArrayView emf)
{
    qsizetype at = 0;
    while (at + 8 <= emf.size()) {
        const quint32 type = readU32(emf, at);
        const qsizetype size = readU32(emf, at + 4);
        if (size < 8 || size > emf.size() - at)
            break;
        qsizetype offsets = -1;
        if (type == 81)  // EMR_STRETCHDIBITS
            offsets = 48;
        else if (type == 76 || type == 77)  // EMR_BITBLT, EMR_STRETCHBLT
            offsets = 84;
        // Four 32-bit fields: offset and size of the bitmap header, then offset and size of the
        // pixels, with offsets counted from the start of the record. A header size of 0 means the
        // record has no bitmap.
        if (offsets > 0 && offsets + 16 <= size) {
            const QByteArrayView record = emf.sliced(at, size);
            const qsizetype infoAt = readU32(record, offsets);
            const qsizetype infoSize = readU32(record, offsets + 4);
            const qsizetype bitsAt = readU32(record, offsets + 8);
            const qsizetype bitsSize = readU32(record, offsets + 12);
            if (infoSize > 0 && infoAt + infoSize <= size && bitsAt + bitsSize <= size) {
                // Header and pixels may lie apart in the record, but a DIB needs the pixels right
                // behind the header and palette, so they are joined.
                QByteArray dib = record.sliced(infoAt, infoSize).toByteArray();
                dib.append(record.sliced(bitsAt, bitsSize));
                const QImage image = decodeDib(dib);
                if (!image.isNull())
                    return image;
            }
        }
        if (type == 14)
            break;  // EMR_EOF
        at += size;
    }
    return {};
}

QImage decode(const PictureInfo& info, const QByteArray& data)
{
    switch (info.type) {
    case PictureType::Png: return decodeImage(data, "PNG");
    case PictureType::Jpeg: return decodeImage(data, "JPEG");
    case PictureType::Dib: return decodeDib(data);
    case PictureType::Wmf: return bitmapInWmf(data);
    case PictureType::Emf: return bitmapInEmf(data);
    case PictureType::Unknown: return decodeImage(data, nullptr);
    case PictureType::DeviceBitmap:
    case PictureType::MacPict: return {};
    }
    return {};
}

// The size the writer asked for, in document pixels; empty when the file does not say.
QSizeF declaredSize(const PictureInfo& info, const QImage& image)
{
    // The goal size wins, then the plain size, then the image's own; a pair counts only when both
    // numbers are positive. A metafile of 2540 by 1270 is 96 by 48 pixels, and with scaleX 50 it
    // becomes 48 by 48.
    QSizeF size;
    if (info.goalWidth > 0 && info.goalHeight > 0) {
        size = QSizeF(info.goalWidth, info.goalHeight) / twips::PerPixel;
    } else if (info.width > 0 && info.height > 0) {
        const bool metafile = info.type == PictureType::Wmf || info.type == PictureType::Emf;
        // Metafiles give hundredths of a millimetre; bitmaps give pixels.
        size = metafile ? QSizeF(info.width, info.height) * (96.0 / 2540.0) : QSizeF(info.width, info.height);
    } else if (!image.isNull()) {
        size = image.size();
    }
    if (size.isEmpty())
        return {};
    const double sx = info.scaleX > 0 ? info.scaleX / 100.0 : 1.0;
    const double sy = info.scaleY > 0 ? info.scaleY / 100.0 : 1.0;
    return {std::clamp(size.width() * sx, 1.0, MaxDisplaySide), std::clamp(size.height() * sy, 1.0, MaxDisplaySide)};
}

QImage emptyBox(QSizeF displaySize)
{
    const QSize pixels(std::clamp(qRound(displaySize.width()), 1, MaxPlaceholderSide),
                       std::clamp(qRound(displaySize.height()), 1, MaxPlaceholderSide));
    QImage box(pixels, QImage::Format_RGB32);
    box.fill(Qt::white);
    QPainter painter(&box);
    painter.setPen(QColor(160, 160, 160));
    // The outline of drawRect() is one pixel larger than its rectangle, so without the subtraction
    // the right and bottom edges would fall outside the box.
    painter.drawRect(QRect(QPoint(0, 0), pixels - QSize(1, 1)));
    return box;
}

}  // namespace

// Puts the 14-byte file header before a DIB. Its main work is finding where the pixels start,
// which the DIB itself does not say; the result is empty when header and palette do not fit in the
// data.
QByteArray bmpFileFromDib(QByteArrayView dib)
{
    const quint32 headerSize = readU32(dib, 0);
    if (dib.size() < 16 || headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    qsizetype paletteBytes = 0;
    if (headerSize == 12) {  // BITMAPCOREHEADER: three bytes per palette entry
        const quint16 bitCount = readU16(dib, 10);
        paletteBytes = bitCount <= 8 ? (qsizetype(1) << bitCount) * 3 : 0;
    } else {
        const quint16 bitCount = readU16(dib, 14);
        const quint32 compression = readU32(dib, 16);
        const quint32 used = readU32(dib, 32);
        qsizetype entries = used != 0 ? qsizetype(std::min<quint32>(used, 256)) : 0;
        // No count means a full palette: 8 bits give 256 entries of 4 bytes, so behind a 40-byte
        // header the pixels start at 14 + 40 + 1024 = 1078.
        if (used == 0 && bitCount <= 8)
            entries = qsizetype(1) << bitCount;
        paletteBytes = entries * 4;
        // Only the 40-byte header has its masks behind it; larger headers hold them inside.
        if (headerSize == 40 && (compression == 3 || compression == 6))
            paletteBytes += compression == 3 ? 12 : 16;  // the colour masks after the header
    }
    const qsizetype pixelsAt = 14 + qsizetype(headerSize) + paletteBytes;
    if (pixelsAt - 14 > dib.size())
        return {};
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(pixelsAt), file.data() + 10);
    file.append(dib);
    return file;
}

DecodedPicture decodePicture(const PictureInfo& info, const QByteArray& data)
{
    DecodedPicture picture;
    if (data.size() <= MaxPictureBytes)
        picture.image = decode(info, data);
    // The size is worked out before the box replaces a null image: the box is made to this size,
    // and must not be taken for the picture's own.
    picture.displaySize = declaredSize(info, picture.image);
    if (picture.displaySize.isEmpty())
        picture.displaySize = QSizeF(96, 96);
    if (picture.image.isNull()) {
        picture.image = emptyBox(picture.displaySize);
        picture.placeholder = true;
    }
    return picture;
}

}  // namespace rtf
