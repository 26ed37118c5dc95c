#include "platform/pictures.h"

#include "platform/metafile_picture.h"

#include <QFileInfo>
#include <QPixmapCache>

namespace pictures {

namespace {

// Qt's default of 10 MiB holds one full-screen backdrop (1920x1080 is 8 MiB decoded) and little
// else, so going from screen to screen decoded the same pictures again. This holds every picture
// of a quest, from the main menu to the results.
constexpr int CacheLimitKiB = 64 * 1024;

void ensureRoomForAQuest()
{
    static const bool done = [] {
        if (QPixmapCache::cacheLimit() < CacheLimitKiB)
            QPixmapCache::setCacheLimit(CacheLimitKiB);
        return true;
    }();
    Q_UNUSED(done);
}

}  // namespace

QPixmap load(const QString& path)
{
    ensureRoomForAQuest();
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
