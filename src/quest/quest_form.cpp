/*
 * Runs one quest from the loaded map to the results, driven by three timers and the callback of
 * the exercise. The constructor builds the board, reads the sentences and then places one chest
 * for each. clickChest locks the map, makes the exercise and starts the zoom; zoomTick shows the
 * exercise, and unlockClosed records the outcome and starts the closing zoom. An opened chest is
 * taken off later by removeOpenedChest, which ends the quest when the count reaches zero. The
 * steps pass their progress through the shared ProgramState: ChestWon, UnlockFinished and
 * ChestCountdown.
 */
#include "quest/quest_form.h"

#include "history/attempt_history.h"
#include "history/attempt_recording.h"
#include "lessons/sentence_parse.h"
#include "platform/text_file.h"
#include "platform/twips.h"
#include "quest/catalogue.h"
#include "quest/chest_placement.h"
#include "quest/winner_form.h"
#include "quest/zoom_path.h"
#include "quest/zoom_rectangle.h"
#include "shell/announce.h"
#include "shell/keyboard_play.h"
#include "shell/number_text.h"
#include "shell/screen_style.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace {

// Places and sizes here are in twips; the two timer values below are in milliseconds.
constexpr double MapTop = 300;
constexpr double CounterWidth = 4560;
constexpr double CounterHeight = 540;
constexpr double CounterLeft = 210;
constexpr double TreasureWidth = 6615;
constexpr double TreasureHeight = 525;
// Eight ticks make up a zoom in either direction, about 40 ms at this interval.
constexpr int ZoomMilliseconds = 5;
constexpr int RemovalMilliseconds = 100;

QLabel* counterLabel(QWidget* parent, const QString& name, const QString& text, const QColor& background)
{
    QLabel* label = makeLabel(parent, name, text, timesFont(20.25));
    label->setFrameShape(QFrame::Box);
    setBackgroundColour(label, background);
    return label;
}

}  // namespace

