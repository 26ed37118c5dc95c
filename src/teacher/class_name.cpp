/*
 * Tests a typed class name rule by rule and returns the message for the first rule it breaks, so
 * the order of the tests decides what the teacher reads. The blank test has to stay first: later
 * tests look at the first and last character, which an empty string does not have. Two helpers
 * cover control characters and device names.
 */
#include "teacher/class_name.h"

#include <QStringList>

namespace {

const QString ForbiddenCharacters = QStringLiteral("\\/:*?\"<>|");

// Names Windows keeps for devices, with or without an extension ("NUL.txt" is the device too).
bool isReservedDeviceName(const QString& name)
{
    static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                        QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    // Only the part before the first dot counts, without outer blanks and in capitals:
    // "nul.tar.gz" gives "NUL".
    const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    if (devices.contains(stem))
        return true;
    const bool numberedPort = stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")));
    // The length test in numberedPort guards at(3). "lpt3.log" is refused, while "COM0" and
    // "COM10" pass.
    return numberedPort && stem.at(3) >= QLatin1Char('1') && stem.at(3) <= QLatin1Char('9');
}

bool hasControlCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

}  // namespace

QString classNameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please type a name for the class.");
    if (name.size() > MaxClassNameLength)
        return QStringLiteral("A class name can be at most %1 characters long.").arg(MaxClassNameLength);
    for (const QChar c : name) {
        if (ForbiddenCharacters.contains(c))
            return QStringLiteral("A class name cannot contain any of these characters: \\ / : * ? \" < > |");
    }
    // isValidUtf16 turns away half a surrogate pair, which has no UTF-8 form.
    if (hasControlCharacter(name) || !name.isValidUtf16())
        return QStringLiteral("A class name cannot contain control characters.");
    if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
        return QStringLiteral("A class name cannot begin or end with a dot.");
    if (name.front().isSpace() || name.back().isSpace())
        return QStringLiteral("A class name cannot begin or end with a blank.");
    if (isReservedDeviceName(name))
        return QStringLiteral("\"%1\" is a name that Windows keeps for a device; please choose another class name.")
            .arg(name);
    return {};
}
