/*
 * Bridges the time in which the quest map is built. The constructor lays out the screen from the
 * quest name and theme in the program state and starts a timer, whose single tick runs loadMap.
 * That creates the map without showing it and either offers "Begin!" or, when the quest cannot be
 * played, reports the reason and returns to the main menu. begin then shows the finished map and
 * closes this window.
 */
#include "quest/quest_preview.h"

#include "platform/twips.h"
#include "quest/catalogue.h"
#include "quest/quest_form.h"
#include "shell/screen_style.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr double GoalTop = 390;
constexpr double BackWidth = 8130;
constexpr double BackHeight = 6615;
constexpr double WaitWidth = 3405;
constexpr double WaitHeight = 555;
constexpr double BeginWidth = 3750;
constexpr double BeginHeight = 735;
constexpr double DecorationWidth = 1320;
constexpr double DecorationHeight = 915;
constexpr double DecorationGap = 450;  // between a decoration and "Begin!"
}  // namespace

QuestPreview::QuestPreview(AppContext& context) : context_(context)
{
    const ProgramState& state = context_.state;
    setUpMainWindow(this, QStringLiteral("QuestPreview"), state.QuestName + QStringLiteral("!"), QColor(0, 0, 192));
    const twips::Size screen = context_.platform.screenSize();
    const double W = screen.width;
    const double H = screen.height;
    resize(twips::size(W, H));
    const ProgramFolder& folder = context_.folder;

    QLabel* background = stretchedPicture(this, QStringLiteral("Image2"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    placeTwips(background, 0, 0, W, H);

    QLabel* goal = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Unlock all of the treasure chests to clear the level!"),
                             timesFont(27.75));
    goal->setFrameShape(QFrame::Box);
    goal->setAlignment(Qt::AlignCenter);
    setTextColour(goal, QColor(255, 255, 0));
    // Measured after the text, font and frame are set, since all of them count in the label's
    // size. The backdrop is placed from the measured height, so a larger font moves it down
    // instead of covering it.
    goal->adjustSize();
    const double goalWidth = twips::fromPixels(goal->width());
    const double goalHeight = twips::fromPixels(goal->height());
    goal->move(twips::toPixels((W - goalWidth) / 2), twips::toPixels(GoalTop));

    QLabel* backdrop = stretchedPicture(this, QStringLiteral("BackImage"),
                                        folder.path(ThemeFilesOf(state.ThemeName).backdrop));
    // A goal label 600 twips high puts the backdrop at 390 + 720 = 1110.
    placeTwips(backdrop, (W - BackWidth) / 2, GoalTop + 1.2 * goalHeight, BackWidth, BackHeight);

    pleaseWait_ = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Please Wait..."), timesFont(26.25));
    pleaseWait_->setAlignment(Qt::AlignCenter);
    setBackgroundColour(pleaseWait_, QColor(0, 0, 192));
    setTextColour(pleaseWait_, QColor(255, 255, 128));
    // The lower edge lies on the middle of the screen. Created after the backdrop, the label is
    // drawn over it.
    placeTwips(pleaseWait_, (W - WaitWidth) / 2, H / 2 - WaitHeight, WaitWidth, WaitHeight);

    const double beginTop = H - 2.2 * BeginHeight;
    const double beginLeft = (W - BeginWidth) / 2;
    begin_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Begin!"), timesFont(27.75));
    placeTwips(begin_, beginLeft, beginTop, BeginWidth, BeginHeight);
    begin_->hide();
    connect(begin_, &QPushButton::clicked, this, &QuestPreview::begin);

    const double decorationTop = beginTop - 0.3 * DecorationHeight;
    const double leftDecoration = beginLeft - DecorationGap - DecorationWidth;
    QLabel* left = stretchedPicture(this, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\previewleft.gif")));
    placeTwips(left, leftDecoration, decorationTop, DecorationWidth, DecorationHeight);
    QLabel* right = stretchedPicture(this, QStringLiteral("Image3"), folder.path(QStringLiteral("\\graphics\\previewright.gif")));
    // Mirrors the left picture. On a screen 19200 twips wide "Begin!" covers 7725 to 11475; the
    // left picture starts at 5955 and this one at 11925, each 450 twips away from the button.
    placeTwips(right, W - leftDecoration - DecorationWidth, decorationTop, DecorationWidth, DecorationHeight);

    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    // The tick comes from the event loop, after the constructor has returned, so showQuestPreview
    // can show this window before the map is built.
    timer->setInterval(1);
    connect(timer, &QTimer::timeout, this, &QuestPreview::loadMap);
    timer->start();
}

void QuestPreview::loadMap()
{
    map_ = new QuestForm(context_);
    if (!map_->loadError().isEmpty()) {
        // A quest that can never end is not started: say why and go back to the main menu.
        const QString error = map_->loadError();
        // The text is copied first because loadError() gives a reference into the map, which
        // closing may destroy.
        map_->close();
        context_.platform.messageBox(error, MessageButtons::Ok, ProgramName, this);
        context_.navigator.showMainMenu(this);
        return;
    }
    begin_->show();
    pleaseWait_->hide();
}

// map_ turns null by itself when the map is destroyed, and then the preview merely closes.
// Otherwise the map is shown first, so one window follows the other without a gap.
void QuestPreview::begin()
{
    if (map_)
        map_->showMaximized();
    close();
}

QuestPreview* showQuestPreview(AppContext& context)
{
    auto* preview = new QuestPreview(context);
    preview->showMaximized();
    return preview;
}
