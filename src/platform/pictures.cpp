#include "platform/pictures.h"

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
    if (picture.load(path))
        QPixmapCache::insert(key, picture);
    return picture;
}

}  // namespace pictures
