#pragma once
// What the shared-folder test and its worker processes agree on: the class, its students and which
// settings line each worker owns.
#include <QString>

namespace sharetest {

inline const QString ClassName = QStringLiteral("Room 5");
inline constexpr int Students = 3;
inline constexpr int Workers = 5;

inline QString lastNameOf(int student) { return QStringLiteral("S%1").arg(student); }
inline QString passwordOf(int student) { return QStringLiteral("pw%1").arg(student); }
// Worker 0 the teacher password line, worker 1 the sound line, the others lines after them; the
// reserved line 2 (index 1) is never written.
inline int settingsLineOf(int worker) { return worker == 0 ? 0 : worker + 1; }

// The roster race: every worker adds a student with the password of the round at the same moment.
inline constexpr int RaceRounds = 12;
inline constexpr int RaceRoundMs = 400;
inline QString racePasswordOf(int round) { return QStringLiteral("race%1").arg(round); }

}  // namespace sharetest
