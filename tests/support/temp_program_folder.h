#pragma once
// A fresh program folder for one test, in a temporary folder that is removed afterwards.
#include "platform/program_folder.h"

#include <QByteArray>
#include <QTemporaryDir>

class TempProgramFolder {
public:
    TempProgramFolder();

    const QString& root() const { return root_; }
    ProgramFolder folder() const { return ProgramFolder(root_); }
    QString path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

    // Writes the bytes exactly as given, making folders as needed.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    // Copies a fixture folder (under tests/fixtures) into the program folder.
    void copyFixture(const QString& fixture) const;
    // A settings file of the shipped form: default password, reserved line, the sound line.
    void writeSettings(const QString& soundLine = QStringLiteral("Sound On")) const;

private:
    QTemporaryDir dir_;
    QString root_;
};
