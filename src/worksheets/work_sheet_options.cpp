/*
 * Builds the chooser window and turns the teacher's selection into program state for worksheet
 * generation. buildControls lays everything out once from the screen size and must run before the
 * catalogue is loaded, because it creates the lists and connects the signal that fills the lesson
 * list. Selecting a topic stores its name and number immediately, while the lesson name and
 * directions are stored only after the teacher confirms. createWorksheet then calls
 * WorkSheetForm::load, which takes the choice from that state.
 */
#include "worksheets/work_sheet_options.h"

#include "platform/twips.h"
#include "quest/catalogue.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"
#include "worksheets/work_sheet_form.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace {

// Positions and sizes are in twips, 1440 to the inch. The lesson list ends at 4770 + 1485 = 6255
// and the start button begins at H - 2 * 705 = H - 1410, so the screen must be at least 7665 twips
// high for the two not to overlap.
constexpr double ToolbarHeight = 870;
constexpr double ImageTop = 810;
constexpr double TitleTop = 960;
constexpr double TitleHeight = 555;
constexpr double ListWidth = 7320;
constexpr double LabelHeight = 495;
constexpr double TopicLabelTop = 1500;
constexpr double TopicListTop = 2040;
constexpr double TopicListHeight = 2055;
constexpr double LessonLabelTop = 4290;
constexpr double LessonListTop = 4770;
constexpr double LessonListHeight = 1485;
constexpr double StartWidth = 5535;
constexpr double StartHeight = 705;

const QColor ListText(0, 0, 192);

QListWidget* makeList(QWidget* parent, const QString& name, const QColor& background)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(timesFont(12));
    setBackgroundColour(list, background);
    setTextColour(list, ListText);
    return list;
}

QLabel* makeCaption(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = makeLabel(parent, name, text, timesFont(20.25));
    setTextColour(label, QColor(255, 255, 192));
    return label;
}

}  // namespace

WorkSheetOptions::WorkSheetOptions(AppContext& context) : context_(context)
{
    setUpMainWindow(this, QStringLiteral("WorkSheetOptions"), QStringLiteral("Worksheet Creator"), QColor(255, 192, 128));
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    buildControls(screen.width, screen.height);

    TopicList_->addItems(ReadCatalogueFile(context_.folder.path(QStringLiteral("directory.dat"))));
    if (TopicList_->count() > 0)
        TopicList_->setCurrentRow(0);  // runs the topic selection, which selects the first lesson
}

