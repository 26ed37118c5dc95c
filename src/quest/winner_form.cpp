#include "quest/winner_form.h"

#include "platform/twips.h"
#include "quest/catalogue.h"
#include "quest/quest_form.h"
#include "quest/quest_results.h"
#include "shell/screen_style.h"
#include "teacher/record_quest_result.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr double FormWidth = 5865;
constexpr double FormHeight = 5145;
constexpr int HarpTickMilliseconds = 10;

// Centres across the form's fixed width and leaves the height to the caller: a label 5550 wide
// starts at (5865 - 5550) / 2 = 157.5 twips.
QLabel* centredLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font, double top, double width,
                     double height)
{
    QLabel* label = makeLabel(parent, name, text, font);
    label->setAlignment(Qt::AlignCenter);
    placeTwips(label, (FormWidth - width) / 2, top, width, height);
    return label;
}

// Where this family is not installed, Qt substitutes another one.
QFont playfulFont(qreal points, bool italic)
{
    QFont font(QStringLiteral("Tempus Sans ITC"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

}  // namespace

WinnerForm::WinnerForm(AppContext& context, QuestForm* map)
    : QWidget(map, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), context_(context), map_(map)
{
    setObjectName(QStringLiteral("WinnerForm"));
    setWindowTitle(QStringLiteral("Quest Results"));  // what a screen reader calls the window
    setAttribute(Qt::WA_DeleteOnClose);
    setBackgroundColour(this, QColor(255, 0, 0));
    const twips::Size screen = context_.platform.screenSize();
    setGeometry(twips::rect(screen.width / 2 - FormWidth / 2, screen.height / 2 - FormHeight / 2, FormWidth, FormHeight));

    const ProgramState& state = context_.state;
    QLabel* back = stretchedPicture(this, QStringLiteral("BackImage"),
                                    context_.folder.path(ThemeFilesOf(state.ThemeName).backdrop));
    placeTwips(back, 150, 120, 5550, 4875);

    QLabel* lesson = centredLabel(this, QStringLiteral("LessonLabel"), state.LessonName, timesFont(12), 255, 5550, 315);
    setBackgroundColour(lesson, QColor(192, 255, 192));
    QLabel* quest = centredLabel(this, QStringLiteral("QuestLabel"), state.QuestName, timesFont(26.25, true, true), 615, 5550, 540);
    setTextColour(quest, QColor(255, 255, 0));
    shrinkToFit(quest, 12);
    shrinkToFit(lesson, 8);
    QLabel* complete = centredLabel(this, QStringLiteral("Label1"), QStringLiteral("Complete!"), timesFont(36, true, true), 1155, 5550, 780);
    setTextColour(complete, QColor(255, 255, 0));

    QLabel* treasure = centredLabel(this, QStringLiteral("Label2"), treasureRecoveredText(state.TreasureTotal),
                                    playfulFont(18, true), 1980, 4650, 1050);
    treasure->setFrameShape(QFrame::Box);
    shrinkToFit(treasure, 10);
    setBackgroundColour(treasure, QColor(255, 192, 192));
    setTextColour(treasure, QColor(255, 0, 0));
    QLabel* lost = centredLabel(this, QStringLiteral("Label3"), lostChestsText(state.TreasureTotal), playfulFont(12, false), 3060, 4995, 375);
    lost->setFrameShape(QFrame::Box);
    setBackgroundColour(lost, QColor(192, 255, 192));
    shrinkToFit(lost, 8);

    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Shape1"));
    setBackgroundColour(frame, QColor(255, 0, 0));
    placeTwips(frame, 1575, 3795, 2670, 1050);
    QPushButton* proceedButton = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Continue"), timesFont(24));
    placeTwips(proceedButton, 1680, 3930, 2445, 780);
    connect(proceedButton, &QPushButton::clicked, this, &WinnerForm::proceed);

    // Practice changes no lesson's result: its answers are in the history already.
    if (!state.StudentFile.isEmpty() && !state.PracticeQuest)
        recordResult();

    auto* harp = new QTimer(this);
    harp->setObjectName(QStringLiteral("Timer2"));
    harp->setInterval(HarpTickMilliseconds);
    connect(harp, &QTimer::timeout, this, &WinnerForm::playHarp);
    harp->start();
}

void WinnerForm::recordResult()
{
    ProgramState& state = context_.state;
    // A record that is gone or cannot be written keeps what it had and the quest ends as usual, but
    // the child is told that this result was not kept, and why. A record renamed by a new password
    // is followed, and the student stays signed in to it.
    QString why;
    ResultOwner owner{state.StudentFile, state.StudentFirstName, state.StudentLastName};
    const RecordUpdate update = RecordQuestResultOf(owner, state.TopicKey, state.LessonKey, state.TreasureTotal, &why);
    state.StudentFile = owner.recordPath;
    if (update == RecordUpdate::Busy)
        context_.platform.messageBox(ResultBusyText, MessageButtons::Ok, ProgramName, this);
    else if (update != RecordUpdate::Saved)
        context_.platform.messageBox(resultNotSavedText(why), MessageButtons::Ok, ProgramName, this);
}

// Runs on each tick, as the timer repeats. With sound off the harp stays pending and plays on the
// first tick after sound is switched on; once played, harpPending_ keeps later ticks silent.
void WinnerForm::playHarp()
{
    if (context_.state.SoundEnabled && harpPending_) {
        context_.sound.PlaySoundOnce(context_.folder.path(QStringLiteral("\\sounds\\harp.wav")));
        harpPending_ = false;
    }
}

// Acts when the window loses activation while visible. raise() restores its place in front without
// taking the focus back.
void WinnerForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The results stay in front until "Continue".
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        raise();
}

void WinnerForm::closeEvent(QCloseEvent* event)
{
    // The window manager's close (Alt+F4) is taken as "Continue": the map behind takes no input any
    // more, so closing the results alone would leave the child with no way on.
    if (event->spontaneous()) {
        // The event stays accepted, so this window closes too after the return. A close() from
        // code is not spontaneous and takes the plain path below, without opening another menu.
        proceed();
        return;
    }
    QWidget::closeEvent(event);
}

void WinnerForm::proceed()
{
    // The main menu closes the map and the results once it shows.
    context_.navigator.showMainMenu(this);
    // The check is needed because showing the menu may already have destroyed the map. Keep this
    // step last: the map owns this form, which can go with it.
    if (map_)
        map_->close();
}
