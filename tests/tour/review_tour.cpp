// A tour of the grammar review for looking at it: run under a real display (xvfb-run), it opens
// each given lesson from the main menu through the review chooser and saves, from the first
// lessons that have them, a find sentence half done (review-find), an explore click
// (review-explore) and a choice sentence after a wrong answer (review-choice-wrong). Usage:
//   syntavo-review-tour DATA_DIR OUT_DIR TOPIC LESSON [TOPIC LESSON ...]
// Dialogs answer from a script (No to "Review?"), so the tour runs unattended.
#include "lessons/answer_line.h"
#include "lessons/tokens.h"
#include "platform/fonts.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/fake_sound_backend.h"
#include "support/scripted_platform.h"
#include "tour/tour_support.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

using tour::click;
using tour::waitFor;

void choose(QWidget* chooser, const char* listName, const QString& entry)
{
    auto* list = chooser->findChild<QListWidget*>(QLatin1String(listName));
    const auto found = list->findItems(entry, Qt::MatchFixedString);
    if (found.isEmpty())
        qFatal("no %s in %s", qPrintable(entry), listName);
    list->setCurrentItem(found.first());
}

QWidget* token(QWidget* review, int i)
{
    return review->findChild<QWidget*>(QStringLiteral("WordLabel_%1").arg(i));
}

// Waits for the answer box's flash to end, so that the picture shows where it settles.
void waitForTheFlash(QWidget* review)
{
    auto* timer = review->findChild<QTimer*>(QStringLiteral("Timer1"));
    if (!QTest::qWaitFor([timer] { return !timer->isActive(); }, 3000))
        qWarning("the answer box is still flashing");
}

class ReviewTour {
public:
    ReviewTour(ProgramState& state, const tour::Shots& shots) : state_(state), shots_(shots) {}

    bool done() const { return taken_.size() == 3; }

    // Walks every sentence of the open review and takes the shots its sentences offer.
    void walk(QWidget* review)
    {
        auto* next = review->findChild<QPushButton*>(QStringLiteral("Command3"));
        auto* left = review->findChild<QLabel*>(QStringLiteral("LeftLabel"));
        QString shown;
        while (!done() && left->text() != shown) {
            shown = left->text();
            takeShotOf(review);
            click(next);
        }
    }

private:
    void takeShotOf(QWidget* review)
    {
        const qsizetype tokens = SplitSentence(state_.SentenceText).size();
        if (state_.ExerciseKind == ExerciseKind::FindCode && !state_.PunctuationMode && !taken_.contains("find")) {
            const TargetMarks marks = CountTargets(state_.AnswerLine, state_.TargetCode, tokens);
            if (marks.count < 2)
                return;
            click(token(review, static_cast<int>(marks.isTarget.indexOf(true))));
            shot("find", "review-find");
        } else if (state_.ExerciseKind == ExerciseKind::RandomCode && !taken_.contains("explore")) {
            for (int i = 0; i < tokens; ++i) {
                if (!TokenCode(state_.AnswerLine, i).isEmpty()) {
                    click(token(review, i));
                    shot("explore", "review-explore");
                    return;
                }
            }
        } else if ((state_.ExerciseKind == ExerciseKind::ChooseAnswer ||
                    state_.ExerciseKind == ExerciseKind::ChooseForWord) &&
                   !taken_.contains("choice")) {
            const int wrong = state_.CorrectChoice == 1 ? 1 : 0;
            click(review->findChild<QPushButton*>(QStringLiteral("AnswerButton_%1").arg(wrong)));
            waitForTheFlash(review);
            shot("choice", "review-choice-wrong");
        }
    }

    void shot(const char* kind, const char* name)
    {
        shots_.shot(name);
        taken_.append(QLatin1String(kind));
    }

    ProgramState& state_;
    const tour::Shots& shots_;
    QStringList taken_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 5 || argc % 2 == 0)
        qFatal("usage: syntavo-review-tour DATA_DIR OUT_DIR TOPIC LESSON [TOPIC LESSON ...]");
    tour::Stage stage(argv[1]);
    ScriptedPlatform& platform = stage.platform;
    ProgramState& state = stage.state;
    AppContext& context = stage.context;
    const tour::Shots shots(QString::fromLocal8Bit(argv[2]));
    ReviewTour reviewTour(state, shots);

    showMainMenu(context);
    for (int arg = 3; arg + 1 < argc && !reviewTour.done(); arg += 2) {
        QWidget* title = waitFor("Title");
        click(title->findChild<QPushButton*>(QStringLiteral("Command4"))); // Grammar Review
        QWidget* chooser = waitFor("ReviewOptions");
        choose(chooser, "TopicList", QString::fromLocal8Bit(argv[arg]));
        click(chooser->findChild<QPushButton*>(QStringLiteral("Command2")));
        choose(chooser, "LessonList", QString::fromLocal8Bit(argv[arg + 1]));
        platform.nextAnswers = {MessageAnswer::No};
        click(chooser->findChild<QPushButton*>(QStringLiteral("StartButton")));
        QWidget* review = waitFor("Review");
        platform.nextAnswers = {MessageAnswer::No}; // stay when the last sentence asks to leave
        reviewTour.walk(review);
        review->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(0)->trigger();
        QTest::qWait(200);
    }
    return reviewTour.done() ? 0 : 1;
}
