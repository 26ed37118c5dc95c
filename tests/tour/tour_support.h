#pragma once
// What the screenshot tours share: finding a window by name, waiting for it, clicking as a person
// would, and saving the whole screen.
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/sound_player.h"
#include "platform/twips.h"
#include "app/screen_navigator.h"
#include "shell/app_context.h"
#include "shell/program_state.h"
#include "support/fake_sound_backend.h"
#include "support/fake_speech.h"
#include "support/scripted_platform.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace tour {

// The program as a tour runs it: the scripted platform as large as the screen, no sound or speech,
// the data folder given on the command line.
struct Stage {
    explicit Stage(const char* dataFolder)
        : context{state, platform, sound, speech, ProgramFolder(QString::fromLocal8Bit(dataFolder)), navigator}
    {
        navigator.attach(context);
        fonts::installSubstitutions();
        platform.screen = twips::fromPixels(QGuiApplication::primaryScreen()->size());
    }
    ScriptedPlatform platform;
    FakeSoundBackend backend;
    SoundPlayer sound{backend};
    FakeSpeech speech;  // a voice that is there, so that "Read to Me" shows
    ProgramState state;
    ScreenNavigator navigator;
    AppContext context;
};

inline QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

inline QWidget* waitFor(const char* name)
{
    if (!QTest::qWaitFor([name] { return window(name) != nullptr; }, 10000))
        qFatal("no %s", name);
    QTest::qWait(300);
    return window(name);
}

inline void click(QWidget* w)
{
    if (w)
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

// Saves the whole screen as OUT_DIR/<name>.png.
class Shots {
public:
    explicit Shots(QString out) : out_(std::move(out)) {}
    void shot(const char* name) const
    {
        QTest::qWait(400);
        QGuiApplication::primaryScreen()->grabWindow(0).save(out_ + QLatin1Char('/') + QLatin1String(name) +
                                                             QStringLiteral(".png"));
    }

private:
    QString out_;
};

} // namespace tour
