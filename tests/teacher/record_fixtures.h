#pragma once
// The student records under tests/fixtures/records, read byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

inline QByteArray recordFixture(const char* name)
{
    QFile file(QStringLiteral(SYNTAVO_FIXTURES "/records/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing record fixture");
    return file.readAll();
}
