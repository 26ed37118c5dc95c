/*
 * Builds and runs the window in which a teacher adds, edits, removes and imports the students of
 * the class named by CurrentClass. FillRoster reads the class into roster_ and rebuilds the list
 * from it, so a row's index in the list is also its index in roster_, and the actions on a student
 * rely on that. Adding and editing share one panel: NewName tells saveStudent which of the two is
 * going on, and showPanel locks the list and the buttons that change the class until the entry is
 * saved or cancelled. After a save or an import the class is read again rather than patched.
 */
#include "teacher/stu_list.h"

#include "platform/twips.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "teacher/roster_import.h"
#include "teacher/wait_cursor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr double ListLeft = 360;
constexpr double ListTop = 600;
constexpr double PanelWidth = 5400;
constexpr double PanelHeight = 5040;
// Must equal the number of entries in the options table of buildControls, because the gap between
// the buttons is worked out from it. An entry too many does not compile; one too few leaves a
// button without a name or caption.
constexpr std::size_t OptionButtons = 5;
constexpr double OptionsWidth = 11520;
constexpr double OptionsHeight = 1080;
constexpr double OptionButtonWidth = 2160;
constexpr double OptionButtonHeight = 540;
constexpr double TotalHeight = 420;
constexpr double TotalWidth = 3600;
constexpr double BoxLeft = 240;
constexpr double BoxHeight = 405;
constexpr double PanelButtonWidth = 2160;
constexpr double PanelButtonHeight = 495;

const QColor ListColour(192, 255, 255);
const QColor PaleYellow(255, 255, 128);

const QString NoteText = QStringLiteral("Note: Each student must have a unique password. The student will be prompted "
                                        "for their password when they log on.");
const QString DirectionsText = QStringLiteral(
    "Directions:  To add a student, click on the \"Add Student\" button below. To Edit a student, double-click a name "
    "in "
    "the list to the left or click the \"Edit Student\" button below. To Remove a student, highlight the student's "
    "name, and click the \"Remove Student\" button below. Each student must have a unique \"password\". They will use "
    "this password to sign into Syntavo if they want their scores recorded.");

QGroupBox* makeFrame(QWidget* parent, const QString& name, const QString& caption)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setFont(timesFont(12));
    // Only the background: a text colour set here would also paint the disabled buttons' captions.
    setBackgroundColour(frame, PaleYellow);
    return frame;
}

QLineEdit* makeBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFont(timesFont(12));
    setBackgroundColour(box, Qt::white);
    setTextColour(box, Qt::black);
    return box;
}

} // namespace

StuList::StuList(AppContext& context) : context_(context), students_(context.folder)
{
    setUpMainWindow(this, QStringLiteral("StuList"), QStringLiteral("Create/ Edit Class"), ListColour);
    const twips::Size screen = context_.platform.screenSize();
    // The window is not shown yet, so Qt holds the resize event back until it is. By then
    // buildControls has set the pointers that layOutToHeight uses; an earlier event would find
    // them null. FillRoster needs list1_ and label1_ and so comes last.
    resize(twips::size(screen.width, screen.height));
    buildControls(screen.width, screen.height);
    FillRoster();
}

