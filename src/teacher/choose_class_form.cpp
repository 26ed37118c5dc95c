/*
 * Lists the classes and does one job with the chosen one. The job comes from ClassChooserMode in
 * the shared program state, which must be set before the dialog is created: the load picks the
 * heading by it, and actOnSelection, reached by OK or a double click, branches on it. An
 * individual report takes two steps, with the same list first holding classes and then students.
 * The dialog closes when another window becomes active, unless KeepOpen is set or one of its own
 * boxes is open, so a job that hands over to another window sets KeepOpen first.
 */
#include "teacher/choose_class_form.h"

#include "history/missed_sentences.h"
#include "platform/twips.h"
#include "quest/catalogue.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "teacher/class_reports.h"
#include "teacher/stu_manage_form.h"
#include "teacher/student_order.h"
#include "teacher/sign_in.h"
#include "teacher/student_records.h"
#include "teacher/wait_cursor.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

namespace {

constexpr double FormWidth = 6720;
constexpr double FormHeight = 6360;
const QColor HeadingColour(255, 255, 128);
const QString FirstHeading = QStringLiteral("Choose a class below to edit:");

QString headingOf(std::int16_t mode)
{
    switch (mode) {
    case DeleteClassMode:
        return QStringLiteral("Choose a class to delete:");
    case ClassReportMode:
        return QStringLiteral("Which class would you like a report for?");
    case IndividualReportMode:
        return QStringLiteral("Choose a class:");
    case ChooseStudentMode:
        return QStringLiteral("Choose a student from the list below:");
    case SignInMode:
        return QStringLiteral("Choose your class:");
    case ProgressChartMode:
        return QStringLiteral("Which class would you like a progress chart for?");
    case ExportResultsMode:
        return QStringLiteral("Which class's results would you like to export?");
    case MissedSentencesMode:
        return QStringLiteral("Which class's missed sentences would you like to see?");
    default:
        return FirstHeading;  // mode 1 keeps the heading the window is made with
    }
}

}  // namespace

ChooseClassForm::ChooseClassForm(AppContext& context, QWidget* opener)
    : QDialog(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("ChooseClassForm"));
    // The opener, as the Qt parent, also deletes the dialog if it is destroyed first, so the
    // dialog can end either way.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Classes Available"));
    setFixedSize(twips::size(FormWidth, FormHeight));
    buildControls();
    load();
}

void ChooseClassForm::buildControls()
{
    auto* image = stretchedPicture(this, QStringLiteral("Image1"),
                                   context_.folder.path(QStringLiteral("\\graphics\\tadback.jpg")));
    placeTwips(image, 0, 0, FormWidth, FormHeight);

    QFont headingFont = timesFont(21.75);
    headingFont.setUnderline(true);
    heading_ = makeLabel(this, QStringLiteral("Label1"), FirstHeading, headingFont);
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setWordWrap(true);
    setBackgroundColour(heading_, HeadingColour);
    placeTwips(heading_, 240, 180, 6240, 1140);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(timesFont(15.75));
    placeTwips(list_, 480, 1500, 5760, 3480);
    connect(list_, &QListWidget::itemDoubleClicked, this, &ChooseClassForm::actOnSelection);
    list_->setAccessibleName(QStringLiteral("Classes"));

    ok_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), timesFont(20.25), false);
    placeTwips(ok_, 480, 5250, 2640, 690);
    connect(ok_, &QPushButton::clicked, this, &ChooseClassForm::actOnSelection);
    enterActsAsDoubleClick(list_, ok_);

    cancel_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), timesFont(20.25), false);
    placeTwips(cancel_, 3600, 5250, 2640, 690);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);

    // load() runs inside the constructor, before show(), so it cannot simply close the dialog when
    // there are no classes. The timer puts the close off until the event loop runs again.
    closeTimer_ = new QTimer(this);
    closeTimer_->setObjectName(QStringLiteral("Timer1"));
    closeTimer_->setInterval(1);
    closeTimer_->setSingleShot(true);
    connect(closeTimer_, &QTimer::timeout, this, &QWidget::close);
}

