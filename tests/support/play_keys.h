#pragma once
// The keys every picture and word played like a button answers to, as one table: the key, whether
// it clicks, and where the focus goes among three neighbours when the middle one has it.
#include <Qt>

#include <string>

struct PlayKeyCase {
    std::string name;
    Qt::Key key;
    bool clicks;
    int focusedAfter;  // 0, 1 or 2; the middle one (1) had the focus
};

inline const PlayKeyCase PlayKeyCases[] = {
    {"return_clicks", Qt::Key_Return, true, 1},      {"keypad_enter_clicks", Qt::Key_Enter, true, 1},
    {"space_clicks", Qt::Key_Space, true, 1},        {"right_moves_on", Qt::Key_Right, false, 2},
    {"down_moves_on", Qt::Key_Down, false, 2},       {"left_moves_back", Qt::Key_Left, false, 0},
    {"up_moves_back", Qt::Key_Up, false, 0},         {"letter_does_nothing", Qt::Key_A, false, 1},
    {"escape_does_nothing", Qt::Key_Escape, false, 1},
};
