#pragma once
// A program folder for the damaged-data tests: the quest fixture with the pictures, sounds and
// lesson text the screens use, a signed-in student's record, and ways to damage any one file and
// to see afterwards which files changed.
#include "support/temp_program_folder.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace damage {

enum class Kind {
    Missing,
    Empty,
    OneLineShort,  // the last line removed
    JunkBytes,     // control, undefined and stray line-end bytes in the middle of the file
    LfLineEnds,    // LF instead of CR LF
    Utf8,          // `from` replaced by `to`, the file in UTF-8
    Windows1252,   // `from` replaced by `to`, the file in Windows-1252
};

inline const QString Topic = QStringLiteral("Adventure Verbs");
inline const QString RecordFile = QStringLiteral("students/Room 5/pw.stu");
inline const QString HistoryFile = QStringLiteral("students/Room 5/pw.his");

// Copies the fixture and the data files the quest screens name into the folder.
void fillProgramFolder(const TempProgramFolder& dir);

// Damages one file of the folder. `from`/`to` (UTF-8 text) are for the two encoding kinds.
void apply(const TempProgramFolder& dir, const QString& relative, Kind kind, const char* from = nullptr,
           const char* to = nullptr);

// Every file under the folder with its bytes, by path relative to the folder.
QMap<QString, QByteArray> snapshot(const TempProgramFolder& dir);

}  // namespace damage