void ChooseClassForm::load()
{
    const twips::Size screen = context_.platform.screenSize();
    // Centres the dialog. On a screen of 28800 by 16200 twips the corner lies at 11040, 4920.
    move(twips::toPixels((screen.width - FormWidth) / 2), twips::toPixels((screen.height - FormHeight) / 2));

    list_->addItems(StudentsFolder(context_.folder).ListClasses());
    if (list_->count() == 0) {
        tell(NoClassesText);
        closeTimer_->start();
    } else if (context_.state.ClassChooserMode == ExportResultsMode) {
        // Added only after the test for an empty list, so that the extra entry cannot hide the
        // fact that there are no classes.
        list_->insertItem(0, AllClassesEntry);
    }
    heading_->setText(headingOf(context_.state.ClassChooserMode));
    KeepOpen = false;
}

void ChooseClassForm::actOnSelection()
{
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // No selection and an entry without text both end up as an empty string, so one test covers
    // them.
    const QString entry = selected.isEmpty() ? QString() : selected.first()->text();
    if (entry.isEmpty()) {
        tell(ChooseClassFirstText);
        return;
    }
    switch (context_.state.ClassChooserMode) {
    case EditClassMode:
        editClass(entry);
        break;
    case DeleteClassMode:
        deleteClass(entry);
        break;
    case ClassReportMode:
        reportOnClass(entry);
        break;
    case IndividualReportMode:
        listStudentsOf(entry);
        break;
    case ChooseStudentMode:
        // Passes the row instead of the text: two students can have the same name, but the row
        // still leads to the right file in studentFiles_.
        reportOnStudent(list_->row(selected.first()));
        break;
    case SignInMode:
        signIn(entry);
        break;
    case ProgressChartMode:
        chartClass(entry);
        break;
    case ExportResultsMode:
        exportClass(entry);
        break;
    case MissedSentencesMode:
        reportMissedSentences(entry);
        break;
    default:
        break;
    }
}

void ChooseClassForm::signIn(const QString& className)
{
    // Must come before hide(): hiding takes the activation away, and changeEvent would otherwise
    // close the chooser in the middle of the sign-in. From here on the boxes belong to the opener,
    // as the chooser is no longer visible.
    KeepOpen = true;
    hide();
    Platform& platform = context_.platform;
    QWidget* opener = parentWidget();
    const QString typed = platform.passwordBox(PasswordPromptText, ProgramName, opener).value_or(QString());

    const StudentsFolder students(context_.folder);
    std::optional<StudentRecordMatch> match;
    {
        // The inner block ends the wait cursor's life as soon as the search is over, before the
        // next message box appears.
        const WaitCursor wait;
        match = findStudentRecord(students, className, typed, signInWorkers(), repaintWhileWaiting);
    }
    if (!match) {
        platform.messageBox(InvalidPasswordText, MessageButtons::Ok, ProgramName, opener);
        close();
        return;
    }
    platform.messageBox(QStringLiteral("Welcome ") + recordLine(match->lines, 2) + QStringLiteral("! Click <OK> to continue."),
                        MessageButtons::Ok, ProgramName, opener);
    const SignedInStudent student = completeSignIn(students, *match, typed, platform.shortDateText());
    // Busy and Gone end the attempt with the program state untouched, so nobody is signed in by
    // it. Failed, further down, only brings a message, and the sign-in goes on.
    if (student.written == RecordUpdate::Busy || student.written == RecordUpdate::Gone) {
        platform.messageBox(student.written == RecordUpdate::Busy ? SignInBusyText : InvalidPasswordText,
                            MessageButtons::Ok, ProgramName, opener);
        close();
        return;
    }
    if (student.written == RecordUpdate::Failed)
        platform.messageBox(signInNotSavedText(student.why), MessageButtons::Ok, ProgramName, opener);
    context_.state.StudentFile = student.studentFile;
    context_.state.StudentName = student.studentName;
    context_.state.StudentFirstName = student.firstName;
    context_.state.StudentLastName = student.lastName;
    // Sent only on this path, after all four student fields are set, so a receiver can read the
    // new student from the program state. The failed attempts close without it.
    emit signedIn();
    close();
}

