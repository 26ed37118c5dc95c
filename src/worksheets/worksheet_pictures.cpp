/*
 * Puts a picture into a worksheet in three steps: it works out the size to show, reduces the
 * pixels if there are far more than that size needs, and stores the result in the document under a
 * name that the inserted image format refers to.
 */
#include "worksheets/worksheet_pictures.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace worksheets {
namespace {

// Document pixels are 1/96 inch.
constexpr QSize MaxShownSize(624, 864);
// A 3000 x 2000 picture is shown at 624 x 416 and stored at 1248 x 832. One of 1000 x 500 is shown
// at 624 x 312 but keeps its pixels, being within 1248 x 624.
constexpr int KeptResolutionFactor = 2;

}  // namespace

QStringList pictureFilePatterns()
{
    return {QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.wmf"), QStringLiteral("*.gif"),
            QStringLiteral("*.emf"), QStringLiteral("*.png"), QStringLiteral("*.svg")};
}

void insertPicture(QTextCursor& cursor, const QImage& picture)
{
    // Returns before anything changes, so a null picture does not cost the user the selected text.
    if (picture.isNull() || !cursor.document())
        return;
    QSizeF shown = picture.size();
    if (shown.width() > MaxShownSize.width() || shown.height() > MaxShownSize.height())
        shown = shown.scaled(MaxShownSize, Qt::KeepAspectRatio);
    const QSize kept = (shown * KeptResolutionFactor).toSize();
    const QImage image = picture.width() > kept.width() || picture.height() > kept.height()
                             ? picture.scaled(kept, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : picture;

    // Named by content, as the RTF reader names the pictures it reads, so equal pictures share one.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()),
        QCryptographicHash::Sha1);
    const QString name = QStringLiteral("worksheet-picture:") + QString::fromLatin1(digest.toHex()) +
                         QLatin1Char('-') + QString::number(image.width()) + QLatin1Char('x') +
                         QString::number(image.height());
    // Added before the image is inserted, so the name can already be resolved when the document
    // lays it out.
    cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(shown.width());
    format.setHeight(shown.height());
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertImage(format);
    cursor.endEditBlock();
}

}  // namespace worksheets
