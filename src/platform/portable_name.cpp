/*
 * Checks a typed name by running through its possible faults one after another and returning at
 * the first that applies. The helpers cover control characters, broken UTF-16 and reserved device
 * names.
 */
#include "platform/portable_name.h"

#include <QStringList>

namespace portablename {
namespace {

// Names Windows keeps for devices, with or without an extension ("NUL.txt" is the device too).
bool isReservedDeviceName(const QString& name)
{
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    // Only the part before the first dot counts, without blanks and in capitals: "nul .tar.gz"
    // gives "NUL".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    const bool numberedPort =
        stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")));
    if (!numberedPort)
        return false;
    // Windows counts the superscript digits as port numbers too.
    const QChar digit = stem.at(3);
    // "COM1" to "COM9" are refused, while "COM0" and "COM10" pass, the latter because its stem has
    // five characters.
    return (digit >= QLatin1Char('1') && digit <= QLatin1Char('9')) || digit == QChar(0x00B9) ||
           digit == QChar(0x00B2) || digit == QChar(0x00B3);
}

bool hasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return !name.isValidUtf16();
}

}  // namespace

Fault faultOf(const QString& name, qsizetype maxLength)
{
    if (name.trimmed().isEmpty())
        return Fault::Empty;
    // The size counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // up two.
    if (name.size() > maxLength)
        return Fault::TooLong;
    for (const QChar c : name) {
        if (ForbiddenCharacters.contains(c))
            return Fault::ForbiddenCharacter;
    }
    if (hasControlCharacter(name))
        return Fault::ControlCharacter;
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
        return Fault::DotAtEnd;
    // front() and back() need a non-empty string, which the first check has ensured.
    if (name.front().isSpace() || name.back().isSpace())
        return Fault::BlankAtEnd;
    if (isReservedDeviceName(name))
        return Fault::DeviceName;
    return Fault::None;
}

}  // namespace portablename
