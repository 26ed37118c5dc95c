#pragma once
// The texts of the results screen. The lost chests are always counted against 20 chests of 10000,
// whatever the number of chests on the map.
#include <QString>

inline constexpr int TreasurePerChest = 10000;
inline constexpr int FullTreasure = 20 * TreasurePerChest;

QString treasureRecoveredText(int treasureTotal);
QString lostChestsText(int treasureTotal);
