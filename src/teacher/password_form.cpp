/*
 * Asks for the teacher password and, when it matches, opens the teacher menu and closes the window
 * it was opened over. The stored record is read once while the form is built, and checkPassword
 * compares the typed text with that copy. There is one try for each opening: a wrong password
 * beeps and closes the form.
 */
#include "teacher/password_form.h"

#include "platform/share_check.h"
#include "platform/twips.h"
#include "shell/close_on_deactivation.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "teacher/masked_box.h"
#include "teacher/teacher_password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// In twips, 1440 to the inch: at 96 dots to the inch the form is 379 by 174 pixels.
constexpr double FormWidth = 5685;
constexpr double FormHeight = 2610;
const QColor Green(128, 255, 128);

} // namespace

PasswordForm::PasswordForm(AppContext& context, QWidget* opener)
    : QWidget(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context), opener_(opener)
{
    setObjectName(QStringLiteral("PasswordForm"));
    // The form frees itself once closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Enter Password"));
    setFixedSize(twips::size(FormWidth, FormHeight));
    setBackgroundColour(this, Green);
    buildControls();
    new CloseOnDeactivation(this);
    load();
}

void PasswordForm::buildControls()
{
    auto* label =
        makeLabel(this, QStringLiteral("Label1"),
                  QStringLiteral("This feature is password protected. Please enter the correct password to continue."),
                  timesFont(14.25));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    placeTwips(label, 120, 90, 5445, 780);

    const QString lock = context_.folder.path(QStringLiteral("\\graphics\\locked.gif"));
    placeTwips(stretchedPicture(this, QStringLiteral("Image1_0"), lock), 300, 975, 600, 600);
    placeTwips(stretchedPicture(this, QStringLiteral("Image1_1"), lock), 4785, 975, 600, 600);

    enterPassword_ = makeMaskedBox(this, QStringLiteral("EnterPassword"), timesFont(20.25));
    placeTwips(enterPassword_, 1080, 960, 3525, 630);
    enterPassword_->setAccessibleName(QStringLiteral("Password"));
    connect(enterPassword_, &QLineEdit::returnPressed, this, &PasswordForm::checkPassword);

    ok_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), timesFont(18));
    placeTwips(ok_, 780, 1830, 1980, 570);
    connect(ok_, &QPushButton::clicked, this, &PasswordForm::checkPassword);

    cancel_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), timesFont(14.25));
    placeTwips(cancel_, 2925, 1830, 1980, 570);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does nothing of its own on Escape.
    clickOnEscape(cancel_);
}

void PasswordForm::load()
{
    const twips::Size screen = context_.platform.screenSize();
    // Centres the form, still in twips: on a screen 15360 wide the left edge is 7680 - 2842.5 =
    // 4837.5, and only the result is turned into pixels.
    move(twips::toPixels(screen.width / 2 - FormWidth / 2), twips::toPixels(screen.height / 2 - FormHeight / 2));
    StoredPassword = ReadTeacherPasswordRecord(context_.folder);
    // This runs in the constructor, before the form is shown, so the note comes ahead of the
    // prompt and has the opener as its parent.
    if (IsDefaultTeacherPassword(StoredPassword))
        context_.platform.messageBox(DefaultPasswordNoteText, MessageButtons::Ok, DefaultPasswordNoteCaption, opener_);
}

void PasswordForm::checkPassword()
{
    const QString typed = enterPassword_->text();
    if (!TeacherPasswordMatches(StoredPassword, typed)) {
        context_.platform.beep();
        close();
        return;
    }
    // The password is known now: a plain record becomes a hash record. Should the file not take
    // the new line, the plain one stays and the next sign-in tries again.
    UpgradePlainTeacherPassword(context_.folder, StoredPassword, typed);
    // Called only after the password has matched, so the warning reaches the teacher and not
    // someone who mistyped.
    warnOfAnUnsafeShare();
    context_.navigator.showTeacherMenu(this);
    // The opener may be null, and then there is nothing to close.
    if (opener_)
        opener_->close();
}

void PasswordForm::warnOfAnUnsafeShare()
{
    // The flag lives in the shared state, not in the form, so it outlasts this prompt. It is set
    // only when a problem is found; until then each successful password runs the check again.
    if (context_.state.ShareWarningShown)
        return;
    if (const std::optional<QString> problem = sharecheck::consistencyProblem(context_.folder.root())) {
        // Set before the message box, so that the warning already counts as shown while the box is
        // open.
        context_.state.ShareWarningShown = true;
        context_.platform.messageBox(*problem, MessageButtons::Ok, UnsafeShareCaption, opener_);
    }
}

PasswordForm* showPasswordForm(AppContext& context, QWidget* opener)
{
    // No owner has to delete the form; the returned pointer is good only until it closes.
    auto* prompt = new PasswordForm(context, opener);
    prompt->show();
    prompt->raise();
    prompt->activateWindow();
    return prompt;
}
