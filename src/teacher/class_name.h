#pragma once
// A class is a folder named exactly as the teacher typed the class name, so a name is checked
// before any folder is made from it: it must be a folder name on every system the classroom data
// may travel to, and it must not reach outside the students folder.
#include <QString>

inline constexpr qsizetype MaxClassNameLength = 80;  // 80 characters stay under 255 bytes in UTF-8

// Empty when the name may be a class folder; otherwise the message that tells the teacher why not.
QString classNameProblem(const QString& name);
