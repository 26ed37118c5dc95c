/*
 * Leads from a paged list of quests to the lessons of the chosen one, in a single window.
 * buildControls creates the controls of both steps; ShowQuestPage fills the quest buttons for the
 * current page, and chooseQuest stores the topic in ProgramState and swaps the controls.
 * beginQuest then adds the lesson and its directions to that state and opens the preview. If the
 * student has sentences to practise, an extra first row moves the lessons down by one, which
 * fillLessonList and beginQuest both have to reckon with.
 */
#include "quest/quest_options.h"

#include "history/practice.h"
#include "platform/twips.h"
#include "quest/quest_preview.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {

// Places and sizes in this block are in twips.
constexpr double ToolbarHeight = 870;
constexpr double BannerWidth = 5760;
constexpr double BannerHeight = 1050;
constexpr double BannerTop = 1020;
constexpr double QuestWidth = 8475;
constexpr double QuestHeight = 645;
constexpr double FirstQuestTop = 2940;
constexpr double PagingWidth = 2865;
constexpr double PagingHeight = 555;
constexpr double BackLeft = 210;
// The lesson step's heading and list stand below the banner, across the screen.
constexpr double LessonLeft = 600;
constexpr double LessonLabelTop = 2235;
constexpr double LessonLabelHeight = 555;
constexpr double LessonListGap = 150;

const QColor Brown(128, 64, 0);
const QColor PaleYellow(255, 255, 128);

}  // namespace

// The number of pages follows from the catalogue, so catalogue_ must be initialised before pages_;
// C++ goes by the order of declaration in the class, not by the order of this list.
QuestOptions::QuestOptions(AppContext& context)
    : context_(context), catalogue_(LoadQuestCatalogue(context.folder)), pages_(static_cast<int>(catalogue_.size()))
{
    setUpMainWindow(this, QStringLiteral("QuestOptions"), QStringLiteral("Quest Options"), Brown);
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    buildControls(screen.width, screen.height);
    // Needs the buttons from buildControls, which start out hidden and without captions.
    ShowQuestPage();
}

