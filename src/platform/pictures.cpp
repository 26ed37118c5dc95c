#include "platform/pictures.h"

#include "platform/metafile_picture.h"

#include <QFileInfo>
#include <QPixmapCache>

namespace pictures {

QPixmap load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("syntavo:") + path + QLatin1Char(':') +
                        QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') +
                        QString::number(info.size());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf"))
        picture = QPixmap::fromImage(metafile::render(path));
    else
        picture.load(path);
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace pictures
