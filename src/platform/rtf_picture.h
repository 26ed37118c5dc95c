#pragma once
// Pictures embedded in RTF (\pict): PNG and JPEG as they are; device-independent bitmaps, and the
// bitmaps that Windows and enhanced metafiles carry inside them, turned into images; anything else
// becomes an empty box of the picture's size, so the layout of the page is kept.
#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace rtf {

enum class PictureType { Unknown, Png, Jpeg, Dib, DeviceBitmap, Wmf, Emf, MacPict };

struct PictureInfo {
    PictureType type = PictureType::Unknown;
    int width = 0;  // \picw, \pich: pixels for bitmaps, hundredths of a millimetre for metafiles
    int height = 0;
    int goalWidth = 0;  // \picwgoal, \pichgoal: the display size in twips
    int goalHeight = 0;
    int scaleX = 100;  // \picscalex, \picscaley: percent
    int scaleY = 100;
};

struct DecodedPicture {
    QImage image;
    QSizeF displaySize;  // in document pixels (15 twips each)
    bool placeholder = false;
};

// Never more than this many bytes of one picture are kept; a larger one becomes an empty box.
inline constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;

DecodedPicture decodePicture(const PictureInfo& info, const QByteArray& data);

// A BMP file around a packed device-independent bitmap (BITMAPINFO followed by the pixels).
QByteArray bmpFileFromDib(QByteArrayView dib);

}  // namespace rtf
