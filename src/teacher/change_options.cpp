/*
 * Builds the teacher menu: a heading and six buttons over a picture that covers the whole screen.
 * The constructor creates the controls and then places them once, from the screen's size in twips;
 * nothing here moves them if the window changes size later. Each button is wired to a slot that
 * passes this window to the navigator, which opens the next screen or dialog. The menu keeps no
 * data of its own beyond the pointers to its controls.
 */
#include "teacher/change_options.h"

#include "platform/twips.h"
#include "shell/screen_style.h"
#include "teacher/change_options_layout.h"
#include "teacher/change_password.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
constexpr qreal ButtonPoints = 20.25;
// A twip is a twentieth of a point, so type of 36 points takes 720 of the 1000 twips the heading's
// box is high.
constexpr qreal HeadingPoints = 36;
constexpr qreal SmallestHeadingPoints = 20;

void place(QWidget* widget, const QRectF& r)
{
    placeTwips(widget, r.x(), r.y(), r.width(), r.height());
}

} // namespace

ChangeOptions::ChangeOptions(AppContext& context) : QWidget(nullptr), context_(context)
{
    // A frameless window has no title bar and so no close button; the Done button is there to lead
    // back to the main menu.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("ChangeOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    // Only the window's own colour: the buttons keep the usual button colour.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Blue);
    setPalette(pal);
    // Must run before placeControls(), which uses the control pointers without testing them for
    // null.
    buildControls();
    placeControls();
}

void ChangeOptions::buildControls()
{
    image_ = stretchedPicture(this, QStringLiteral("Image1"),
                              context_.folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));

    heading_ = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Teacher Management Options"),
                         timesFont(HeadingPoints, true, true));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(heading_, Yellow);

    const QFont font = timesFont(ButtonPoints);
    studentManagement_ = makeButton(this, QStringLiteral("Command6"), QStringLiteral("Student Management"), font);
    printWorksheets_ = makeButton(this, QStringLiteral("Command4"), QStringLiteral("Print Worksheets"), font);
    lessonMaker_ = makeButton(this, QStringLiteral("Command7"), QStringLiteral("Lesson Maker"), font);
    soundOptions_ = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Sound Options"), font);
    changePassword_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Change Password"), font);
    done_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Done"), font);
    connect(studentManagement_, &QPushButton::clicked, this, &ChangeOptions::openStudentManagement);
    connect(printWorksheets_, &QPushButton::clicked, this, &ChangeOptions::openWorksheetChooser);
    connect(lessonMaker_, &QPushButton::clicked, this, &ChangeOptions::openLessonMaker);
    connect(soundOptions_, &QPushButton::clicked, this, &ChangeOptions::openSoundOptions);
    connect(changePassword_, &QPushButton::clicked, this, &ChangeOptions::openChangePassword);
    connect(done_, &QPushButton::clicked, this, &ChangeOptions::returnToMainMenu);
}

void ChangeOptions::placeControls()
{
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    const ChangeOptionsLayout layout = layoutChangeOptions(screen.width, screen.height);
    placeTwips(image_, 0, 0, screen.width, screen.height);
    // The picture fills the window, so it has to lie below the heading and the buttons for them to
    // be seen and clicked.
    image_->lower();
    place(heading_, layout.heading);
    // Comes after place(), because the heading needs its final rectangle before its text can be
    // fitted to it.
    shrinkToFit(heading_, SmallestHeadingPoints);
    place(studentManagement_, layout.studentManagement);
    place(printWorksheets_, layout.printWorksheets);
    place(lessonMaker_, layout.lessonMaker);
    place(soundOptions_, layout.soundOptions);
    place(changePassword_, layout.changePassword);
    place(done_, layout.done);
}

void ChangeOptions::openStudentManagement()
{
    context_.navigator.showStudentManagement(this);
}

void ChangeOptions::openWorksheetChooser()
{
    context_.navigator.showWorksheetChooser(this);
}

void ChangeOptions::openLessonMaker()
{
    context_.navigator.showLessonMaker(this);
}

// This slot and the next hand over the menu as the opener of a dialog and do not close it here.
void ChangeOptions::openSoundOptions()
{
    context_.navigator.showSoundOptions(this);
}

void ChangeOptions::openChangePassword()
{
    context_.navigator.showPasswordChange(this);
}

void ChangeOptions::returnToMainMenu()
{
    context_.navigator.showMainMenu(this);
}

// The menu deletes itself when it is closed, so the caller must neither delete the returned
// pointer nor use it after that. The positions were already worked out in the constructor, so
// maximising does not rearrange the controls.
ChangeOptions* showChangeOptions(AppContext& context)
{
    auto* menu = new ChangeOptions(context);
    menu->showMaximized();
    return menu;
}
