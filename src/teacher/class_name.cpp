/*
 * Turns the fault that the shared portable name check finds in a class name into a sentence for
 * the teacher; a name without a fault gives an empty string, which callers take as permission to
 * use it.
 */
#include "teacher/class_name.h"

#include "platform/portable_name.h"

QString classNameProblem(const QString& name)
{
    using portablename::Fault;
    switch (portablename::faultOf(name, MaxClassNameLength)) {
    case Fault::None:
        return {};
    case Fault::Empty:
        return QStringLiteral("Please type a name for the class.");
    case Fault::TooLong:
        return QStringLiteral("A class name can be at most %1 characters long.").arg(MaxClassNameLength);
    case Fault::ForbiddenCharacter:
        return QStringLiteral("A class name cannot contain any of these characters: \\ / : * ? \" < > |");
    case Fault::ControlCharacter:
        return QStringLiteral("A class name cannot contain control characters.");
    case Fault::DotAtEnd:
        return QStringLiteral("A class name cannot begin or end with a dot.");
    case Fault::BlankAtEnd:
        return QStringLiteral("A class name cannot begin or end with a blank.");
    case Fault::DeviceName:
        return QStringLiteral("\"%1\" is a name that Windows keeps for a device; please choose another class name.")
            .arg(name);
    }
    // Reached only by a fault without a case above, and it would accept the name, so a new fault
    // needs its message there.
    return {};
}