// Creates the controls of both steps at once, those of the lesson step hidden, so that chooseQuest
// only has to switch visibility. W and H are the screen size in twips.
void QuestOptions::buildControls(double W, double H)
{
    const ProgramFolder& folder = context_.folder;
    QLabel* background = stretchedPicture(this, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    placeTwips(background, 0, ToolbarHeight, W, H + 850);

    QToolBar* toolbar = makeToolbar(this, ToolbarHeight);
    toolbar->setGeometry(0, 0, twips::toPixels(W), twips::toPixels(ToolbarHeight));
    QAction* glossary = addToolbarButton(toolbar, folder, GlossaryText, QStringLiteral("List of Online Grammar Lessons"),
                                         QStringLiteral("tb_glossary.png"));
    QAction* about = addToolbarButton(toolbar, folder, AboutText, QStringLiteral("About Syntavo"), QStringLiteral("tb_about.png"));
    QAction* quit = addToolbarButton(toolbar, folder, QuitText, QStringLiteral("Exit Syntavo"), QStringLiteral("tb_quit.png"));
    connect(glossary, &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(about, &QAction::triggered, this, [this] { context_.navigator.showAbout(this); });
    connect(quit, &QAction::triggered, this, [this] { context_.platform.quitProgram(); });

    QLabel* banner = stretchedPicture(this, QStringLiteral("Image2"), folder.path(QStringLiteral("\\graphics\\questbanner.jpg")));
    placeTwips(banner, (W - BannerWidth) / 2, BannerTop, BannerWidth, BannerHeight);

    // Leaves the same margin on both sides; the heading, the lesson label and the list share this
    // width.
    const double lessonWidth = W - 2 * LessonLeft;
    heading_ = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Choose a Quest:"), timesFont(21.75));
    setTextColour(heading_, QColor(255, 255, 192));
    placeTwips(heading_, LessonLeft, LessonLabelTop, lessonWidth, LessonLabelHeight);

    for (int i = 0; i < PageCursor::PageSize; ++i) {
        const double left = (W - QuestWidth) / 2;
        // The rows are 1.3 button heights apart, which leaves a gap of 0.3: the first is at 2940,
        // the second at 2940 + 838.5 = 3778.5.
        const double top = FirstQuestTop + i * 1.3 * QuestHeight;
        // Created before its button, because a sibling widget made later is stacked above an
        // earlier one.
        QLabel* band = stretchedPicture(this, QStringLiteral("ColorBack_%1").arg(i), folder.path(QStringLiteral("\\graphics\\colorback.jpg")));
        // Behind its button, hidden by it: offset, it stood out in pink above and beside the button.
        placeTwips(band, left, top, QuestWidth, QuestHeight);
        band->hide();
        colorBacks_[static_cast<std::size_t>(i)] = band;

        QPushButton* quest = makeButton(this, QStringLiteral("QuestButton_%1").arg(i), {}, timesFont(18));
        placeTwips(quest, left, top, QuestWidth, QuestHeight);
        quest->hide();
        // Passes the slot on the page, not the topic; chooseQuest adds the start of the page that
        // is showing at the time of the click.
        connect(quest, &QPushButton::clicked, this, [this, i] { chooseQuest(i); });
        questButtons_[static_cast<std::size_t>(i)] = quest;
    }

    // Leaves 1.2 button heights below the row: with H at 11520 the top is 11520 - 1221 = 10299.
    const double pagingTop = H - 2.2 * PagingHeight;
    // Gives the right-hand button the same margin as Back has on the left: 15360 - 2865 - 210 =
    // 12285 on a screen 15360 twips wide.
    const double rightLeft = W - PagingWidth - BackLeft;
    back_ = makeButton(this, QStringLiteral("Command4"), QStringLiteral("<-Back"), timesFont(21.75));
    placeTwips(back_, BackLeft, pagingTop, PagingWidth, PagingHeight);
    back_->setEnabled(false);
    // The page moves first, then the redraw reads the new position and sets both paging buttons.
    connect(back_, &QPushButton::clicked, this, [this] {
        pages_.back();
        ShowQuestPage();
    });
    more_ = makeButton(this, QStringLiteral("Command3"), QStringLiteral("More->"), timesFont(21.75));
    placeTwips(more_, rightLeft, pagingTop, PagingWidth, PagingHeight);
    connect(more_, &QPushButton::clicked, this, [this] {
        pages_.next();
        ShowQuestPage();
    });
    cancel_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), timesFont(21.75));
    placeTwips(cancel_, (W - PagingWidth) / 2, pagingTop, PagingWidth, PagingHeight);
    connect(cancel_, &QPushButton::clicked, this, &QuestOptions::cancel);

    lessonLabel_ = makeLabel(this, QStringLiteral("LessonLabel"), QStringLiteral("Choose a Lesson:"), timesFont(21.75));
    setBackgroundColour(lessonLabel_, PaleYellow);
    setTextColour(lessonLabel_, QColor(0, 0, 255));
    // Lies exactly over the first step's heading, so only one of the two may be visible at a time.
    placeTwips(lessonLabel_, LessonLeft, LessonLabelTop, lessonWidth, LessonLabelHeight);
    lessonLabel_->hide();

    lessonList_ = new QListWidget(this);
    lessonList_->setObjectName(QStringLiteral("LessonList"));
    lessonList_->setFont(timesFont(21.75));
    lessonList_->setCursor(Qt::PointingHandCursor);
    setBackgroundColour(lessonList_, PaleYellow);
    setTextColour(lessonList_, QColor(255, 0, 0));
    // Comes to 2235 + 555 + 150 = 2940, the height at which the quest buttons begin. The list
    // fills the space from here to one gap above the bottom row.
    const double listTop = LessonLabelTop + LessonLabelHeight + LessonListGap;
    placeTwips(lessonList_, LessonLeft, listTop, lessonWidth, pagingTop - LessonListGap - listTop);
    lessonList_->hide();
    connect(lessonList_, &QListWidget::itemDoubleClicked, this, &QuestOptions::beginQuest);
    lessonList_->setAccessibleName(lessonLabel_->text());

    start_ = makeButton(this, QStringLiteral("StartButton"), QStringLiteral("Begin!"), timesFont(21.75));
    // Takes the place of More, which chooseQuest hides as it shows this button.
    placeTwips(start_, rightLeft, pagingTop, PagingWidth, PagingHeight);
    start_->hide();
    connect(start_, &QPushButton::clicked, this, &QuestOptions::beginQuest);
    enterActsAsDoubleClick(lessonList_, start_);
}

