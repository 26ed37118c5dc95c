// A tour of keyboard play for looking at it: run under a real display (xvfb-run), it goes from the
// main menu to a quest map with key presses only, saves the focus on a chest (keyboard-chest) and,
// in the first exercise that asks for words, the focus on a word (keyboard-focus). Usage:
//   syntavo-keyboard-tour DATA_DIR OUT_DIR TOPIC LESSON
// Dialogs answer from a script (No to "Review?"), so the tour runs unattended.
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "shell/app_context.h"
#include "shell/navigation.h"
#include "shell/program_state.h"
#include "support/fake_sound_backend.h"
#include "support/scripted_platform.h"
#include "tour/tour_support.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using tour::waitFor;

// Presses Tab until the control has the focus.
void tabTo(QWidget* target)
{
    if (target && !QApplication::activeWindow())
        target->window()->activateWindow(); // as a window manager does when the active window closed
    if (!target || !QTest::qWaitFor([target] { return QApplication::activeWindow() == target->window(); }, 10000))
        qFatal("cannot reach %s", target ? qPrintable(target->objectName()) : "a missing control");
    for (int press = 0; press < 120 && QApplication::focusWidget() != target; ++press) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : target->window(), Qt::Key_Tab);
    }
    if (QApplication::focusWidget() != target)
        qFatal("Tab never reaches %s", qPrintable(target->objectName()));
}

void press(QWidget* target, Qt::Key key)
{
    tabTo(target);
    QTest::keyClick(target, key);
}

template <typename T> T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        qFatal("usage: syntavo-keyboard-tour DATA_DIR OUT_DIR TOPIC LESSON");
    tour::Stage stage(argv[1]);
    ScriptedPlatform& platform = stage.platform;
    ProgramState& state = stage.state;
    AppContext& context = stage.context;
    const tour::Shots shots(QString::fromLocal8Bit(argv[2]));
    const QString topic = QString::fromLocal8Bit(argv[3]);
    const QString lesson = QString::fromLocal8Bit(argv[4]);

    showMainMenu(context);
    press(child<QPushButton>(waitFor("Title"), QStringLiteral("Command1")), Qt::Key_Return); // Begin A Quest
    QWidget* chooser = waitFor("QuestOptions");
    for (int page = 0; page < 50 && state.TopicName != topic; ++page) {
        for (int i = 0; i < 5 && state.TopicName != topic; ++i) {
            auto* quest = child<QPushButton>(chooser, QStringLiteral("QuestButton_%1").arg(i));
            if (quest->isVisible() && quest->text().startsWith(topic + QStringLiteral("--")))
                press(quest, Qt::Key_Space);
        }
        if (state.TopicName != topic)
            press(child<QPushButton>(chooser, QStringLiteral("Command3")), Qt::Key_Return); // More->
    }
    auto* lessons = child<QListWidget>(chooser, QStringLiteral("LessonList"));
    tabTo(lessons);
    for (int row = 0; row < lessons->count() && lessons->currentItem()->text() != lesson; ++row)
        QTest::keyClick(lessons, Qt::Key_Down);
    platform.nextAnswers = {MessageAnswer::No};
    QTest::keyClick(lessons, Qt::Key_Return);
    QWidget* preview = waitFor("QuestPreview");
    if (!QTest::qWaitFor([preview] { return child<QPushButton>(preview, QStringLiteral("Command1"))->isVisible(); },
                         10000))
        qFatal("the preview never offers Begin!");
    press(child<QPushButton>(preview, QStringLiteral("Command1")), Qt::Key_Return); // Begin!

    QWidget* map = waitFor("QuestForm");
    tabTo(child<QLabel>(map, QStringLiteral("Chest_0")));
    shots.shot("keyboard-chest");
    for (int chest = 0; chest < 20; ++chest) {
        press(child<QLabel>(map, QStringLiteral("Chest_%1").arg(chest)), Qt::Key_Return);
        QWidget* unlock = waitFor("UnlockForm");
        if (state.ExerciseKind == ExerciseKind::FindCode && !state.PunctuationMode) {
            tabTo(child<QLabel>(unlock, QStringLiteral("WordLabel_1")));
            shots.shot("keyboard-focus");
            return 0;
        }
        press(child<QPushButton>(unlock, QStringLiteral("Command3")), Qt::Key_Return); // Skip
        if (!QTest::qWaitFor([] { return tour::window("UnlockForm") == nullptr; }, 5000))
            qFatal("the exercise stays open");
        QTest::qWait(300);
    }
    qWarning("no chest asks for words");
    return 1;
}