void WorkSheetOptions::buildControls(double W, double H)
{
    const ProgramFolder& folder = context_.folder;
    QLabel* background = stretchedPicture(this, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    // The picture starts at 810, 60 twips above the toolbar's lower edge at 870, so no gap shows
    // between them; the toolbar is created later and lies on top.
    placeTwips(background, 0, ImageTop, W, H);

    QToolBar* toolbar = makeToolbar(this, ToolbarHeight);
    toolbar->setGeometry(0, 0, twips::toPixels(W), twips::toPixels(ToolbarHeight));
    QAction* back = addToolbarButton(toolbar, folder, QStringLiteral("Back to Management"),
                                     QStringLiteral("Go Back To Teacher Management Screen"), QStringLiteral("tb_teacher.png"));
    QAction* glossary = addToolbarButton(toolbar, folder, GlossaryText, QStringLiteral("View List of Glossary Lesson Topics"),
                                         QStringLiteral("tb_glossary.png"));
    QAction* quit = addToolbarButton(toolbar, folder, QuitText, QStringLiteral("Exit Program"), QStringLiteral("tb_quit.png"));
    connect(back, &QAction::triggered, this, [this] { context_.navigator.showTeacherMenu(this); });
    connect(glossary, &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(quit, &QAction::triggered, this, [this] { context_.platform.quitProgram(); });

    // Centres the lists: on a screen 15360 twips wide the left edge is (15360 - 7320) / 2 = 4020.
    const double listLeft = (W - ListWidth) / 2;
    QLabel* title = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Create a Worksheet!"), timesFont(24));
    title->setAlignment(Qt::AlignCenter);
    setTextColour(title, QColor(255, 255, 0));
    placeTwips(title, 0, TitleTop, W, TitleHeight);

    placeTwips(makeCaption(this, QStringLiteral("Label2"), QStringLiteral("Choose a Topic:")), listLeft, TopicLabelTop,
               ListWidth, LabelHeight);
    TopicList_ = makeList(this, QStringLiteral("TopicList"), QColor(255, 255, 128));
    placeTwips(TopicList_, listLeft, TopicListTop, ListWidth, TopicListHeight);
    connect(TopicList_, &QListWidget::currentRowChanged, this, &WorkSheetOptions::topicSelected);
    TopicList_->installEventFilter(this);
    TopicList_->setAccessibleName(QStringLiteral("Choose a Topic:"));

    placeTwips(makeCaption(this, QStringLiteral("LessonLabel"), QStringLiteral("Choose a Lesson:")), listLeft,
               LessonLabelTop, ListWidth, LabelHeight);
    LessonList_ = makeList(this, QStringLiteral("LessonList"), QColor(0, 255, 255));
    placeTwips(LessonList_, listLeft, LessonListTop, ListWidth, LessonListHeight);
    LessonList_->setAccessibleName(QStringLiteral("Choose a Lesson:"));

    QPushButton* start = makeButton(this, QStringLiteral("StartButton"), QStringLiteral("Create this worksheet!"), timesFont(20.25));
    placeTwips(start, (W - StartWidth) / 2, H - 2 * StartHeight, StartWidth, StartHeight);
    connect(start, &QPushButton::clicked, this, &WorkSheetOptions::createWorksheet);
}

// The filter runs before the list handles the key, so topicSelected sees the old row here; if the
// key moves the selection, currentRowChanged runs it again with the new one. Each run also puts
// the lesson selection back on the first lesson. The base class's result is returned so that the
// key still reaches the list.
bool WorkSheetOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Every key press in the topic list lists the lessons anew, whether or not it moves the selection.
    if (watched == TopicList_ && event->type() == QEvent::KeyPress)
        topicSelected();
    return QWidget::eventFilter(watched, event);
}

void WorkSheetOptions::topicSelected()
{
    const int topic = TopicList_->currentRow();
    // The row is -1 in an empty list, where a key press can still lead here.
    if (topic < 0)
        return;
    ProgramState& state = context_.state;
    // Numbers count from 1, so row 0 becomes 1; the cap of 32767 keeps the cast to 16 bits from
    // overflowing.
    state.TopicNumber = static_cast<std::int16_t>(std::min(topic + 1, int{INT16_MAX}));
    state.TopicName = TopicList_->item(topic)->text();
    // For a topic without lessons the list stays empty and its current row is -1, which
    // createWorksheet checks for.
    LessonList_->clear();
    LessonList_->addItems(ListLessons(context_.folder, state.TopicName));
    if (LessonList_->count() > 0)
        LessonList_->setCurrentRow(0);
}

void WorkSheetOptions::createWorksheet()
{
    const int topic = TopicList_->currentRow();
    const int lesson = LessonList_->currentRow();
    if (topic < 0 || lesson < 0) {
        // No topics, or a topic folder without lessons: there is nothing to make a worksheet from.
        context_.platform.messageBox(QStringLiteral("There is no lesson to make a worksheet from. Please choose another topic."),
                                     MessageButtons::Ok, ProgramName, this);
        return;
    }
    const QString topicName = TopicList_->item(topic)->text();
    const QString lessonName = LessonList_->item(lesson)->text();
    const QString question = QStringLiteral("Would you like to create a worksheet for \"") + topicName +
                             QStringLiteral(":  ") + lessonName + QStringLiteral("\"?");
    if (context_.platform.messageBox(question, MessageButtons::YesNo, QStringLiteral("Create Worksheet?"), this) !=
        MessageAnswer::Yes)
        return;

    ProgramState& state = context_.state;
    // TopicName is already in the state, put there by topicSelected when this row became current.
    // Both names must be set before load, which reads them from the state.
    state.LessonName = lessonName;
    const QStringList directions = ReadDirectionsFile(context_.folder, topicName);
    // The lesson is identified by its row and the number of lessons, so the list has to keep the
    // order ListLessons gave.
    state.DirectionsText = DirectionsLine(directions, LessonList_->count(), lesson, DirectionsBlock::Worksheet);

    QString error;
    // The chooser stays until the editor shows: the program always has a window.
    if (!WorkSheetForm::load(context_, error, this))
        context_.platform.messageBox(error, MessageButtons::Ok, ProgramName, this);
}

WorkSheetOptions* showWorkSheetOptions(AppContext& context, QWidget* opener)
{
    // Checked before the window is built, so no empty chooser appears; callers must expect null.
    if (!CatalogueHasTopics(context.folder)) {
        context.platform.messageBox(NoWorksheetTopicsText, MessageButtons::Ok, ProgramName, opener);
        return nullptr;
    }
    auto* chooser = new WorkSheetOptions(context);
    chooser->showMaximized();
    return chooser;
}
