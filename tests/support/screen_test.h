#pragma once
// A fixture for screen tests: a fresh program folder with settings, the scripted platform, a silent
// sound channel and voice, and a program state; every window left open is closed and deleted
// afterwards.
#include "app/screen_navigator.h"
#include "shell/app_context.h"
#include "support/fake_sound_backend.h"
#include "support/fake_speech.h"
#include "support/scripted_platform.h"
#include "support/printers.h"
#include "support/temp_program_folder.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() { navigator.attach(context); }
    void TearDown() override;

    // The visible top-level windows of the given class name (objectName), in creation order.
    static QList<QWidget*> windows(const QString& objectName);
    static QWidget* window(const QString& objectName);
    template <typename T>
    static T* child(QWidget* parent, const QString& objectName)
    {
        return parent ? parent->findChild<T*>(objectName) : nullptr;
    }

    TempProgramFolder dir;
    ScriptedPlatform platform;
    FakeSoundBackend soundBackend;
    SoundPlayer sound{soundBackend};
    FakeSpeech speech;
    ProgramState state;
    ScreenNavigator navigator;
    AppContext context{state, platform, sound, speech, dir.folder(), navigator};
};
