#pragma once
// Where the main menu's controls stand, computed from the window's size in twips.
#include <QRectF>

struct TitleLayout {
    QRectF image;        // Image1, the title picture
    QRectF signIn;       // Command2
    QRectF beginQuest;   // Command1
    QRectF review;       // Command4
    QRectF quit;         // Command3
    QRectF credit;       // Label1
    QRectF loggedOn;     // LogLabel
};

inline constexpr double TitleButtonWidth = 5000;
inline constexpr double TitleButtonHeight = 650;
inline constexpr double TitleToolbarHeight = 870;
inline constexpr double LogLabelWidth = 2745;
inline constexpr double LogLabelHeight = 705;
inline constexpr double CreditWidth = 7000;
inline constexpr double CreditHeight = 285;

TitleLayout layoutTitle(double width, double height);