// W and H are in twips. The panel keeps a fixed width at the right and the list takes what is
// left: with W = 15360, panelLeft is 15360 - 5400 - 360 = 9600 and the list is 9600 - 720 = 8880
// wide, so it ends at 9240, 360 short of the panel.
void StuList::buildControls(double W, double H)
{
    background_ = stretchedPicture(this, QStringLiteral("Image1"),
                                   context_.folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    const double panelLeft = W - PanelWidth - ListLeft;

    // Which class is open, above its list.
    classLabel_ = makeLabel(this, QStringLiteral("ClassLabel"),
                            QStringLiteral("Class: ") + context_.state.CurrentClass, timesFont(14.25));
    setTextColour(classLabel_, Qt::white);
    placeTwips(classLabel_, ListLeft, 150, panelLeft - 2 * ListLeft, ListTop - 180);

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setFont(timesFont(12));
    setBackgroundColour(list1_, ListColour);
    setTextColour(list1_, Qt::black);
    // The clicked item is not passed on: editStudent takes no argument and reads the selection, so
    // a double-click and the Edit button go through the same check.
    connect(list1_, &QListWidget::itemDoubleClicked, this, &StuList::editStudent);
    list1_->setAccessibleName(QStringLiteral("Students"));

    label1_ = makeLabel(this, QStringLiteral("Label1"), {}, timesFont(12));
    setBackgroundColour(label1_, PaleYellow);
    setTextColour(label1_, Qt::black);

    // The directions and the student panel share their place: the panel, while shown, covers them.
    label6_ = makeLabel(this, QStringLiteral("Label6"), DirectionsText, timesFont(12));
    label6_->setWordWrap(true);
    label6_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label6_->setMargin(6);
    setBackgroundColour(label6_, Qt::white);
    setTextColour(label6_, Qt::black);
    placeTwips(label6_, panelLeft, ListTop, PanelWidth, PanelHeight);

    frame1_ = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral("Student Information"));
    placeTwips(frame1_, panelLeft, ListTop, PanelWidth, PanelHeight);
    buildStudentPanel();
    // A hidden frame1_ is the mark that no entry is open: saveStudent, entryUnsaved and finished
    // all go by its visibility.
    frame1_->hide();

    frame2_ = makeFrame(this, QStringLiteral("Frame2"), QStringLiteral("Options"));
    // The order here is the order from left to right, and the code below picks the buttons by
    // index. Moving or inserting an entry means changing those indexes too; the object names do
    // not follow the order.
    const std::array<std::pair<const char*, const char*>, OptionButtons> options{{{"Command1", "Add Student"},
                                                                                  {"Command3", "Edit Student"},
                                                                                  {"Command2", "Remove Student"},
                                                                                  {"ImportButton", "Import..."},
                                                                                  {"Command5", "Finished"}}};
    std::array<QPushButton*, OptionButtons> buttons{};
    // The space left over is shared by the gaps between the buttons and the two outer margins:
    // (11520 - 5 * 2160) / 6 = 120, so the buttons start at 120, 2400, 4680, 6960 and 9240.
    const double gap = (OptionsWidth - OptionButtons * OptionButtonWidth) / (OptionButtons + 1);
    for (std::size_t i = 0; i < options.size(); ++i) {
        buttons[i] = makeButton(frame2_, QString::fromLatin1(options[i].first), QString::fromLatin1(options[i].second),
                                timesFont(14.25));
        placeTwips(buttons[i], gap + static_cast<double>(i) * (OptionButtonWidth + gap), 390, OptionButtonWidth,
                   OptionButtonHeight);
    }
    // The first four are kept as members because showPanel disables them. Finished stays usable
    // while the panel is open, which is why finished() has to ask about an unsaved entry.
    add_ = buttons[0];
    edit_ = buttons[1];
    remove_ = buttons[2];
    import_ = buttons[3];
    connect(add_, &QPushButton::clicked, this, &StuList::addStudent);
    connect(edit_, &QPushButton::clicked, this, &StuList::editStudent);
    enterActsAsDoubleClick(list1_, edit_);
    connect(remove_, &QPushButton::clicked, this, &StuList::removeStudent);
    connect(import_, &QPushButton::clicked, this, &StuList::importClassList);
    connect(buttons[4], &QPushButton::clicked, this, &StuList::finished);
    layOutToHeight(W, H);
    background_->lower();
}

// Works upwards from the bottom edge, and the list gets the height that remains. With H = 9000 the
// Options start at 9000 - 1296 = 7704, the total at 7704 - 840 = 6864, and the list is 6864 - 120
// - 600 = 6144 high. The four controls must exist before this is called.
void StuList::layOutToHeight(double W, double H)
{
    placeTwips(background_, 0, 0, W + 200, H);
    const double optionsTop = H - 1.2 * OptionsHeight;
    const double panelLeft = W - PanelWidth - ListLeft;
    const double totalTop = optionsTop - 2 * TotalHeight;
    placeTwips(list1_, ListLeft, ListTop, panelLeft - 2 * ListLeft, totalTop - 120 - ListTop);
    placeTwips(label1_, ListLeft, totalTop, TotalWidth, TotalHeight);
    placeTwips(frame2_, (W - OptionsWidth) / 2, optionsTop, OptionsWidth, OptionsHeight);
}

