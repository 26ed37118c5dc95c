// A tour of the teacher's gate for looking at it: run under a real display (xvfb-run), it opens the
// password prompt from the main menu with the shipped password still in place, so that the
// default-password note shows (teacher-note), then the prompt (teacher-prompt), the teacher menu
// (teacher-menu) and its two dialogs (sound-options, change-password). Usage:
//   syntavo-teacher-tour DATA_DIR OUT_DIR
// DATA_DIR should be a scratch copy of the data folder: signing in rewrites its settings file.
#include "platform/fonts.h"
#include "platform/qt_platform.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "shell/toolbar.h"
#include "support/fake_sound_backend.h"
#include "support/fake_speech.h"
#include "tour/tour_support.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

using tour::click;
using tour::waitFor;

QPushButton* button(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

QLineEdit* box(QWidget* window, const char* name)
{
    return window->findChild<QLineEdit*>(QString::fromLatin1(name));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        qFatal("usage: syntavo-teacher-tour DATA_DIR OUT_DIR");
    fonts::installSubstitutions();
    QtPlatform platform;  // the real message box, so that the note is seen
    FakeSoundBackend backend;
    SoundPlayer sound(backend);
    ProgramState state;
    ScreenNavigator navigator;
    FakeSpeech speech;
    AppContext context{state, platform, sound, speech, ProgramFolder(QString::fromLocal8Bit(argv[1])), navigator};
    navigator.attach(context);
    const tour::Shots shots(QString::fromLocal8Bit(argv[2]));

    Title* title = showMainMenu(context);
    waitFor("Title");
    // The note is modal: photograph it and close it from a timer while it waits.
    QTimer::singleShot(1500, [&shots] {
        shots.shot("teacher-note");
        if (QWidget* note = QApplication::activeModalWidget())
            note->close();
    });
    for (QAction* a : title->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (a->text() == TeacherToolboxText)
            a->trigger();
    }
    QWidget* prompt = waitFor("PasswordForm");
    QTest::keyClicks(box(prompt, "EnterPassword"), QStringLiteral("qumbrelo"));
    shots.shot("teacher-prompt");
    click(button(prompt, "Command1"));

    QWidget* menu = waitFor("ChangeOptions");
    shots.shot("teacher-menu");
    click(button(menu, "Command5"));
    QWidget* soundOptions = waitFor("SoundOptions");
    shots.shot("sound-options");
    click(button(soundOptions, "Command2"));
    click(button(menu, "Command2"));
    QWidget* change = waitFor("ChangePassword");
    QTest::keyClicks(box(change, "Text1_0"), QStringLiteral("qumbrelo"));
    QTest::keyClicks(box(change, "Text1_1"), QStringLiteral("Lantern"));
    shots.shot("change-password");
    click(button(change, "Command2"));
    return 0;
}
