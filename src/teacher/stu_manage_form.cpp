/*
 * Lays out the teacher's menu for managing classes and writes students' results to a CSV file.
 * Most buttons only choose a task: openChooser stores a mode in the shared state and opens the
 * class chooser. createClass does its work here instead: it makes the folder, sets CurrentClass
 * and goes on to the roster. ExportResults stands apart from the form and takes the classes from
 * its caller.
 */
#include "teacher/stu_manage_form.h"

#include "history/missed_sentences.h"
#include "platform/atomic_file.h"
#include "platform/twips.h"
#include "shell/screen_style.h"
#include "teacher/choose_class_form.h"
#include "teacher/class_name.h"
#include "teacher/progress_chart_form.h"
#include "teacher/results_csv.h"
#include "teacher/student_records.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr double ButtonWidth = 4875;
constexpr double ButtonHeight = 585;
constexpr double FrameWidth = 5535;
constexpr double FrameCaption = 480;  // room for the frame's caption above its first button
constexpr double ButtonSpacing = 810; // from one button's top to the next, where the screen has room
// Frame1 holds three buttons.
constexpr int Frame1Buttons = 3;
// Frame2 holds the two reports, the results export, the progress chart and the missed sentences.
constexpr int Frame2Buttons = 5;
constexpr double Frame1Top = 600;
constexpr double FrameGap = 360;        // from Frame1 down to Frame2
constexpr double ExitClearance = 240;   // from Frame2 down to the exit button
constexpr double ExitFromBottom = 2.2 * ButtonHeight;

// The buttons of both frames stand closer together where a short screen (800 x 600) has no room
// for them at the usual spacing above the exit button.
double buttonSpacing(double H)
{
    const double room = H - ExitFromBottom - ExitClearance - Frame1Top - FrameGap - 2 * FrameCaption;
    return std::min(ButtonSpacing, room / (Frame1Buttons + Frame2Buttons));
}

const QColor FrameColour(128, 128, 255);
const QString NotAClassFolderText =
    QStringLiteral("Error: Something named \"%1\" is already in the students folder, but it is a link or a file, not a "
                   "class folder, so Syntavo does not list it and cannot use that name. Ask whoever looks after the "
                   "computers to remove it, or choose another name.");
const QString ClassFolderFailedText =
    QStringLiteral("Error: The class folder could not be made. Check that the students folder can be written to.");

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    QFont font = timesFont(14.25);
    font.setUnderline(true);
    frame->setFont(font);
    setBackgroundColour(frame, FrameColour);
    setTextColour(frame, Qt::black);
    return frame;
}

} // namespace

StuManageForm::StuManageForm(AppContext& context) : context_(context)
{
    setUpMainWindow(this, QStringLiteral("StuManageForm"), QStringLiteral("Student Management Options"), FrameColour);
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    buildControls(screen.width, screen.height);
}

void StuManageForm::buildControls(double W, double H)
{
    QLabel* background = stretchedPicture(this, QStringLiteral("Image1"),
                                          context_.folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    placeTwips(background, 0, 0, W + 200, H + 800);

    // One spacing serves both frames, and Frame2's top follows from Frame1's height. At H = 9000
    // Frame1 is 2562 high, Frame2 runs from 3522 to 7473, and the exit button starts at 7713,
    // which keeps the clearance of 240.
    const double spacing = buttonSpacing(H);
    const double frame1Height = FrameCaption + Frame1Buttons * spacing;
    frame1_ = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("Management Options"));
    placeTwips(frame1_, (W - FrameWidth) / 2, Frame1Top, FrameWidth, frame1Height);
    frame2_ = makeFrame(this, QStringLiteral("Frame2"), QStringLiteral("Report Options"));
    placeTwips(frame2_, (W - FrameWidth) / 2, Frame1Top + frame1Height + FrameGap, FrameWidth,
               FrameCaption + Frame2Buttons * spacing);

    struct ButtonPlace {
        const char* caption;
        QWidget* frame;
        int row;
    };
    // The position in this table becomes the index in command1_ and the number in the object's
    // name, and the connections below go by that index. A new entry in the middle would shift the
    // buttons onto the wrong actions.
    const std::array<ButtonPlace, 6> places{{{"Create A Class", frame1_, 0},
                                             {"Edit A Class", frame1_, 1},
                                             {"Delete A Class", frame1_, 2},
                                             {"Class Report", frame2_, 0},
                                             {"Individual Report", frame2_, 1},
                                             {"Exit Student Management", this, 0}}};
    // The buttons' own font, not underlined: a font set on a widget keeps what it does not set
    // itself from its parent, and the frames' captions are underlined.
    QFont buttonFont = timesFont(20.25);
    buttonFont.setUnderline(false);
    for (std::size_t i = 0; i < places.size(); ++i) {
        QPushButton* button = makeButton(places[i].frame, QStringLiteral("Command1_%1").arg(i),
                                         QString::fromLatin1(places[i].caption), buttonFont);
        // The sixth button belongs to the window, not to a frame, so the place it gets here is
        // only provisional; it is moved to the bottom of the window after the loop.
        placeTwips(button, (FrameWidth - ButtonWidth) / 2, FrameCaption + places[i].row * spacing, ButtonWidth,
                   ButtonHeight);
        command1_[i] = button;
    }
    // The results export sits in the room left below the two reports.
    exportButton_ = makeButton(frame2_, QStringLiteral("Command1_6"), ExportResultsCaption, buttonFont);
    placeTwips(exportButton_, (FrameWidth - ButtonWidth) / 2, FrameCaption + 2 * spacing, ButtonWidth, ButtonHeight);
    QPushButton* chartButton =
        makeButton(frame2_, QStringLiteral("Command1_7"), ProgressChartCaption, buttonFont);
    placeTwips(chartButton, (FrameWidth - ButtonWidth) / 2, FrameCaption + 3 * spacing, ButtonWidth, ButtonHeight);
    QPushButton* missedButton =
        makeButton(frame2_, QStringLiteral("Command1_8"), MissedSentencesCaption, buttonFont);
    placeTwips(missedButton, (FrameWidth - ButtonWidth) / 2, FrameCaption + 4 * spacing, ButtonWidth, ButtonHeight);
    placeTwips(command1_[5], (W - ButtonWidth) / 2, H - ExitFromBottom, ButtonWidth, ButtonHeight);

    connect(command1_[0], &QPushButton::clicked, this, &StuManageForm::createClass);
    connect(command1_[1], &QPushButton::clicked, this, [this] { openChooser(EditClassMode); });
    connect(command1_[2], &QPushButton::clicked, this, [this] { openChooser(DeleteClassMode); });
    connect(command1_[3], &QPushButton::clicked, this, [this] { openChooser(ClassReportMode); });
    connect(command1_[4], &QPushButton::clicked, this, [this] { openChooser(IndividualReportMode); });
    connect(command1_[5], &QPushButton::clicked, this, &StuManageForm::exitManagement);
    connect(exportButton_, &QPushButton::clicked, this, [this] { openChooser(ExportResultsMode); });
    connect(chartButton, &QPushButton::clicked, this, [this] { openChooser(ProgressChartMode); });
    connect(missedButton, &QPushButton::clicked, this, [this] { openChooser(MissedSentencesMode); });
    background->lower();
}

