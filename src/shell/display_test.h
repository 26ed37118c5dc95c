#pragma once
// The start-up test of the display: a 256-colour display asks whether to go on; a screen narrower
// than 12000 twips (800 pixels) only warns.
#include <QString>

// 2 to the power of the display's bits per pixel (colour planes times bits per plane).
double ColourCount(int bitsPerPixel);

struct DisplayWarnings {
    bool askAboutColours = false;  // Yes/No: No ends the program
    bool warnNarrowScreen = false;  // OK only
};

DisplayWarnings checkDisplay(double colours, double screenWidthTwips);

inline constexpr double MinimumScreenWidthTwips = 12000;

inline const QString ColourWarningCaption = QStringLiteral("Resolution warning!");
inline const QString ColourWarningText = QStringLiteral(
    "This program requires a 16-bit color depth or higher. You are currently running your computer in 256-color mode "
    "only. The graphics in this program will not be displayed properly in this mode. If you chose to continue, you "
    "should be aware that the performance of the program will be seriosly degraded. Do you wish to continue anyway?");
inline const QString NarrowScreenCaption = QStringLiteral("Video Mode Warning");
inline const QString NarrowScreenText = QStringLiteral(
    "This program was made to run best at 800x600, resolution. Please be aware that running it in the current "
    "resolution may cause unexpected problems.");
