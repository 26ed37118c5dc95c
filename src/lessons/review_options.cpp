/*
 * Runs a two-step chooser in one window: the topic step and the lesson step are built on top of
 * each other, and chooseTopic swaps the first for the second once the topic proves to have
 * lessons. The topic stored in the program state at that swap is what beginReview later uses to
 * find the directions. beginReview completes the state, creates the review from it, asks about the
 * lesson text and closes the chooser. showReviewOptions is the way in and builds the window only
 * when the catalogue has topics.
 */
#include "lessons/review_options.h"

#include "lessons/review.h"
#include "platform/twips.h"
#include "quest/catalogue.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {

constexpr double ToolbarHeight = 870;
constexpr double ImageTop = 810;
constexpr double ButtonWidth = 2535;
constexpr double ButtonHeight = 705;
constexpr double TitleTop = 1170;
constexpr double TitleHeight = 735;
constexpr double ListLeft = 600;
constexpr double HeadingTop = 2040;
constexpr double HeadingHeight = 555;
constexpr double ListTop = 2700;
constexpr double ListGap = 300; // between a list and the buttons below it

const QColor Brown(128, 64, 0);
const QColor ListText(0, 0, 192);
const QColor HeadingText(255, 255, 192);

// The parent owns the list, so the pointer given back must not be deleted separately.
QListWidget* makeList(QWidget* parent, const QString& name, qreal points, const QColor& back)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(timesFont(points));
    list->setCursor(Qt::PointingHandCursor);
    setBackgroundColour(list, back);
    setTextColour(list, ListText);
    return list;
}

} // namespace

ReviewOptions::ReviewOptions(AppContext& context) : context_(context)
{
    setUpMainWindow(this, QStringLiteral("ReviewOptions"), QStringLiteral("Grammar Review Options"), Brown);
    const twips::Size screen = context_.platform.screenSize();
    // Every control is placed once from the screen size; nothing here moves them when the window
    // changes size later.
    resize(twips::size(screen.width, screen.height));
    buildControls(screen.width, screen.height);

    // Filled after buildControls, which creates the list. Choosing row 0 lets OK work at once; an
    // empty list has no current item, and chooseTopic answers that with a message.
    topicList_->addItems(ReadCatalogueFile(context_.folder.path(QStringLiteral("directory.dat"))));
    if (topicList_->count() > 0)
        topicList_->setCurrentRow(0);
}

void ReviewOptions::buildControls(double W, double H)
{
    const ProgramFolder& folder = context_.folder;
    QLabel* background =
        stretchedPicture(this, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    // The picture starts 60 twips above the toolbar's lower edge and ends 10 twips below the
    // window (810 + H - 800 = H + 10).
    placeTwips(background, 0, ImageTop, W, H - 800);

    QToolBar* toolbar = makeToolbar(this, ToolbarHeight);
    toolbar->setGeometry(0, 0, twips::toPixels(W), twips::toPixels(ToolbarHeight));
    QAction* glossary =
        addToolbarButton(toolbar, folder, GlossaryText, QStringLiteral("List of Online Grammar Lessons"),
                         QStringLiteral("tb_glossary.png"));
    QAction* about =
        addToolbarButton(toolbar, folder, AboutText, QStringLiteral("About Syntavo"), QStringLiteral("tb_about.png"));
    QAction* quit =
        addToolbarButton(toolbar, folder, QuitText, QStringLiteral("Exit Syntavo"), QStringLiteral("tb_quit.png"));
    // Passing `this` as the context ends the connection with the window, so the lambda cannot run
    // on a destroyed chooser.
    connect(glossary, &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(about, &QAction::triggered, this, [this] { context_.navigator.showAbout(this); });
    connect(quit, &QAction::triggered, this, [this] { context_.platform.quitProgram(); });

    title_ =
        makeLabel(this, QStringLiteral("Label1"), QStringLiteral("What would you like to review?"), timesFont(27.75));
    title_->setAlignment(Qt::AlignCenter);
    setTextColour(title_, QColor(0, 255, 0));
    placeTwips(title_, 0, TitleTop, W, TitleHeight);

    // The button row starts 2.2 button heights above the bottom, which leaves 1.2 heights (846
    // twips) free below it. The lists take what remains: H - 1551 - 300 - 2700, or H - 4551 twips.
    const double buttonTop = H - 2.2 * ButtonHeight;
    const double listWidth = W - 2 * ListLeft;
    const double listHeight = buttonTop - ListGap - ListTop;
    topicLabel_ = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Choose a Topic:"), timesFont(20.25));
    setTextColour(topicLabel_, HeadingText);
    placeTwips(topicLabel_, ListLeft, HeadingTop, listWidth, HeadingHeight);
    topicList_ = makeList(this, QStringLiteral("TopicList"), 15.75, QColor(255, 255, 128));
    placeTwips(topicList_, ListLeft, ListTop, listWidth, listHeight);
    // chooseTopic takes no item, so Qt drops the signal's argument; the method reads the current
    // item instead, and OK can share it.
    connect(topicList_, &QListWidget::itemDoubleClicked, this, &ReviewOptions::chooseTopic);
    topicList_->setAccessibleName(topicLabel_->text());

    lessonLabel_ = makeLabel(this, QStringLiteral("LessonLabel"), QStringLiteral("Choose a Lesson:"), timesFont(20.25));
    setTextColour(lessonLabel_, HeadingText);
    // Same rectangle as the topic heading, and the list below likewise, so only one step may be
    // visible at a time.
    placeTwips(lessonLabel_, ListLeft, HeadingTop, listWidth, HeadingHeight);
    lessonLabel_->hide();
    lessonList_ = makeList(this, QStringLiteral("LessonList"), 20.25, QColor(0, 255, 255));
    placeTwips(lessonList_, ListLeft, ListTop, listWidth, listHeight);
    lessonList_->hide();
    connect(lessonList_, &QListWidget::itemDoubleClicked, this, &ReviewOptions::beginReview);
    lessonList_->setAccessibleName(lessonLabel_->text());

    // Two buttons with 1.3 widths between them span 3.3 widths, hence the right one starts 2.3
    // widths after the left.
    const double cancelLeft = (W - 3.3 * ButtonWidth) / 2;
    const double confirmLeft = cancelLeft + 2.3 * ButtonWidth;
    QPushButton* cancelButton =
        makeButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), timesFont(26.25));
    placeTwips(cancelButton, cancelLeft, buttonTop, ButtonWidth, ButtonHeight);
    connect(cancelButton, &QPushButton::clicked, this, &ReviewOptions::cancel);
    ok_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), timesFont(26.25));
    placeTwips(ok_, confirmLeft, buttonTop, ButtonWidth, ButtonHeight);
    connect(ok_, &QPushButton::clicked, this, &ReviewOptions::chooseTopic);
    start_ = makeButton(this, QStringLiteral("StartButton"), QStringLiteral("Begin!"), timesFont(26.25));
    // Begin! stands exactly where OK does and stays hidden until chooseTopic exchanges them.
    placeTwips(start_, confirmLeft, buttonTop, ButtonWidth, ButtonHeight);
    start_->hide();
    connect(start_, &QPushButton::clicked, this, &ReviewOptions::beginReview);
    enterActsAsDoubleClick(topicList_, ok_);
    enterActsAsDoubleClick(lessonList_, start_);
}