// Runs before the first showing as well as on later changes of size, so the places worked out from
// the whole screen give way to those for the window's real size.
void StuList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The screen less the window's title bar: the Options stand inside what the window shows.
    layOutToHeight(twips::fromPixels(width()), twips::fromPixels(height()));
}

// Each field takes 900 twips: a label of 330 and its box below. The tops are 420, 1320 and 2220,
// so the last box ends at 2220 + 330 + 405 = 2955, just above the note at 3120. The buttons start
// at 5040 - 495 - 240 = 4305, below the note's end at 4140.
void StuList::buildStudentPanel()
{
    const double boxWidth = PanelWidth - 2 * BoxLeft;
    const std::array<std::pair<const char*, const char*>, 3> fields{
        {{"Label3", "First Name"}, {"Label2", "Last Name"}, {"Label4", "Password"}}};
    const std::array<const char*, 3> boxNames{"Text1", "Text2", "Text3"};
    std::array<QLineEdit*, 3> boxes{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const double top = 420 + static_cast<double>(i) * 900;
        QLabel* label = makeLabel(frame1_, QString::fromLatin1(fields[i].first), QString::fromLatin1(fields[i].second),
                                  timesFont(12));
        // The password's label shares its row with "Show password".
        placeTwips(label, BoxLeft, top, i == 2 ? boxWidth / 2 : boxWidth, 330);
        boxes[i] = makeBox(frame1_, QString::fromLatin1(boxNames[i]));
        // Each box is named by its own label (for screen readers and Alt-less focus), not by the panel.
        label->setBuddy(boxes[i]);
        boxes[i]->setAccessibleName(label->text());
        placeTwips(boxes[i], BoxLeft, top + 330, boxWidth, BoxHeight);
    }
    text1_ = boxes[0];
    text2_ = boxes[1];
    text3_ = boxes[2];
    // The password is typed where others may see the screen: it is masked like every other password box,
    // and shown only while the teacher ticks "Show password" to check what was typed.
    text3_->setEchoMode(QLineEdit::Password);
    connect(text3_, &QLineEdit::returnPressed, this, &StuList::saveStudent);
    showPassword_ = new QCheckBox(QStringLiteral("Show password"), frame1_);
    showPassword_->setObjectName(QStringLiteral("ShowPassword"));
    showPassword_->setFont(timesFont(12, false));
    // Repeats the loop's formula for the third row, 420 + 2 * 900 = 2220, to stand level with the
    // password's label. It must change together with the loop.
    placeTwips(showPassword_, BoxLeft + boxWidth / 2, 420 + 2 * 900, boxWidth / 2, 330);
    connect(showPassword_, &QCheckBox::toggled, this,
            [this](bool shown) { text3_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });

    QLabel* note = makeLabel(frame1_, QStringLiteral("Label5"), NoteText, timesFont(12, false));
    note->setWordWrap(true);
    placeTwips(note, BoxLeft, 3120, boxWidth, 1020);

    QPushButton* save = makeButton(frame1_, QStringLiteral("Command4"), QStringLiteral("Save"), timesFont(12));
    placeTwips(save, BoxLeft, PanelHeight - PanelButtonHeight - 240, PanelButtonWidth, PanelButtonHeight);
    connect(save, &QPushButton::clicked, this, &StuList::saveStudent);
    QPushButton* cancel = makeButton(frame1_, QStringLiteral("Command6"), QStringLiteral("Cancel"), timesFont(12));
    placeTwips(cancel, PanelWidth - BoxLeft - PanelButtonWidth, PanelHeight - PanelButtonHeight - 240, PanelButtonWidth,
               PanelButtonHeight);
    connect(cancel, &QPushButton::clicked, this, &StuList::cancelStudent);
}

