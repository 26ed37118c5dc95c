/*
 * Cuts the template at its last "%" and joins the two parts around the lower-cased name.
 */
#include "lessons/directions.h"

QString MakeDirections(const QString& directionsTemplate, const QString& name)
{
    const qsizetype p = directionsTemplate.lastIndexOf(QLatin1Char('%'));
    if (p < 0)
        return directionsTemplate;
    return directionsTemplate.left(p) + name.toLower() + directionsTemplate.mid(p + 1);
}
