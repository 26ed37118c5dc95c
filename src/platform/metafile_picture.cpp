/*
 * Turns a WMF or EMF file into a QImage. render() reads the file and checks its leading bytes; for
 * a WMF it has wmf2svg write an SVG into a temporary folder, which renderSvg() then paints. When
 * that yields nothing, and for an EMF, the bytes go to rtf::decodePicture instead. Each failure on
 * the way ends in a null image, so a caller has one thing to test.
 */
#include "platform/metafile_picture.h"

#include "platform/rtf_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>

namespace metafile {
namespace {

constexpr qint64 MaxMetafileBytes = 32 * 1024 * 1024;
constexpr qint64 MaxSvgBytes = 64 * 1024 * 1024;
constexpr int ConverterTimeoutMs = 10000;

// A read past the end gives 0, which none of the signatures looked for equals. The checks below
// therefore need no length test of their own: an empty or three-byte file simply matches nothing.
quint32 u32At(QByteArrayView data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.data() + at) : 0;
}
quint16 u16At(QByteArrayView data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.data() + at) : 0;
}

// A WMF that begins 01 00 09 00 reads as 0x00090001 here, not 1, so the two kinds are not
// confused.
bool isEmf(QByteArrayView data) { return u32At(data, 0) == 1 && u32At(data, 40) == 0x464D4520u; }  // " EMF"

// libwmf's converter in its own process; the SVG it writes, or nothing.
QByteArray wmfAsSvg(const QString& path)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    QTemporaryDir work;
    if (converter.isEmpty() || !work.isValid())
        return {};
    const QString svgPath = work.filePath(QStringLiteral("picture.svg"));
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // An absolute path never reads as one of the converter's options.
    process.start(converter,
                  {QStringLiteral("--inline"), QStringLiteral("-o"), svgPath, QFileInfo(path).absoluteFilePath()});
    // This is also the way out when the converter could not be started, as the wait then fails
    // too. The second wait lets the killed process end before the QProcess is destroyed.
    if (!process.waitForFinished(ConverterTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QFile svg(svgPath);
    // The size is tested before reading, so an oversized SVG is never loaded into memory.
    if (!svg.open(QIODevice::ReadOnly) || svg.size() > MaxSvgBytes)
        return {};
    return svg.readAll();
}

QImage renderSvg(const QByteArray& svg, int maxSide)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QSize size = renderer.defaultSize();
    // Drawings are only ever shrunk: with a maxSide of 1024, 2048x1024 becomes 1024x512, and
    // 300x200 stays as it is.
    if (size.width() > maxSide || size.height() > maxSide)
        size = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
    // Scaling can round a side down to 0, as 5000x1 becomes 1024x0, and an image of that size
    // would be null; at least one pixel is kept.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);  // clipart is drawn on paper
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

bool isMetafile(QByteArrayView data)
{
    if (u32At(data, 0) == 0x9AC6CDD7u)
        return true;  // placeable WMF
    const quint16 type = u16At(data, 0);
    if ((type == 1 || type == 2) && u16At(data, 2) == 9)
        return true;  // WMF in memory or on disk
    return isEmf(data);
}

QImage render(const QString& path, int maxSide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxMetafileBytes)
        return {};
    const QByteArray bytes = file.readAll();
    if (!isMetafile(bytes))
        return {};
    const bool emf = isEmf(bytes);
    if (!emf) {
        const QImage drawn = renderSvg(wmfAsSvg(path), maxSide);
        if (!drawn.isNull())
            return drawn;
    }
    rtf::PictureInfo info;
    info.type = emf ? rtf::PictureType::Emf : rtf::PictureType::Wmf;
    const rtf::DecodedPicture placed = rtf::decodePicture(info, bytes);
    if (placed.placeholder || placed.image.isNull())
        return {};
    return placed.image;
}

}  // namespace metafile
