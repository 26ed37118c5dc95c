/*
 * Formats the magnitude to 15 significant digits, behind a minus or blank.
 */
#include "shell/number_text.h"

#include <cmath>

QString NumberText(double value)
{
    const QString digits = QString::number(std::fabs(value), 'g', 15);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}
