/*
 * Writes, reads and copies files under one temporary root, with paths given relative to it.
 * Failures while setting up throw, so a test does not run on with half its files.
 */
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TempProgramFolder::TempProgramFolder() : root_(dir_.path())
{
    // root_ is initialised from dir_, so dir_ must stay declared before it.
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
}

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString target = path(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempProgramFolder::read(const QString& relative) const
{
    QFile file(path(relative));
    // A missing file reads as empty; use exists() to tell them apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool TempProgramFolder::exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

void TempProgramFolder::copyFixture(const QString& fixture) const
{
    // SYNTAVO_FIXTURES must be a string literal, since it is joined to "/" at compile time.
    if (!copyMissingFiles(QStringLiteral(SYNTAVO_FIXTURES "/") + fixture, root_))
        throw std::runtime_error("cannot copy fixture");
}

void TempProgramFolder::writeSettings(const QString& soundLine) const
{
    write(QStringLiteral("stvdata.dat"), "qumbrelo\r\n\r\n" + soundLine.toUtf8() + "\r\n");
}