// Clearing the list also drops the selection and the placeholder row, so afterwards the list and
// roster_ have the same length again.
void StuList::FillRoster()
{
    // The leading :: picks the free function. Without it the name would mean this method, which
    // takes no arguments.
    roster_ = ::FillRoster(students_, context_.state.CurrentClass);
    list1_->clear();
    for (const RosterRow& row : roster_)
        list1_->addItem(row.text());
    // The count is held in 16 bits, so it is capped: 40000 rows would count as 32767 instead of
    // turning into a negative number.
    NumberofKids = static_cast<std::int16_t>(std::min<qsizetype>(roster_.size(), INT16_MAX));
    ShowClassTotal();
}

void StuList::ShowClassTotal()
{
    label1_->setText(classTotalText(NumberofKids));
}

void StuList::showPanel(bool shown)
{
    frame1_->setVisible(shown);
    if (shown)
        frame1_->raise();
    list1_->setEnabled(!shown);
    // While the panel is open the row it works on must stay the one selected.
    add_->setEnabled(!shown);
    edit_->setEnabled(!shown);
    remove_->setEnabled(!shown);
    import_->setEnabled(!shown);
}

// The row may be the placeholder, which has no entry in roster_. With three students it is row 3,
// so callers compare the result with roster_.size() before they use it as an index.
std::optional<int> StuList::selectedRow() const
{
    const QList<QListWidgetItem*> selected = list1_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return list1_->row(selected.first());
}

// Makes the list one row longer than roster_. That lasts until cancelStudent takes the row away or
// FillRoster rebuilds the list.
void StuList::addStudent()
{
    NewName = true;
    showPanel(true);
    list1_->addItem(PlaceholderRow);
    list1_->setCurrentRow(list1_->count() - 1);
    clearEntry();
    text1_->setFocus();
}

void StuList::editStudent()
{
    NewName = false;
    const std::optional<int> row = selectedRow();
    if (!row || *row >= roster_.size()) {
        context_.platform.messageBox(SelectStudentFirstText, MessageButtons::Ok, ProgramName, this);
        return;
    }
    showPanel(true);
    // Empties the password box too, and it is not filled again: only the names come from the
    // roster. entryUnsaved can therefore count any text in that box as a change.
    clearEntry();
    text1_->setText(roster_[*row].firstName);
    text2_->setText(roster_[*row].lastName);
    text1_->setFocus();
}

// Reached from the Save button, from Enter in the password box and from finished(). When a save is
// refused and the roster has not changed, the panel stays open with the entry in it, to be
// corrected and saved again.
void StuList::saveStudent()
{
    if (!frame1_->isVisible())
        return;
    const StudentEntry entry{text1_->text(), text2_->text(), text3_->text()};
    // Declared outside the block so that it outlives the wait cursor, which ends with the block,
    // before any message is shown.
    RosterSaveResult result;
    {
        const WaitCursor wait;
        const QString& className = context_.state.CurrentClass;
        // Every student's key is checked against the password: the window repaints meanwhile.
        result = NewName ? saveNewStudent(students_, className, entry, repaintWhileWaiting)
                         : saveEditedStudent(students_, className, roster_, selectedRow().value_or(-1), entry,
                                             repaintWhileWaiting);
    }
    if (!result.saved) {
        context_.platform.messageBox(result.message, MessageButtons::Ok, ProgramName, this);
        if (result.rosterChanged) { // the row no longer stands for the record: show the class as it is
            cancelStudent();
            FillRoster();
        }
        return;
    }
    clearEntry();
    showPanel(false);
    FillRoster();
}

void StuList::clearEntry()
{
    text1_->clear();
    text2_->clear();
    text3_->clear();
    // Unticking the box fires its toggled signal, which masks the password again. A password shown
    // for one student therefore does not leave the next one's in plain sight.
    showPassword_->setChecked(false);
}

// The text is compared as typed, so for a new student even a single blank counts. For an edited
// one, changing Ann to Anna counts, and changing it back no longer does.
bool StuList::entryUnsaved() const
{
    if (!frame1_->isVisible())
        return false;
    if (NewName)
        return !text1_->text().isEmpty() || !text2_->text().isEmpty() || !text3_->text().isEmpty();
    const std::optional<int> row = selectedRow();
    if (!row || *row >= roster_.size())
        return false;
    return text1_->text() != roster_[*row].firstName || text2_->text() != roster_[*row].lastName ||
           !text3_->text().isEmpty();
}

