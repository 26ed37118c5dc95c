// A tour of the worksheet creator for looking at it: opens the chooser on a topic and lesson,
// confirms, and saves the chooser, the generated worksheet in the editor and its answer key.
// Usage (offscreen or under xvfb-run):
//   syntavo-worksheet-tour DATA_DIR OUT_DIR TOPIC LESSON
#include "tour/tour_support.h"
#include "worksheets/quiz_form.h"
#include "worksheets/work_sheet_options.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// Polls the top-level windows for up to ten seconds and ends the program if none of that name
// shows. The loop does not stop at the first match, so of several visible windows with the same
// name the last one listed is returned.
QWidget* waitFor(const char* name)
{
    QWidget* found = nullptr;
    const auto visible = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                found = w;
        }
        return found != nullptr;
    };
    if (!QTest::qWaitFor(visible, 10000))
        qFatal("no %s", name);
    QTest::qWait(300);
    return found;
}

// Grabs the window itself and not the screen, which is why this tour also works offscreen. Saving
// does not create the folder, so OUT_DIR has to exist; a failed save ends the run.
void shot(QWidget* window, const QString& out, const char* name)
{
    QTest::qWait(300);
    if (!window->grab().save(out + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")))
        qFatal("cannot save %s", name);
}

// MatchFixedString ignores case, so "nouns" finds "Nouns", but the whole text has to match. A
// missing entry ends the run, as the pictures would otherwise show another lesson.
void choose(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchFixedString);
    if (items.isEmpty())
        qFatal("no %s to choose", qPrintable(text));
    list->setCurrentItem(items.first());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 5)
        qFatal("usage: syntavo-worksheet-tour DATA_DIR OUT_DIR TOPIC LESSON");
    tour::Stage stage(argv[1]);
    ScriptedPlatform& platform = stage.platform;
    AppContext& context = stage.context;
    const QString out = QString::fromLocal8Bit(argv[2]);

    WorkSheetOptions* chooser = showWorkSheetOptions(context);
    waitFor("WorkSheetOptions");
    // The topic goes first: the lesson is looked up in LessonList as it stands after the topic has
    // been chosen.
    choose(chooser->findChild<QListWidget*>(QStringLiteral("TopicList")), QString::fromLocal8Bit(argv[3]));
    choose(chooser->findChild<QListWidget*>(QStringLiteral("LessonList")), QString::fromLocal8Bit(argv[4]));
    shot(chooser, out, "worksheet-chooser");

    // Queued before StartButton is clicked, so that the confirmation finds its answer waiting.
    platform.nextAnswers = {MessageAnswer::Yes};
    chooser->findChild<QPushButton*>(QStringLiteral("StartButton"))->click();
    auto* editor = qobject_cast<QuizForm*>(waitFor("QuizForm"));
    shot(editor, out, "worksheet-editor");
    editor->findChild<QAction*>(QStringLiteral("AnswersButton"))->trigger();
    // Without this check a lesson lacking a key would still give a worksheet-key picture, but not
    // one of a key.
    if (!editor->showingAnswerKey())
        qFatal("the lesson has no answer key to show");
    shot(editor, out, "worksheet-key");
    return 0;
}