// Fills the slots from the current page and hides those left over on a page that is not full. It
// has to be called after each move of pages_, as nothing else updates the buttons.
void QuestOptions::ShowQuestPage()
{
    for (int j = 0; j < PageCursor::PageSize; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        const bool shown = j < pages_.shownCount();
        if (shown) {
            // The slot becomes an index into the whole catalogue: slot 2 of a page that starts at
            // 8 is topic 10.
            const qsizetype k = pages_.pageStart() + j;
            // A topic "Verbs" with the quest name "Lost City" reads "Verbs-- Lost City!". Where
            // QuestNames.dat is shorter than directory.dat the name is simply empty.
            setFittedCaption(questButtons_[slot],
                             catalogue_.topic(k) + QStringLiteral("-- ") + catalogue_.questName(k) + QStringLiteral("!"),
                             timesFont(18));
        }
        // The band follows its button, so that no coloured strip is left where a slot is empty.
        questButtons_[slot]->setVisible(shown);
        colorBacks_[slot]->setVisible(shown);
    }
    back_->setEnabled(pages_.backEnabled());
    more_->setEnabled(pages_.nextEnabled());
}

// Stores the chosen topic and turns the window over to the lesson step. The quest buttons do not
// come back after this; Cancel leads to the main menu.
void QuestOptions::chooseQuest(int button)
{
    for (int j = 0; j < PageCursor::PageSize; ++j) {
        questButtons_[static_cast<std::size_t>(j)]->hide();
        colorBacks_[static_cast<std::size_t>(j)]->hide();
    }
    ProgramState& state = context_.state;
    // The stored number counts from 1 and the catalogue from 0: button 2 on a page starting at 8
    // gives number 11 and index 10.
    state.TopicNumber = static_cast<std::int16_t>(pages_.pageStart() + button + 1);
    const qsizetype k = state.TopicNumber - 1;
    state.TopicName = catalogue_.topic(k);
    state.QuestName = catalogue_.questName(k);
    state.TopicKey = state.TopicName;
    state.ThemeName = catalogue_.theme(k);

    // Reads the topic from the shared state, so it has to follow the assignments above.
    fillLessonList();

    heading_->hide();
    lessonLabel_->show();
    lessonList_->show();
    start_->show();
    // Cancel moves to the place Back leaves free and keeps its height; Begin appears on the right.
    cancel_->move(back_->x(), cancel_->y());
    more_->hide();
    back_->hide();
}

