/*
 * Words the outcome of a quest from its treasure total.
 */
#include "quest/quest_results.h"

#include "shell/number_text.h"

QString treasureRecoveredText(int treasureTotal)
{
    return QStringLiteral("Total Treasure Recovered:   $") + NumberText(treasureTotal);
}

QString lostChestsText(int treasureTotal)
{
    // The cast keeps fractions: 150000 gives 5 lost chests and 195000 gives 0.5.
    const double lost = (FullTreasure - treasureTotal) / static_cast<double>(TreasurePerChest);
    if (lost == 0)
        return QStringLiteral("You recovered all of the treasure!");
    return QStringLiteral("You lost ") + NumberText(lost) + QStringLiteral(" chests of treasure...");
}
