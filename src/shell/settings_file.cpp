/*
 * Reads and rewrites a small text file whose lines are known by position, in a folder that several
 * computers may share. Reading takes no lock. Both replace functions go through replaceLocked,
 * which reads the file again under the lock, changes one line and writes everything back; they
 * differ in whether an unreadable file is rebuilt from the caller's lines or refused. On a first
 * run EnsureSettingsFile has to come before reading, since the file does not exist until then.
 */
#include "shell/settings_file.h"

#include "platform/file_lock.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Guarantees that element 2, the sound line, exists when ReadSoundSetting takes it with at().
constexpr int RequiredLines = 3;

QString settingsPath(const ProgramFolder& folder) { return folder.path(SettingsFileName); }

// Call this only when the lock is not held: every state other than Busy is reported as a folder
// that cannot be written to.
atomicfile::WriteResult notLocked(const ProgramFolder& folder, filelock::State state)
{
    const QString path = QDir::toNativeSeparators(settingsPath(folder));
    if (state == filelock::State::Busy)
        return {false, QStringLiteral("The settings file \"%1\" is being changed on another computer right now, so "
                                      "nothing was saved. Please try again in a moment.")
                           .arg(path)};
    return {false, QStringLiteral("Could not write \"%1\": its folder cannot be written to.").arg(path)};
}

// Replaces line k under the settings lock; `fallback` stands in for a file that cannot be read,
// `expected`, when given, must be what line k reads now.
atomicfile::WriteResult replaceLocked(const ProgramFolder& folder, const std::optional<QStringList>& fallback, int k,
                                      const std::optional<QString>& expected, const QString& text)
{
    // Held until the function returns, so that reading, comparing and writing form one step.
    // Otherwise two computers could read the same lines, and the later write would undo the
    // earlier one.
    const filelock::FileLock lock(folder.root() + QLatin1Char('/') + SettingsLockFileName);
    if (!lock.held())
        return notLocked(folder, lock.state());
    const textfile::CheckedLines read = textfile::readWholeLines(settingsPath(folder));
    // A torn read must not reach the fallback: the file is there, and the caller's older lines
    // could overwrite newer ones.
    if (read.read == textfile::WholeRead::Torn) {
        return {false, QStringLiteral("The settings file \"%1\" could not be read whole from the shared folder, so "
                                      "nothing was saved. Please try again in a moment.")
                           .arg(QDir::toNativeSeparators(settingsPath(folder)))};
    }
    std::optional<QStringList> lines;
    if (read.read == textfile::WholeRead::Whole)
        lines = read.lines;
    // When a value is expected, an unreadable file counts as changed. value(k) gives an empty
    // string for a line that does not exist, so an empty `expected` also matches a file that is
    // too short.
    if (expected && (!lines || lines->value(k) != *expected)) {
        return {false, QStringLiteral("The settings file \"%1\" was changed on another computer meanwhile, so "
                                      "nothing was saved. Please close this window and try again.")
                           .arg(QDir::toNativeSeparators(settingsPath(folder)))};
    }
    if (!lines)
        lines = fallback.value_or(QStringList());
    // Fills up with empty lines so that element k exists: with k = 2 and a file of one line, two
    // are added. k must not be negative.
    while (lines->size() <= k)
        lines->append(QString());
    (*lines)[k] = text;
    return textfile::writeLines(settingsPath(folder), *lines);
}

}  // namespace

// QFile::rename does not overwrite an existing target, so if another computer creates the file
// after the check, that file stays. The result is not looked at here; a failed rename shows when
// ReadSoundSetting finds no file.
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
    // Reached only after both checks, so a failure leaves the state as it was.
    state.SoundEnabled = lines->at(2) == SoundOnText;
    return {true, {}};
}

std::optional<QStringList> ReadSettingsLines(const ProgramFolder& folder) { return textfile::readLines(settingsPath(folder)); }

atomicfile::WriteResult ReplaceSettingsLine(const ProgramFolder& folder, QStringList lines, int k, const QString& text)
{
    return replaceLocked(folder, lines, k, std::nullopt, text);
}

atomicfile::WriteResult ReplaceSettingsLineIfUnchanged(const ProgramFolder& folder, int k, const QString& expected,
                                                       const QString& text)
{
    return replaceLocked(folder, std::nullopt, k, expected, text);
}
