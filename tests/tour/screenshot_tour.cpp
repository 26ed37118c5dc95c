// A tour of the screens for looking at them: run under a real display (xvfb-run), it walks from the
// main menu through a quest and saves a screenshot of each screen. Usage:
//   syntavo-tour DATA_DIR OUT_DIR TOPIC LESSON
// Dialogs answer from a script (No to "Review?"), so the tour runs unattended.
#include "lessons/answer_line.h"
#include "lessons/tokens.h"
#include "platform/fonts.h"
#include "platform/qt_platform.h"
#include "quest/quest_form.h"
#include "shell/glossary_form.h"
#include "shell/lesson_form.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/fake_sound_backend.h"
#include "support/scripted_platform.h"
#include "tour/tour_support.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using tour::click;
using tour::waitFor;
using tour::window;
using Tour = tour::Shots;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 5)
        qFatal("usage: syntavo-tour DATA_DIR OUT_DIR TOPIC LESSON");
    tour::Stage stage(argv[1]);
    ScriptedPlatform& platform = stage.platform;
    ProgramState& state = stage.state;
    AppContext& context = stage.context;
    Tour tour(QString::fromLocal8Bit(argv[2]));
    const QString topic = QString::fromLocal8Bit(argv[3]);
    const QString lesson = QString::fromLocal8Bit(argv[4]);

    Title* title = showMainMenu(context);
    waitFor("Title");
    showGlossary(context);
    waitFor("GlossaryForm");
    tour.shot("glossary");
    showLessonText(context, topic);
    waitFor("LessonForm");
    tour.shot("lesson-viewer");
    window("LessonForm")->close();
    if (QWidget* g = window("GlossaryForm"))
        g->close();

    click(title->findChild<QPushButton*>(QStringLiteral("Command1")));
    QWidget* chooser = waitFor("QuestOptions");
    tour.shot("quest-chooser");
    // Page on to the topic's quest (its page shot too, when it is not the first), and choose it. A
    // long caption may stand on two lines: the button's accessible name is the caption as one line.
    constexpr int Pages = 8;
    for (int page = 0; page < Pages; ++page) {
        for (int i = 0; i < 5; ++i) {
            auto* b = chooser->findChild<QPushButton*>(QStringLiteral("QuestButton_%1").arg(i));
            if (b->isVisible() && b->accessibleName().startsWith(topic + QStringLiteral("-- "))) {
                if (page > 0)
                    tour.shot(QStringLiteral("quest-chooser-page-%1").arg(page + 1).toStdString().c_str());
                click(b);
                page = Pages;
                break;
            }
        }
        if (page < Pages)
            click(chooser->findChild<QPushButton*>(QStringLiteral("Command3")));
    }
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("LessonList"));
    const auto found = list->findItems(lesson, Qt::MatchExactly);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
    tour.shot("quest-lessons");
    platform.nextAnswers = {MessageAnswer::No};
    click(chooser->findChild<QPushButton*>(QStringLiteral("StartButton")));
    QWidget* preview = waitFor("QuestPreview");
    tour.shot("quest-preview");
    click(preview->findChild<QPushButton*>(QStringLiteral("Command1")));
    auto* map = qobject_cast<QuestForm*>(waitFor("QuestForm"));
    tour.shot("quest-map");

    // One exercise of each kind the lesson has; one wrong answer shown on the first choice sentence.
    bool wrongShown = false;
    QStringList shotKinds;
    for (int k = 0; k < map->chestTotal(); ++k) {
        map->clickChest(k);
        QWidget* unlock = waitFor("UnlockForm");
        const QString kind = state.PunctuationMode ? QStringLiteral("punctuation")
                             : (state.ExerciseKind == ExerciseKind::ChooseAnswer || state.ExerciseKind == ExerciseKind::ChooseForWord)
                                 ? QStringLiteral("choice")
                                 : QStringLiteral("word");
        if (!shotKinds.contains(kind)) {
            shotKinds << kind;
            tour.shot(QStringLiteral("exercise-%1").arg(kind).toLatin1().constData());
        }
        if (kind == QStringLiteral("choice")) {
            const int right = state.CorrectChoice - 1;
            if (!wrongShown) {
                // "Read to Me" with the keyboard's focus on it, as a child reaches it with Tab.
                unlock->findChild<QPushButton*>(QStringLiteral("ReadToMeButton"))->setFocus(Qt::TabFocusReason);
                tour.shot("exercise-read-to-me");
                click(unlock->findChild<QPushButton*>(QStringLiteral("AnswerButton_%1").arg(right == 0 ? 1 : 0)));
                tour.shot("exercise-wrong");
                wrongShown = true;
                click(unlock->findChild<QPushButton*>(QStringLiteral("Command2")));
            }
            click(unlock->findChild<QPushButton*>(QStringLiteral("AnswerButton_%1").arg(right)));
        } else {
            const int tokens = static_cast<int>(SplitSentence(state.SentenceText).size());
            for (int i = 0; i < tokens && !unlock->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible(); ++i) {
                if (TokenCode(state.AnswerLine, i).toUpper() == state.TargetCode.toUpper())
                    click(unlock->findChild<QLabel*>(QStringLiteral("WordLabel_%1").arg(i)));
            }
        }
        if (k == 0)
            tour.shot("exercise-opened");
        click(unlock->findChild<QPushButton*>(QStringLiteral("Command1")));
        QTest::qWait(250);
    }
    waitFor("WinnerForm");
    tour.shot("quest-results");
    return 0;
}
