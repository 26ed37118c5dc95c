/*
 * Converts between the sound line and the dialog's choice; a missing line reads as empty text and
 * so gives On.
 */
#include "shell/sound_choice.h"

#include "shell/settings_file.h"

namespace {
constexpr qsizetype SoundLine = 2;
} // namespace

SoundChoice soundChoiceOf(const QStringList& settingsLines)
{
    return settingsLines.value(SoundLine) == SoundOffText ? SoundChoice::Off : SoundChoice::On;
}

QString settingTextOf(SoundChoice choice)
{
    return choice == SoundChoice::Off ? SoundOffText : SoundOnText;
}
