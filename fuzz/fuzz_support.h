#pragma once
// Helpers shared by the fuzz targets.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

// A broken property is a finding: stop at once so that libFuzzer keeps the input.
inline void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// One scratch folder for the whole run, in memory when the machine offers it: the targets that
// go through the real file readers and writers rewrite their files on every input.
inline const QString& scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/syntavo-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/syntavo-fuzz-XXXXXX"));
    static const QString path = dir.path();
    require(dir.isValid());
    return path;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

}  // namespace fuzzsupport