void ReviewOptions::chooseTopic()
{
    const QListWidgetItem* topic = topicList_->currentItem();
    if (!topic) {
        context_.platform.messageBox(NoTopicsToReviewText, MessageButtons::Ok, ProgramName, this);
        return;
    }
    // The state and the controls are left untouched until the topic is known to have lessons, so a
    // refused topic changes nothing.
    const QStringList lessons = ListLessons(context_.folder, topic->text());
    if (lessons.isEmpty()) {
        // The lesson step has no way back but Cancel: stay here so that another topic can be chosen.
        context_.platform.messageBox(
            QStringLiteral("There are no lessons in \"%1\" yet. Please choose another topic.").arg(topic->text()),
            MessageButtons::Ok, ProgramName, this);
        return;
    }
    context_.state.TopicName = topic->text();
    // addItems appends, so the list must still be empty here. It is, because a successful choice
    // hides the topic list and OK, which lead to this method.
    lessonList_->addItems(lessons);
    lessonList_->setCurrentRow(0);

    topicList_->hide();
    topicLabel_->hide();
    title_->hide();
    ok_->hide();
    lessonLabel_->show();
    lessonList_->show();
    start_->show();
}

void ReviewOptions::beginReview()
{
    ProgramState& state = context_.state;
    const int lesson = lessonList_->currentRow();
    // currentRow is -1 when no lesson is selected; the item lookup below would then give null.
    if (lesson < 0)
        return;
    state.LessonName = lessonList_->item(lesson)->text();
    state.DirectionsFile = state.TopicName;
    const QStringList directions = ReadDirectionsFile(context_.folder, state.TopicName);
    // The row doubles as the 0-based lesson number, so the list must keep the order in which
    // ListLessons gave the names. The text must be in the state before the review is created,
    // since the exercise takes it over as its directions template.
    state.DirectionsText = DirectionsLine(directions, lessonList_->count(), lesson, DirectionsBlock::Review);

    // The lesson is loaded before the question, so that a lesson that cannot be reviewed is told
    // at once rather than after the offer of its lesson text.
    Review* review = createReview(context_, this);
    if (!review)
        return;  // told why, and back at a new main menu
    const QString prompt =
        QStringLiteral("Would you like to review ") + state.TopicName + QStringLiteral(" before doing the exercises?");
    // The review already exists at this point but stays unseen until the question is answered.
    const bool lessonText = context_.platform.messageBox(prompt, MessageButtons::YesNo, QStringLiteral("Review?"),
                                                         this) == MessageAnswer::Yes;
    review->showMaximized();
    if (lessonText)
        context_.navigator.showLessonText(state.DirectionsFile);
    // Closed only after the review is shown: by default Qt ends the program when its last visible
    // window closes.
    close();
}

void ReviewOptions::cancel()
{
    // Serves both steps. A topic chosen before is not taken back here.
    context_.navigator.showMainMenu(this);
}

ReviewOptions* showReviewOptions(AppContext& context, QWidget* opener)
{
    if (!CatalogueHasTopics(context.folder)) {
        context.platform.messageBox(NoTopicsToReviewText, MessageButtons::Ok, ProgramName, opener);
        return nullptr;
    }
    // Built without a parent, so `opener` does not own it; `opener` serves only to carry the
    // message above.
    auto* chooser = new ReviewOptions(context);
    chooser->showMaximized();
    return chooser;
}
