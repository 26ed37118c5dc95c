#pragma once
// Where the teacher menu's controls stand, computed from the window's size in twips.
#include <QRectF>

struct ChangeOptionsLayout {
    QRectF heading;           // Label1, "Teacher Management Options"
    QRectF studentManagement; // Command6
    QRectF printWorksheets;   // Command4
    QRectF lessonMaker;       // Command7
    QRectF soundOptions;      // Command5
    QRectF changePassword;    // Command2
    QRectF done;              // Command1
};

inline constexpr double ChangeOptionsButtonWidth = 6855;
inline constexpr double ChangeOptionsButtonHeight = 705;
inline constexpr double ChangeOptionsHeadingWidth = 11000;
inline constexpr double ChangeOptionsHeadingHeight = 1000;

ChangeOptionsLayout layoutChangeOptions(double width, double height);