QuestForm::QuestForm(AppContext& context) : context_(context)
{
    ProgramState& state = context_.state;
    setUpMainWindow(this, QStringLiteral("QuestForm"), state.QuestName + QStringLiteral("!"), QColor(192, 192, 0));
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    buildMenus();
    buildBoard(screen.width, screen.height);

    // The board has to be built before this early return, because closeEvent stops the timers that
    // buildBoard creates.
    if (state.QuestRunning) {
        // A map was loaded already since the main menu was last shown: this one goes at once.
        closedAtLoad_ = true;
        // Closing waits for the event loop, so the constructor has returned and its caller can
        // still ask closedAtLoad().
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    state.QuestRunning = true;
    // Has to be set before loadSentences, which hands it to the lesson's sentences.
    directionsTemplate_ = state.DirectionsText;
    state.TreasureTotal = 0;
    unlocked_->setText(QStringLiteral("Chests Unlocked: 0"));

    // The sentences come first, since their number decides how many chests placeChests shows.
    loadSentences();
    placeChests();
    // A map that cannot be played goes away at once: its theme must not start over what follows.
    if (loadError_.isEmpty())
        themeTimer_->start();
}

// The exercise is deleted in the destructor's body, while the members its callback uses still
// exist. unlock_ is a QPointer, so it is null when the exercise has already gone, and deleting
// null does nothing.
QuestForm::~QuestForm()
{
    // An exercise still open reports to this map when it closes: it goes with the map.
    delete unlock_;
}

// Fills quest_ from the student's history for a practice quest, otherwise from the chosen lesson,
// and leaves the reason in loadError_ when there is nothing to play. The constructor still places
// chests after an error, with whatever quest_ holds.
void QuestForm::loadSentences()
{
    const ProgramState& state = context_.state;
    if (state.PracticeQuest) {
        const QList<PracticeItem> items = SentencesToPractise(ReadHistory(historyPathOf(state.StudentFile)), state.TopicName);
        // Sentences from the history are narrowed to those the lesson files still contain before
        // the quest is made of them.
        quest_ = PracticeQuestSentences(context_.folder, state.TopicName, StillInLessons(context_.folder, state.TopicName, items));
        if (quest_.items.isEmpty())
            loadError_ = QStringLiteral("There are no sentences to practise in \"%1\" now.").arg(state.TopicName);
        return;
    }
    const LessonLoad load = LoadLesson(context_.folder, state.TopicName, state.LessonName);
    // Made even from a failed load; the load's own error then takes precedence over the message
    // about a lesson without sentences.
    quest_ = LessonQuestSentences(load.lesson, state.LessonName, directionsTemplate_);
    if (!load.ok())
        loadError_ = load.error;
    else if (quest_.items.isEmpty())
        loadError_ = QStringLiteral("The lesson \"%1\" of \"%2\" has no sentences, so there are no chests to open.")
                         .arg(state.LessonName, state.TopicName);
}

void QuestForm::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QAction* quit = file->addAction(QStringLiteral("Quit"));
    connect(quit, &QAction::triggered, this, [this] {
        if (context_.state.SoundEnabled)
            context_.sound.StopSound();
        context_.platform.quitProgram();
    });
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    connect(help->addAction(QStringLiteral("Glossary")), &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(help->addAction(QStringLiteral("About This Program")), &QAction::triggered, this,
            [this] { context_.navigator.showAbout(this); });
}

// Creates the widgets and timers once, with the chests and zoom rectangles hidden; W and H are the
// screen size in twips. Later methods only move, show or hide these widgets, so this has to run
// before any of them.
void QuestForm::buildBoard(double W, double H)
{
    auto* board = new QWidget(this);
    board->setObjectName(QStringLiteral("Board"));
    setCentralWidget(board);
    const ProgramFolder& folder = context_.folder;

    QLabel* background = stretchedPicture(board, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    placeTwips(background, 0, 0, W, H);
    // Kept because placeChests adds it to places that are relative to the map. On a screen 15360
    // twips wide it is (15360 - 8655) / 2 = 3352.5.
    mapLeft_ = (W - MapWidthTwips) / 2;
    mapImage_ = stretchedPicture(board, QStringLiteral("MapImage"), folder.path(ThemeFilesOf(context_.state.ThemeName).mapPicture));
    placeTwips(mapImage_, mapLeft_, MapTop, MapWidthTwips, MapHeightTwips);

    // The full number of chests is made here, before the sentences are known; placeChests shows
    // the ones that are needed.
    for (int k = 0; k < MaximumChests; ++k) {
        QLabel* chest = stretchedPicture(board, QStringLiteral("Chest_%1").arg(k), folder.path(QStringLiteral("\\graphics\\chest.gif")));
        chest->setCursor(Qt::PointingHandCursor);
        chest->resize(twips::size(ChestWidthTwips, ChestHeightTwips));
        chest->hide();
        // The mouse reaches clickChest through eventFilter, the keyboard through the callback
        // given on the next line.
        chest->installEventFilter(this);
        makeKeyboardClickable(chest, QStringLiteral("Chest %1").arg(k + 1), [this, k] { clickChest(k); });
        chests_[static_cast<std::size_t>(k)] = chest;
    }

    // Only the fills and sizes of this path are used, so its end points do not matter; clickChest
    // works out the real positions. The path must have an entry for each element of zoom_.
    const auto path = zoomPath({0, 0}, {0, 0});
    for (std::size_t m = 0; m < zoom_.size(); ++m) {
        auto* shape = new ZoomRectangle(path[m].fill, board);
        shape->setObjectName(QStringLiteral("Shape1_%1").arg(m));
        shape->resize(twips::size(path[m].place.width(), path[m].place.height()));
        shape->hide();
        zoom_[m] = shape;
    }

    // Leaves 1.2 label heights free below the treasure label. With H at 11520 its top is 11520 -
    // 1155 = 10365, and the counters start 648 twips higher, at 9717.
    const double treasureTop = H - 2.2 * TreasureHeight;
    treasure_ = counterLabel(board, QStringLiteral("TreasureLabel"), QStringLiteral("Treasure Recovered: $0"), QColor(0, 0, 255));
    treasure_->setAlignment(Qt::AlignCenter);
    setTextColour(treasure_, QColor(255, 255, 0));
    placeTwips(treasure_, (W - TreasureWidth) / 2, treasureTop, TreasureWidth, TreasureHeight);
    const double counterTop = treasureTop - 1.2 * CounterHeight;
    unlocked_ = counterLabel(board, QStringLiteral("Unlocked"), QString(), QColor(255, 255, 0));
    placeTwips(unlocked_, CounterLeft, counterTop, CounterWidth, CounterHeight);
    remaining_ = counterLabel(board, QStringLiteral("Remaining"), QString(), QColor(255, 255, 0));
    placeTwips(remaining_, W - CounterLeft - CounterWidth, counterTop, CounterWidth, CounterHeight);

    removalTimer_ = new QTimer(this);
    removalTimer_->setObjectName(QStringLiteral("Timer1"));
    // A single shot takes off one chest for each exercise won, whereas the zoom timer below
    // repeats until zoomTick stops it.
    removalTimer_->setSingleShot(true);
    connect(removalTimer_, &QTimer::timeout, this, &QuestForm::removeOpenedChest);
    zoomTimer_ = new QTimer(this);
    zoomTimer_->setObjectName(QStringLiteral("Timer2"));
    zoomTimer_->setInterval(ZoomMilliseconds);
    connect(zoomTimer_, &QTimer::timeout, this, &QuestForm::zoomTick);
    themeTimer_ = new QTimer(this);
    themeTimer_->setObjectName(QStringLiteral("Timer3"));
    themeTimer_->setSingleShot(true);
    themeTimer_->setInterval(1);
    connect(themeTimer_, &QTimer::timeout, this, &QuestForm::startThemeSound);
}

// Moves and shows a chest for each place PlaceChests returns, then sets the counters from that
// number. The number must not exceed the size of chests_, which is indexed without a check.
void QuestForm::placeChests()
{
    const QStringList lines =
        textfile::readLines(context_.folder.path(ThemeFilesOf(context_.state.ThemeName).chestCoordinates)).value_or(QStringList());
    const QList<QPointF> places = PlaceChests(lines, quest_.lesson.size());
    for (qsizetype k = 0; k < places.size(); ++k) {
        QLabel* chest = chests_[static_cast<std::size_t>(k)];
        // The offsets are added in twips and rounded once. With mapLeft_ at 3352.5 and a place of
        // (1000, 1500), the chest goes to pixel (290, 120).
        chest->move(twips::toPixels(mapLeft_ + places[k].x()), twips::toPixels(places[k].y() + MapTop));
        chest->show();
        chest->raise();
    }
    // Tab and the arrow keys visit the chests in reading order, and a screen reader numbers them so.
    const QList<int> order = ChestReadingOrder(places);
    // Reading order changes only the spoken name and the tab order, not the sentence. With the
    // order {2, 0, 1}, chests_[2] is called "Chest 1" but still asks the sentence at index 2.
    for (qsizetype n = 0; n < order.size(); ++n) {
        QLabel* chest = chests_[static_cast<std::size_t>(order[n])];
        chest->setAccessibleName(QStringLiteral("Chest %1").arg(n + 1));
        if (n > 0)
            setTabOrder(chests_[static_cast<std::size_t>(order[n - 1])], chest);
    }
    chestTotal_ = static_cast<int>(places.size());
    context_.state.ChestCountdown = static_cast<std::int16_t>(chestTotal_);
    remaining_->setText(QStringLiteral("Chests Remaining: ") + NumberText(chestTotal_));
}

void QuestForm::startThemeSound()
{
    themeTimer_->stop();
    if (!context_.state.SoundEnabled)
        return;
    // The loop plays on until StopSound, which clickChest and closeEvent call.
    context_.sound.PlaySoundLoop(context_.folder.path(ThemeFilesOf(context_.state.ThemeName).sound));
}

bool QuestForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (std::size_t k = 0; k < chests_.size(); ++k) {
            // A press on a chest of a locked map is not consumed here and goes on to the base
            // class.
            if (watched == chests_[k] && !inputLocked_) {
                clickChest(static_cast<int>(k));
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Starts the exercise of one chest, for mouse and keyboard alike. The exercise is created at once
// but shown only by zoomTick, after the opening zoom.
void QuestForm::clickChest(int chest)
{
    ProgramState& state = context_.state;
    // Refused until the chest opened before has been taken off the map, so none is left behind.
    if (inputLocked_ || removalTimer_->isActive() || !chests_[static_cast<std::size_t>(chest)]->isVisible())
        return;
    if (state.SoundEnabled)
        context_.sound.StopSound();
    state.ChestWon = false;
    // recordAttempt and removeOpenedChest find the chest through this member, so it must not
    // change until the opened chest has been taken off.
    currentChest_ = chest;
    ParseQuestSentence(state, quest_.lesson, chest, quest_.items.value(chest).directionsTemplate,
                       {TranslationTable::of(context_.folder), RandomSource::program()});
    setInputLocked(true);
    unlock_ = context_.navigator.makeUnlockExercise(
        this, [this](bool opened, const std::optional<ItemOutcome>& outcome) { unlockClosed(opened, outcome); });

    const QLabel* chestLabel = chests_[static_cast<std::size_t>(chest)];
    const QPoint onBoard = chestLabel->pos();
    // Widget positions are pixels while the path is reckoned in twips, hence the conversion here
    // and back again below: pixel 290 is 4350 twips.
    const auto path = zoomPath(QPointF(twips::fromPixels(onBoard.x()), twips::fromPixels(onBoard.y())),
                               QPointF(twips::fromPixels(unlock_->x()), twips::fromPixels(unlock_->y())));
    for (std::size_t m = 0; m < zoom_.size(); ++m) {
        zoom_[m]->move(twips::toPixels(path[m].place.x()), twips::toPixels(path[m].place.y()));
        // placeChests raised the chests above the rectangles, so these are raised in turn; a later
        // one ends up over an earlier one.
        zoom_[m]->raise();
    }
    // The step and UnlockFinished are reset before the timer starts, so that the first tick begins
    // the opening zoom at rectangle 0.
    zoomStep_ = 0;
    state.UnlockFinished = false;
    zoomTimer_->start();
}

// UnlockFinished chooses the direction. Opening, ticks 1 to 7 show rectangles 0 to 6 and tick 8
// shows the exercise; closing, ticks 1 to 7 hide 6 to 0 and tick 8 starts the theme again.
void QuestForm::zoomTick()
{
    if (!context_.state.UnlockFinished) {
        if (zoomStep_ < static_cast<int>(zoom_.size())) {
            zoom_[static_cast<std::size_t>(zoomStep_++)]->show();
            return;
        }
        // The closing zoom counts down from the last rectangle, so the step is left at its index.
        zoomStep_ = 6;
        zoomTimer_->stop();
        if (unlock_) {
            unlock_->show();
            // A window handle exists only once the window has been created natively, so this
            // follows show(). The transient parent ties the exercise to the map for the window
            // system.
            if (unlock_->windowHandle() && windowHandle())
                unlock_->windowHandle()->setTransientParent(windowHandle());
            unlock_->activateWindow();
        }
        return;
    }
    if (zoomStep_ > -1) {
        zoom_[static_cast<std::size_t>(zoomStep_--)]->hide();
        return;
    }
    zoomTimer_->stop();
    themeTimer_->start();
}

// Called when the exercise closes, with an outcome only if there is an attempt to record. The
// attempt is recorded first, while currentChest_ still names its chest.
void QuestForm::unlockClosed(bool chestOpened, const std::optional<ItemOutcome>& outcome)
{
    ProgramState& state = context_.state;
    if (outcome)
        recordAttempt(*outcome);
    if (chestOpened) {
        state.ChestWon = true;
        // Started before the lock is lifted: clickChest refuses while this timer runs, so a quick
        // click cannot replace currentChest_ or clear ChestWon before the chest is gone.
        removalTimer_->start(RemovalMilliseconds);
    }
    setInputLocked(false);
    // Must be true before the timer's next tick, or zoomTick would take the opening branch again.
    state.UnlockFinished = true;
    zoomTimer_->start();
}

void QuestForm::recordAttempt(const ItemOutcome& outcome)
{
    ProgramState& state = context_.state;
    // The item carries its own lesson and line, because the sentences of a practice quest need not
    // come from one lesson.
    const QuestItem item = quest_.items.value(currentChest_);
    const AttemptMode mode = state.PracticeQuest ? AttemptMode::Practice : AttemptMode::Quest;
    QString why;
    const RecordUpdate update = RecordSignedInAttempt(
        state, currentAttempt(state, item.lesson, item.line, mode, outcome, context_.platform.currentDateTime()), &why);
    // Told once a quest, after the exercise has gone: the quest goes on, and the result at its end
    // is saved or told apart.
    if (update != RecordUpdate::Saved && !attemptFailureShown_) {
        // Set before the message is queued, so that later failures in this quest stay silent.
        attemptFailureShown_ = true;
        // The reason is captured by value, as the local is gone when the message appears. With
        // this form as the timer's context, nothing is shown if the form is destroyed first.
        QTimer::singleShot(0, this, [this, why] {
            context_.platform.messageBox(attemptNotSavedText(why), MessageButtons::Ok, ProgramName, this);
        });
    }
}

// Takes the opened chest off the map and brings the counters up to date. A hidden chest fails
// clickChest's visibility test, so it cannot be opened twice.
void QuestForm::removeOpenedChest()
{
    ProgramState& state = context_.state;
    if (!state.ChestWon)
        return;
    chests_[static_cast<std::size_t>(currentChest_)]->hide();
    --state.ChestCountdown;
    announce(remaining_, QStringLiteral("Chests Remaining: ") + NumberText(state.ChestCountdown));
    // Derived from the countdown so that the two counters agree: with 8 chests and 5 remaining, 3
    // are unlocked.
    announce(unlocked_, QStringLiteral("Chests Unlocked: ") + NumberText(chestTotal_ - state.ChestCountdown));
    state.ChestWon = false;
    announce(treasure_, QStringLiteral("Treasure Recovered: $") + NumberText(state.TreasureTotal));
    if (state.ChestCountdown == 0)
        endQuest();
}

void QuestForm::endQuest()
{
    mapImage_->hide();
    unlocked_->hide();
    remaining_->hide();
    treasure_->hide();
    auto* results = new WinnerForm(context_, this);
    results->show();
    results->activateWindow();  // the keys go to the results, not to the map behind them
    if (results->windowHandle() && windowHandle())
        results->windowHandle()->setTransientParent(windowHandle());
    // Set before the lock is applied; from here on setInputLocked(false) no longer frees the map.
    finished_ = true;
    setInputLocked(true);
    removalTimer_->stop();
}

void QuestForm::setInputLocked(bool locked)
{
    // The map stays as it looks; only its chests and menus stop taking input.
    inputLocked_ = locked || finished_;
    menuBar()->setEnabled(!inputLocked_);
}

// Only a close from the window system is refused; a call of close() by the program goes through
// even while the map is locked.
void QuestForm::closeEvent(QCloseEvent* event)
{
    // While an exercise or the results are open the map takes no input, and its close box none
    // either: closing it then would leave the exercise alone on an empty screen.
    if (inputLocked_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    // Without this a pending tick could still show the exercise or start the theme after the map
    // has closed.
    themeTimer_->stop();
    zoomTimer_->stop();
    removalTimer_->stop();
    // A map closed at load leaves the sound alone, since it may belong to the map that was there
    // before.
    if (context_.state.SoundEnabled && !closedAtLoad_)
        context_.sound.StopSound();
    QMainWindow::closeEvent(event);
}
