/*
 * Fills Qt's font substitution table, so a request for a family that is not installed falls to the
 * listed ones in their order, Liberation or Comic Neue first, while the QFont keeps the name it
 * was given.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

namespace fonts {

void installSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Tempus Sans ITC"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
}

}  // namespace fonts
