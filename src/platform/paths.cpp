/*
 * Walks the relative path one component at a time from the cleaned base, and lists a folder only
 * when a component is not there as written. After the first component that is not an existing
 * folder, the rest is appended without a search.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace paths {

QString resolve(const QString& base, const QString& relative)
{
    QString normalized = relative;
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty parts are skipped, so the leading separator of "\sounds\gong.wav" does not make it
    // absolute: the parts are "sounds" and "gong.wav".
    const QStringList parts = normalized.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString current = QDir::cleanPath(base);
    bool existing = QFileInfo(current).isDir();
    for (const QString& part : parts) {
        QString next = current + QLatin1Char('/') + part;
        if (existing && part != QStringLiteral(".") && part != QStringLiteral("..") && !QFileInfo::exists(next)) {
            const QStringList entries =
                QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current + QLatin1Char('/') + entry;
                    break;
                }
            }
        }
        current = next;
        existing = existing && QFileInfo(current).isDir();
    }
    return current;
}

}  // namespace paths