void ChooseClassForm::editClass(const QString& className)
{
    // Set before the roster is shown, since the class is not among the arguments of showRoster.
    context_.state.CurrentClass = className;
    KeepOpen = true;
    QWidget* opener = parentWidget();
    // The roster takes the place of the screen that opened the chooser, which goes with it.
    context_.navigator.showRoster(opener ? opener : this);
    close();
}

void ChooseClassForm::deleteClass(const QString& className)
{
    const MessageAnswer answer = ask(QStringLiteral("Are you sure you want to delete the class ") + className.toUpper() +
                                         QStringLiteral("? Records for all students in this class will be deleted!"),
                                     MessageButtons::YesNoDefaultNo, QStringLiteral("Confirm Class Delete."));
    // Any answer but Yes leaves the class alone and the chooser open.
    if (answer != MessageAnswer::Yes)
        return;
    const StudentsFolder students(context_.folder);
    if (!students.DeleteClass(className))
        tell(QStringLiteral("Error: The class ") + className +
             QStringLiteral(" could not be removed completely. A file in its folder may be in use or read-only."));
    // The list is read again even when the deletion failed, so it shows the classes that are there
    // now and not what was asked for. The chooser stays open for another choice.
    list_->clear();
    list_->addItems(students.ListClasses());
}

void ChooseClassForm::reportOnClass(const QString& className)
{
    KeepOpen = true;
    const ClassRecords records = readClassRecords(StudentsFolder(context_.folder), className);
    // The document is local and ends with this method, so whatever shows it must not hold on to a
    // reference to it.
    QTextDocument report;
    BuildClassReport(report, className, records, context_.platform.shortDateText());
    if (records.unreadable() > 0)
        tell(recordsLeftOutText(records.unreadable()));
    ShowReportInEditor(report);
}

// Turns the chooser into a list of students. Changing the shared mode is what sends the next OK or
// double click to reportOnStudent, and chosenClass_ keeps the class because the entries no longer
// name it.
void ChooseClassForm::listStudentsOf(const QString& className)
{
    const StudentsFolder students(context_.folder);
    chosenClass_ = className;
    studentFiles_.clear();
    context_.state.ClassChooserMode = ChooseStudentMode;
    heading_->setText(headingOf(ChooseStudentMode));
    list_->clear();
    for (const ListedRecord& record : listStudents(students, className)) {
        // The file names and the list rows are filled in step, so row 0 belongs to the first file,
        // row 1 to the second. Sorting the list or adding an entry to it alone would open the
        // wrong student's record.
        studentFiles_.append(record.file);
        list_->addItem(recordLine(record.lines, 2) + QLatin1Char(' ') + recordLine(record.lines, 3));
    }
}

void ChooseClassForm::reportOnStudent(int row)
{
    const StudentsFolder students(context_.folder);
    const std::optional<QStringList> lines =
        ReadRecordLines(students.recordPath(chosenClass_, studentFiles_.value(row)));
    if (!lines) {  // gone or unreadable since it was listed
        tell(StudentRecordUnreadableText);
        return;
    }
    // Set only once the record has been read: after a failed read the chooser stays and still
    // steps aside when another window is activated.
    KeepOpen = true;
    QTextDocument report;
    BuildStudentReport(report, list_->item(row)->text(), *lines, context_.platform.shortDateText());
    ShowReportInEditor(report);
}

