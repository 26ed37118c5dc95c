#pragma once
// The settings file stvdata.dat in the program folder. Line 1: the teacher password record;
// line 2: reserved, carried through unchanged; line 3: "Sound On" or "Sound Off"; any later lines
// are carried through unchanged. The meaning of a line is its position.
#include "platform/atomic_file.h"
#include "platform/program_folder.h"
#include "shell/program_state.h"

#include <QStringList>
#include <optional>

inline const QString SettingsFileName = QStringLiteral("stvdata.dat");
inline const QString ShippedSettingsFileName = QStringLiteral("stvdata.new");
inline const QString SoundOnText = QStringLiteral("Sound On");
inline const QString SoundOffText = QStringLiteral("Sound Off");

// First run: when stvdata.dat does not exist, stvdata.new becomes stvdata.dat. A file the teacher
// has already changed is never replaced by the shipped one.
void EnsureSettingsFile(const ProgramFolder& folder);

struct SettingsReadResult {
    bool ok = false;
    QString message;  // for the user when !ok: names the file and what is wrong with it
};

// Sets SoundEnabled from line 3: on exactly when it reads "Sound On". Fails, changing nothing,
// when the file is missing or has fewer than three lines.
SettingsReadResult ReadSoundSetting(const ProgramFolder& folder, ProgramState& state);

// Every line of the file in order; nothing when it cannot be read.
std::optional<QStringList> ReadSettingsLines(const ProgramFolder& folder);

// The lock file beside the settings file (hidden). Several computers may share the program folder.
inline const QString SettingsLockFileName = QStringLiteral(".stvdata.dat.lock");

// Sets line k (element k, counted from 0) to the text and replaces the file, in one step under the
// settings lock: the other lines come out as they are in the file at that moment, so that a line
// another computer changed since `lines` were read (by ReadSettingsLines, when a dialog opened) is
// kept; `lines` stand in only for a file that cannot be read any more. The old file survives a
// failed write; a lock that another computer keeps is reported as a failure.
atomicfile::WriteResult ReplaceSettingsLine(const ProgramFolder& folder, QStringList lines, int k, const QString& text);

// As ReplaceSettingsLine, but only while line k still reads `expected`: a teacher password that was
// changed on another computer since it was read is never overwritten by a change made against the
// old one. Fails, writing nothing, when the line differs or the file cannot be read.
atomicfile::WriteResult ReplaceSettingsLineIfUnchanged(const ProgramFolder& folder, int k, const QString& expected,
                                                       const QString& text);