void StuList::cancelStudent()
{
    clearEntry();
    showPanel(false);
    // Adding to a class of three gives 4 > 3 and the last row goes; after an edit the counts are
    // equal and nothing is taken. takeItem hands the item over to the caller, hence the delete.
    if (list1_->count() > roster_.size()) // the placeholder row of an added student
        delete list1_->takeItem(list1_->count() - 1);
}

void StuList::removeStudent()
{
    NewName = false;
    const std::optional<int> row = selectedRow();
    if (!row || *row >= roster_.size()) {
        context_.platform.messageBox(SelectStudentFirstText, MessageButtons::Ok, ProgramName, this);
        return;
    }
    // A copy, not a reference: the entry is removed from roster_ below, before its file name is
    // used to delete the record.
    const RosterRow student = roster_[*row];
    const MessageAnswer answer =
        context_.platform.messageBox(QStringLiteral("Are you sure you want to delete ") + student.text() +
                                         QStringLiteral("? All of this student's records will be deleted as well."),
                                     MessageButtons::YesNoDefaultNo, QStringLiteral("Confirm Student Delete."), this);
    if (answer != MessageAnswer::Yes)
        return;
    // Both removals use the same index, so the rows behind it move up together: when row 1 of
    // three goes, the old row 2 becomes row 1 in the list and in roster_.
    roster_.removeAt(*row);
    delete list1_->takeItem(*row);
    students_.DeleteRecord(context_.state.CurrentClass, student.fileName);
    NumberofKids = static_cast<std::int16_t>(std::min<qsizetype>(roster_.size(), INT16_MAX));
    ShowClassTotal();
}

// Works in two passes. checkClassList sorts the file's rows without anything being added, and
// addClassList runs only after the teacher has answered Yes. Each pass has its own wait cursor,
// which is gone before the next message.
void StuList::importClassList()
{
    const std::optional<QString> path = context_.platform.openFileDialog(ImportDialogTitle, ClassListFilter, this);
    if (!path)
        return;
    const ClassListRead read = readClassList(*path);
    if (!read.problem.isEmpty()) {
        context_.platform.messageBox(read.problem, MessageButtons::Ok, ImportDialogTitle, this);
        return;
    }
    const QString& className = context_.state.CurrentClass;
    ClassImport import;
    {
        const WaitCursor wait;  // every row's password is checked against every key of the class
        import = checkClassList(students_, className, QFileInfo(*path).fileName(), read.rows, repaintWhileWaiting);
    }
    // With nobody to add there is nothing to agree to, so the same text is shown with an OK button
    // only.
    if (import.addable() == 0) {
        context_.platform.messageBox(importQuestion(import), MessageButtons::Ok, ImportDialogTitle, this);
        return;
    }
    if (context_.platform.messageBox(importQuestion(import), MessageButtons::YesNo, ImportDialogTitle, this) !=
        MessageAnswer::Yes)
        return;
    QList<RefusedRow> notAdded;
    {
        const WaitCursor wait;
        notAdded = addClassList(students_, className, import);
    }
    // Done whether or not some rows were refused, since others may have been added, and before the
    // report, so that the list is already up to date behind it.
    FillRoster();
    if (!notAdded.isEmpty())
        context_.platform.messageBox(importReport(import, notAdded), MessageButtons::Ok, ImportDialogTitle, this);
}

void StuList::finished()
{
    if (entryUnsaved()) {
        switch (context_.platform.messageBox(UnsavedStudentText, MessageButtons::SaveDiscardCancel,
                                             QStringLiteral("Save Student?"), this)) {
        case MessageAnswer::Save:
            // saveStudent returns no result, so the panel's visibility is read after the call.
            saveStudent();
            if (frame1_->isVisible())
                return;  // not saved: the message said why, and the entry stays to be mended
            break;
        case MessageAnswer::Discard:
            break;
        // Cancel, like any answer other than Save or Discard, keeps the window and the entry as
        // they are.
        default:
            return;
        }
    }
    context_.navigator.showTeacherMenu(this);
}

StuList* showStuList(AppContext& context)
{
    auto* form = new StuList(context);
    form->showMaximized();
    return form;
}
