#pragma once
// What every screen is handed: the program-wide state, the platform services, the sound channel,
// the voice that reads aloud, the program folder and the navigator that opens the other screens.
// main() owns one; each test builds its own.
#include "platform/platform.h"
#include "platform/program_folder.h"
#include "platform/sound_player.h"
#include "platform/speech.h"
#include "shell/navigator.h"
#include "shell/program_state.h"

struct AppContext {
    ProgramState& state;
    Platform& platform;
    SoundPlayer& sound;
    Speech& speech;
    ProgramFolder folder;
    Navigator& navigator;
};
