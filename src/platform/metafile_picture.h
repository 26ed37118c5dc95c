#pragma once
// Windows metafiles (WMF) and enhanced metafiles (EMF), common in clipart collections, as pictures.
// A WMF is drawn by libwmf's converter (wmf2svg, in its own process, so a damaged file can neither
// crash nor hang the program) and rendered from SVG; failing that, and for every EMF, the bitmap
// the metafile places is used, which is what most pasted clipart holds.
#include <QImage>
#include <QString>

namespace metafile {

// Whether the bytes begin as a WMF (placeable or not) or an EMF does.
bool isMetafile(QByteArrayView data);

// The metafile's picture, at most maxSide pixels wide or high; an empty image when it holds none.
QImage render(const QString& path, int maxSide = 1024);

}  // namespace metafile