// Nothing in the shared state changes until the folder has been made, so a cancelled or failed
// attempt leaves the class chosen earlier in place.
void StuManageForm::createClass()
{
    Platform& platform = context_.platform;
    // A cancelled prompt gives no value and is turned into an empty name, so both end quietly on
    // the next check.
    const QString name = platform.inputBox(NewClassPromptText, ProgramName, {}, this).value_or(QString());
    if (name.isEmpty())
        return;
    const QString problem = classNameProblem(name);
    if (!problem.isEmpty()) {
        platform.messageBox(problem, MessageButtons::Ok, ProgramName, this);
        return;
    }
    switch (StudentsFolder(context_.folder).CreateClass(name)) {
    case CreateClassResult::Exists:
        platform.messageBox(ClassExistsText, MessageButtons::Ok, ProgramName, this);
        return;
    case CreateClassResult::NotAFolder:
        platform.messageBox(NotAClassFolderText.arg(name), MessageButtons::Ok, ProgramName, this);
        return;
    case CreateClassResult::Refused: // classNameProblem has spoken already
    case CreateClassResult::Failed:
        platform.messageBox(ClassFolderFailedText, MessageButtons::Ok, ProgramName, this);
        return;
    case CreateClassResult::Created:
        break;
    }
    // Must come before the call below: the roster window takes its class from CurrentClass.
    context_.state.CurrentClass = name;
    context_.navigator.showRoster(this);
}

void StuManageForm::openChooser(std::int16_t mode)
{
    // Set before the chooser opens, because the call passes no mode: it travels through the shared
    // state.
    context_.state.ClassChooserMode = mode;
    context_.navigator.showClassChooser(this, {});
}

void StuManageForm::exitManagement() { context_.navigator.showTeacherMenu(this); }

// Settles the path first and gathers the results only afterwards, so cancelling or declining to
// replace a file ends the export before any work is done. The parent is used only to place the
// dialogs.
void ExportResults(AppContext& context, const QStringList& classes, QWidget* parent)
{
    Platform& platform = context.platform;
    const StudentsFolder students(context.folder);
    std::optional<QString> path =
        platform.saveFileDialog(ExportResultsCaption, QStringLiteral("Spreadsheet files (*.csv)"), parent);
    if (!path || path->isEmpty())
        return;
    // "marks" becomes "marks.csv" and "marks.CSV" stays, while "marks.txt" becomes
    // "marks.txt.csv". This has to come before the check for an existing file, which must test the
    // name that is really written.
    if (!path->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        *path += QStringLiteral(".csv");
    // The dialog does not ask (the worksheet dialogs must not), and the extension may be added only here.
    if (QFileInfo::exists(*path) &&
        platform.messageBox(QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(*path)),
                            MessageButtons::YesNoDefaultNo, ExportResultsCaption, parent) != MessageAnswer::Yes)
        return;
    // Differs from the enclosing function only in the case of its first letter: this one builds
    // the CSV text and counts the records it could not read.
    const ResultsExport results = ::exportResults(students, classes);
    // At most one message follows. The number of records left out is mentioned only when the file
    // was written, since otherwise there is no file for it to describe.
    if (!atomicfile::writeFileAtomically(*path, results.csv).ok)
        platform.messageBox(ExportFailedText, MessageButtons::Ok, ProgramName, parent);
    else if (results.unreadable > 0)
        platform.messageBox(recordsLeftOutOfExportText(results.unreadable), MessageButtons::Ok, ProgramName, parent);
}

// The form is made on the heap because it must outlive this call; the caller gets a plain pointer
// to it.
StuManageForm* showStuManageForm(AppContext& context)
{
    auto* form = new StuManageForm(context);
    form->showMaximized();
    return form;
}
