#pragma once
// What every screen is handed: the program-wide state, the platform services, the sound channel,
// the program folder and the navigator that opens the other screens. main() owns one; each test
// builds its own.
#include "platform/platform.h"
#include "platform/program_folder.h"
#include "platform/sound_player.h"
#include "shell/navigator.h"
#include "shell/program_state.h"

struct AppContext {
    ProgramState& state;
    Platform& platform;
    SoundPlayer& sound;
    ProgramFolder folder;
    Navigator& navigator;
};
