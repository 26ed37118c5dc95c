#pragma once
// A name a teacher types that becomes a file or folder name (a class, a topic, a lesson) must be
// one on every system the classroom data may travel to, and must not reach outside the folder it
// is made in. The callers word the faults for what the name is.
#include <QString>

namespace portablename {

enum class Fault {
    None,
    Empty,               // nothing, or only blanks
    TooLong,             // more characters than the caller allows
    ForbiddenCharacter,  // one of ForbiddenCharacters: separators, a drive colon, wildcards
    ControlCharacter,    // a tab, a line break, NUL, or a broken UTF-16 sequence
    DotAtEnd,            // begins or ends with a dot: "..", a hidden ".name", a dot Windows drops
    BlankAtEnd,          // begins or ends with a blank: Windows drops a blank at the end
    DeviceName,          // CON, NUL, COM1 ...: Windows keeps them for devices, with any extension
};

inline const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

// The first fault of the name, in the order of Fault.
Fault faultOf(const QString& name, qsizetype maxLength);

}  // namespace portablename
