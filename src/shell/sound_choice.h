#pragma once
// The default sound setting as the sound options dialog shows and saves it (line 3 of the settings
// file). The dialog opens on "off" only for a line reading exactly "Sound Off"; any other text
// opens on "on". Saving writes one of the two texts.
#include <QStringList>

enum class SoundChoice { On, Off };

SoundChoice soundChoiceOf(const QStringList& settingsLines);
QString settingTextOf(SoundChoice choice);
