// Each main screen created, shown at 1920x1080 and painted once, pictures included: what a child or
// a teacher waits for between a click and the screen in front of them.
#include "bench_program.h"

#include "lessons/review.h"
#include "lessons/sentence_parse.h"
#include "lessons/unlock_form.h"
#include "quest/catalogue.h"
#include "quest/quest_form.h"
#include "quest/quest_options.h"
#include "quest/quest_preview.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "teacher/stu_list.h"
#include "worksheets/quiz_form.h"
#include "worksheets/show_in_editor.h"
#include "worksheets/worksheet_generation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

const QString QuestTopic = QStringLiteral("Verbs");
const QString QuestLesson = QStringLiteral("Level 1 - Action Verbs");

// Chooses the Verbs quest and its first lesson, as the quest chooser would.
void chooseQuest(ProgramState& state, const ProgramFolder& folder)
{
    const QuestCatalogue catalogue = LoadQuestCatalogue(folder);
    const qsizetype k = catalogue.topics.indexOf(QuestTopic);
    state.TopicName = QuestTopic;
    state.LessonName = QuestLesson;
    state.QuestName = catalogue.questName(k);
    state.ThemeName = catalogue.theme(k);
    state.DirectionsText = QStringLiteral("Click on every % in the sentence.");
}

void closeEveryWindow()
{
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        open.append(w);
    for (const QPointer<QWidget>& w : open)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// `open` creates and shows the screen; the timing ends when it has been laid out and painted.
template <typename Open>
void measureScreen(benchmark::State& state, Open open)
{
    for (auto _ : state) {
        QWidget* screen = open();
        if (!screen) {
            state.SkipWithError("the screen did not open");
            break;
        }
        const QPixmap painted = screen->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        // Maximised: the whole screen, less a window frame where the window has one.
        const bool fullScreen = (painted.width() >= 1900 && painted.height() >= 1050) || qobject_cast<UnlockForm*>(screen);
        const QString name = QString::fromLatin1(screen->metaObject()->className());
        closeEveryWindow();
        state.ResumeTiming();
        if (!fullScreen) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 is %2x%3, not full screen")
                                               .arg(name)
                                               .arg(painted.width())
                                               .arg(painted.height())));
            break;
        }
    }
}

void mainMenu(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    measureScreen(state, [&]() -> QWidget* { return showMainMenu(context); });
}
BENCHMARK(mainMenu)->Unit(benchmark::kMillisecond);

void questChooser(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    measureScreen(state, [&]() -> QWidget* { return showQuestOptions(context); });
}
BENCHMARK(questChooser)->Unit(benchmark::kMillisecond);

// Until "Begin!" shows: the preview loads the quest map in the background right after it appears.
void questPreviewWithMap(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    chooseQuest(context.state, context.folder);
    measureScreen(state, [&]() -> QWidget* {
        QuestPreview* preview = showQuestPreview(context);
        auto* begin = preview->findChild<QPushButton*>(QStringLiteral("Command1"));
        QElapsedTimer waited;
        waited.start();
        while (!begin->isVisible() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        return begin->isVisible() ? preview : nullptr;
    });
}
BENCHMARK(questPreviewWithMap)->Unit(benchmark::kMillisecond);

void questMap(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    chooseQuest(context.state, context.folder);
    measureScreen(state, [&]() -> QWidget* {
        auto* map = new QuestForm(context);
        map->showMaximized();
        return map;
    });
}
BENCHMARK(questMap)->Unit(benchmark::kMillisecond);

// The exercise of the first chest, over nothing (the map is measured on its own).
void unlockExercise(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    chooseQuest(context.state, context.folder);
    const Lesson lesson = LoadLesson(context.folder, QuestTopic, QuestLesson).lesson;
    const QString directions = context.state.DirectionsText;
    measureScreen(state, [&]() -> QWidget* {
        ParseQuestSentence(context.state, lesson, 0, directions,
                           {TranslationTable::of(context.folder), RandomSource::program()});
        auto* unlock = new UnlockForm(context, [](bool, const std::optional<ItemOutcome>&) {});
        unlock->show();
        return unlock;
    });
}
BENCHMARK(unlockExercise)->Unit(benchmark::kMillisecond);

void review(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    chooseQuest(context.state, context.folder);
    measureScreen(state, [&]() -> QWidget* {
        Review* screen = createReview(context, nullptr);
        if (screen)
            screen->showMaximized();
        return screen;
    });
}
BENCHMARK(review)->Unit(benchmark::kMillisecond);

// The editor showing a generated worksheet and its answer key: the shipped lesson (0) and the
// 2000-sentence lesson (1). Generating them is measured apart.
void worksheetEditor(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    chooseQuest(context.state, context.folder);
    if (state.range(0) == 1)
        std::tie(context.state.TopicName, context.state.LessonName) = std::pair(LongLessonTopic, LongLessonName);
    const Lesson lesson = LoadLesson(context.folder, context.state.TopicName, context.state.LessonName).lesson;
    QTextDocument sheet, answerKey;
    GenerateWorksheet(context.state, lesson, sheet, answerKey);
    measureScreen(state, [&]() -> QWidget* {
        QuizForm* editor = ShowInEditor(context, sheet, &answerKey);
        if (editor)
            editor->showMaximized();
        return editor;
    });
}
BENCHMARK(worksheetEditor)->ArgName("long")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void rosterEditor(benchmark::State& state)
{
    AppContext& context = benchProgram().context();
    context.state.CurrentClass = BenchClass;
    measureScreen(state, [&]() -> QWidget* { return showStuList(context); });
}
BENCHMARK(rosterEditor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
