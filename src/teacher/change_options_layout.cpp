/*
 * Computes the teacher menu's rectangles: a centred heading above a centred column of six equal
 * buttons, whose tops all follow from that of Print Worksheets.
 */
#include "teacher/change_options_layout.h"

namespace {
// The heading stands in the upper part of the screen, well above the column of buttons.
constexpr double HeadingTopFactor = 0.15;
} // namespace

ChangeOptionsLayout layoutChangeOptions(double width, double height)
{
    constexpr double w = ChangeOptionsButtonWidth;
    constexpr double h = ChangeOptionsButtonHeight;
    const double left = (width - w) / 2;
    // With a height of 10800 twips this is 4320. Steps of 775.5 put Student Management at 3544.5,
    // Lesson Maker at 5095.5 and Change Password at 6646.5.
    const double printTop = 0.4 * height;
    const double lessonTop = printTop + 1.1 * h;
    const double soundTop = lessonTop + 1.1 * h;
    const double passwordTop = soundTop + 1.1 * h;
    // The longer step sets Done apart: a gap of 352.5 twips instead of 70.5.
    const double doneTop = passwordTop + 1.5 * h;
    const double studentTop = printTop - 1.1 * h;

    ChangeOptionsLayout layout;
    layout.heading = QRectF((width - ChangeOptionsHeadingWidth) / 2, HeadingTopFactor * height,
                            ChangeOptionsHeadingWidth, ChangeOptionsHeadingHeight);
    layout.studentManagement = QRectF(left, studentTop, w, h);
    layout.printWorksheets = QRectF(left, printTop, w, h);
    layout.lessonMaker = QRectF(left, lessonTop, w, h);
    layout.soundOptions = QRectF(left, soundTop, w, h);
    layout.changePassword = QRectF(left, passwordTop, w, h);
    layout.done = QRectF(left, doneTop, w, h);
    return layout;
}