void ChooseClassForm::chartClass(const QString& className)
{
    KeepOpen = true;
    QWidget* opener = parentWidget();
    // With WA_DeleteOnClose the close only schedules the deletion, so context_ can still be used
    // on the next line. The opener is fetched beforehand and becomes the chart's opener in place
    // of the chooser.
    close();
    context_.navigator.showProgressChart(className, opener);
}

void ChooseClassForm::exportClass(const QString& entry)
{
    KeepOpen = true;
    QWidget* opener = parentWidget();
    // The special entry is replaced by the full list of classes, read afresh; any other entry
    // becomes a list of one.
    const QStringList classes =
        entry == AllClassesEntry ? StudentsFolder(context_.folder).ListClasses() : QStringList{entry};
    close();
    ExportResults(context_, classes, opener);
}

void ChooseClassForm::reportMissedSentences(const QString& className)
{
    QStringList topics = LoadQuestCatalogue(context_.folder).topics;
    topics.removeAll(QString());  // an empty line of directory.dat names no topic
    if (topics.isEmpty()) {
        tell(NoTopicsText);
        return;
    }
    // This box goes straight to the platform and not through ask(), so it has to be counted here.
    // Without the count, the chooser would close as soon as the topic list became active.
    ++ownDialogsOpen_;
    const std::optional<QString> topic =
        context_.platform.chooseFromList(ChooseTopicPromptText, MissedSentencesCaption, topics, this);
    --ownDialogsOpen_;
    if (!topic)  // the chooser stays, for another class
        return;
    // Waits until a topic is chosen, because the early returns above leave the chooser in use.
    KeepOpen = true;
    const ClassRecords records = readClassRecords(StudentsFolder(context_.folder), className, ClassHistories::Read);
    QTextDocument report;
    BuildMissedSentencesReport(report, className, *topic, summariseMissedSentences(context_.folder, *topic, records),
                               context_.platform.shortDateText());
    if (records.unreadable() > 0)
        tell(recordsLeftOutText(records.unreadable()));
    ShowReportInEditor(report);
}

// The last step of the class, student and missed sentences reports. Callers set KeepOpen
// beforehand, since the editor takes the activation and the chooser would otherwise close from
// changeEvent before the explicit close below.
void ChooseClassForm::ShowReportInEditor(const QTextDocument& report)
{
    QWidget* opener = parentWidget();
    // The editor takes the place of the screen that opened the chooser, which goes with it.
    context_.navigator.showInEditor(report, nullptr, opener ? opener : this);
    close();
}

void ChooseClassForm::tell(const QString& text) { ask(text, MessageButtons::Ok, ProgramName); }

// Every message of the chooser that may leave it open goes through here. The count keeps
// changeEvent from taking the box for a click elsewhere, and being a number and not a flag, it
// also holds if one box opens over another. During the load the dialog is not visible yet, so the
// opener carries the box.
MessageAnswer ChooseClassForm::ask(const QString& text, MessageButtons buttons, const QString& caption)
{
    ++ownDialogsOpen_;
    const MessageAnswer answer =
        context_.platform.messageBox(text, buttons, caption, isVisible() ? this : parentWidget());
    --ownDialogsOpen_;
    return answer;
}

// ActivationChange arrives both on gaining and on losing the activation, so the current state
// tells which it was. wasActive_ makes sure that a dialog that has not been active yet is not
// closed by a change during its start.
void ChooseClassForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Another window became active (the student clicked beside the chooser): the chooser steps aside.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_ && !KeepOpen && ownDialogsOpen_ == 0)
        close();
}

// Returns at once, without waiting for a choice; the pointer is good only until the dialog closes.
// Activating the dialog matters beyond the keyboard focus, because it steps aside only after it
// has been active once.
ChooseClassForm* showClassChooser(AppContext& context, QWidget* opener)
{
    auto* chooser = new ChooseClassForm(context, opener);
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
    return chooser;
}