// Appends rows without clearing the list, so it expects an empty one. Hiding the quest buttons
// beforehand keeps the user from choosing a second time.
void QuestOptions::fillLessonList()
{
    const ProgramState& state = context_.state;
    // Kept as a member because beginQuest turns a row back into a name through this list, and its
    // order is also the order of the directions file.
    lessons_ = ListLessons(context_.folder, state.TopicName);
    LessonGuide guide;
    // Without a student file the guide stays as constructed, as there is no history to draw on.
    if (!state.StudentFile.isEmpty())
        guide = LessonGuideFor(context_.folder, state.StudentFile, state.TopicName, lessons_);
    // Decides the meaning of the rows: when true, row 0 is the practice entry and lesson i stands
    // in row i + 1.
    practiceShown_ = guide.practiceCount > 0;
    // The two entries of a student's own stand out from the lessons in colour too (both well over
    // 4.5:1 on the list's pale yellow).
    if (practiceShown_)
        (new QListWidgetItem(practiceEntryText(guide.practiceCount), lessonList_))->setForeground(QColor(0, 0, 160));
    for (qsizetype i = 0; i < lessons_.size(); ++i) {
        // The suggested lesson may carry a different text in the list, so the lesson name must be
        // taken from lessons_, not from the item.
        auto* item = new QListWidgetItem(i == guide.suggested ? suggestedLessonText(lessons_[i]) : lessons_[i], lessonList_);
        if (i == guide.suggested)
            item->setForeground(QColor(0, 100, 0));
    }
    // The first lesson stays the one chosen at first, as without a history.
    if (!lessons_.isEmpty())
        lessonList_->setCurrentRow(practiceShown_ ? 1 : 0);
    else if (practiceShown_)
        lessonList_->setCurrentRow(0);
}

// Turns the chosen row into a practice quest or a lesson, stores it in ProgramState and moves on
// to the preview. Nothing is stored when the row stands for neither.
void QuestOptions::beginQuest()
{
    ProgramState& state = context_.state;
    // Qt gives -1 when no row is current, as in an empty list.
    const int row = lessonList_->currentRow();
    const bool practice = practiceShown_ && row == 0;
    // With the practice entry shown, row 3 is lesson 2. Row 0 then gives -1, which is why practice
    // is tested before lesson is used as an index.
    const int lesson = practiceShown_ ? row - 1 : row;
    if (row < 0 || (!practice && lesson >= lessons_.size())) {
        // A topic folder without lessons leaves nothing to begin.
        context_.platform.messageBox(QStringLiteral("There are no lessons in \"%1\" yet. Please choose another quest.")
                                         .arg(state.TopicName),
                                     MessageButtons::Ok, ProgramName, this);
        return;
    }
    const QString prompt = QStringLiteral("Would you like to review ") + state.TopicName + QStringLiteral(" before starting your quest?");
    // QuestForm reads this flag to choose between the history and the lesson file as the source of
    // its sentences.
    state.PracticeQuest = practice;
    // A practice quest has no lesson of its own and carries a fixed name in its place.
    state.LessonName = practice ? PracticeLessonName : lessons_[lesson];
    state.LessonKey = state.LessonName;
    const QStringList directions = ReadDirectionsFile(context_.folder, state.TopicName);
    // A practice quest shows each sentence with the directions of its own lesson.
    state.DirectionsText =
        practice ? QString() : DirectionsLine(directions, lessons_.size(), lesson, DirectionsBlock::Quest);
    state.DirectionsFile = state.TopicName;
    // Asked before the preview opens, so the question stands over this window; the answer is acted
    // on only afterwards.
    const bool review = context_.platform.messageBox(prompt, MessageButtons::YesNo, QStringLiteral("Review?"), this) == MessageAnswer::Yes;

    showQuestPreview(context_);
    if (review)
        context_.navigator.showLessonText(state.DirectionsFile);
    // This window closes last, once the preview and any review text have been opened.
    close();
}

void QuestOptions::cancel()
{
    context_.navigator.showMainMenu(this);
}

// Returns null when there is no topic to offer, so a caller must test the result before using it.
QuestOptions* showQuestOptions(AppContext& context, QWidget* opener)
{
    if (!CatalogueHasTopics(context.folder)) {
        context.platform.messageBox(NoQuestsText, MessageButtons::Ok, ProgramName, opener);
        return nullptr;
    }
    // Made only after the check, so it is not opened on a catalogue already found to be empty.
    auto* chooser = new QuestOptions(context);
    chooser->showMaximized();
    return chooser;
}
