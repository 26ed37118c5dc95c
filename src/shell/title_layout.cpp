/*
 * Computes in twips where the main menu's picture, four buttons and two labels stand for a given
 * window size.
 */
#include "shell/title_layout.h"

TitleLayout layoutTitle(double W, double H)
{
    TitleLayout l;
    l.image = {0, 810, W, H - 800};

    const double h = TitleButtonHeight;
    const double left = (W - TitleButtonWidth) / 2;
    // Each button top lies 715 twips below the last: for H = 10000 they are 5300, 6015, 6730 and
    // 7445.
    const double signInTop = H * 0.53;
    const double questTop = signInTop + h * 1.1;
    const double reviewTop = questTop + h * 1.1;
    const double quitTop = reviewTop + h * 1.1;
    l.signIn = {left, signInTop, TitleButtonWidth, h};
    l.beginQuest = {left, questTop, TitleButtonWidth, h};
    l.review = {left, reviewTop, TitleButtonWidth, h};
    l.quit = {left, quitTop, TitleButtonWidth, h};

    l.credit = {45, H - 2.5 * CreditHeight, CreditWidth, CreditHeight};
    l.loggedOn = {W - 1.2 * LogLabelWidth, H - 1.5 * LogLabelHeight, LogLabelWidth, LogLabelHeight};
    return l;
}
