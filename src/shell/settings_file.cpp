#include "shell/settings_file.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int RequiredLines = 3;

QString settingsPath(const ProgramFolder& folder) { return folder.path(SettingsFileName); }
}  // namespace

void EnsureSettingsFile(const ProgramFolder& folder)
{
    if (QFileInfo::exists(settingsPath(folder)))
        return;
    const QString shipped = folder.path(ShippedSettingsFileName);
    if (QFileInfo(shipped).isFile())
        QFile::rename(shipped, folder.root() + QLatin1Char('/') + SettingsFileName);
}

SettingsReadResult ReadSoundSetting(const ProgramFolder& folder, ProgramState& state)
{
    const QString path = settingsPath(folder);
    const std::optional<QStringList> lines = ReadSettingsLines(folder);
    if (!lines) {
        return {false, QStringLiteral("The settings file \"%1\" is missing or cannot be read, so Syntavo cannot go on.\n\n"
                                      "Copy stvdata.new from the Syntavo installation into that folder, then start Syntavo again.")
                           .arg(QDir::toNativeSeparators(path))};
    }
    if (lines->size() < RequiredLines) {
        return {false, QStringLiteral("The settings file \"%1\" is damaged: it has %2 of the 3 lines Syntavo needs "
                                      "(the teacher password, a reserved line and the sound setting), so Syntavo cannot go on.\n\n"
                                      "Restore the file from a backup, or replace it with stvdata.new from the Syntavo installation.")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(lines->size())};
    }
    state.SoundEnabled = lines->at(2) == SoundOnText;
    return {true, {}};
}

std::optional<QStringList> ReadSettingsLines(const ProgramFolder& folder) { return textfile::readLines(settingsPath(folder)); }

atomicfile::WriteResult ReplaceSettingsLine(const ProgramFolder& folder, QStringList lines, int k, const QString& text)
{
    while (lines.size() <= k)
        lines.append(QString());
    lines[k] = text;
    return textfile::writeLines(settingsPath(folder), lines);
}
