/*
 * Asks for the old password and twice for the new one, and on success replaces the first line of
 * the settings file. That line is read once, when the dialog is built, and serves two purposes:
 * the old password is checked against it, and the write is made only over that same line. OK and
 * Enter both run changePassword, which goes through check, hashing and write in that order and
 * stops at the first failure. Messages go through tell, which keeps the dialog from closing while
 * they are shown.
 */
#include "teacher/change_password.h"

#include "platform/twips.h"
#include "shell/close_on_deactivation.h"
#include "shell/screen_style.h"
#include "shell/settings_file.h"
#include "teacher/masked_box.h"
#include "teacher/teacher_password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr double FormWidth = 6900;
constexpr double FormHeight = 4185;
const QColor PaleYellow(255, 255, 192);
constexpr double RowTop = 330;
constexpr double RowStep = 780;

} // namespace

ChangePassword::ChangePassword(AppContext& context, QWidget* opener)
    : QWidget(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("ChangePassword"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Change Password"));
    setFixedSize(twips::size(FormWidth, FormHeight));
    setBackgroundColour(this, PaleYellow);
    buildControls();
    // Made before the dialog can show a message, because tell dereferences closer_.
    closer_ = new CloseOnDeactivation(this);
    load();
}

void ChangePassword::buildControls()
{
    const std::array<QString, 3> captions{QStringLiteral("Old Password:"), QStringLiteral("New Password:"),
                                          QStringLiteral("Confirm New Password:")};
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // The rows start at 330, 1110 and 1890 twips; the last box ends at 2445, above the buttons
        // at 2940.
        const double top = RowTop + static_cast<double>(i) * RowStep;
        auto* label = makeLabel(this, QStringLiteral("Label%1").arg(i + 1), captions[i], timesFont(15.75));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(label, 120, top, 3420, 555);
        Text1[i] = makeMaskedBox(this, QStringLiteral("Text1_%1").arg(i), timesFont(15.75));
        placeTwips(Text1[i], 3660, top, 2880, 555);
        Text1[i]->setAccessibleName(captions[i]);
        // Enter submits from whichever box has the focus, even while others are empty; the check
        // in changePassword then decides.
        connect(Text1[i], &QLineEdit::returnPressed, this, &ChangePassword::changePassword);
    }

    ok_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), timesFont(20.25));
    placeTwips(ok_, 960, 2940, 2280, 735);
    connect(ok_, &QPushButton::clicked, this, &ChangePassword::changePassword);

    cancel_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), timesFont(20.25));
    placeTwips(cancel_, 3660, 2940, 2280, 735);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

void ChangePassword::load()
{
    const twips::Size screen = context_.platform.screenSize();
    move(twips::toPixels(screen.width / 2 - FormWidth / 2), twips::toPixels(screen.height / 2 - FormHeight / 2));
    // An unreadable file leaves StoredPassword empty, which no old password matches: nothing is written.
    Data = ReadSettingsLines(context_.folder).value_or(QStringList());
    // first() may not be called on an empty list, so an empty file is caught here as well as an
    // unreadable one.
    StoredPassword = Data.isEmpty() ? QString() : Data.first();
}

void ChangePassword::changePassword()
{
    if (!PasswordChangeAllowed(StoredPassword, Text1[0]->text(), Text1[1]->text(), Text1[2]->text())) {
        // The user gets no hint which of the three entries was wrong: all are emptied alike.
        for (QLineEdit* box : Text1)
            box->clear();
        context_.platform.beep();
        return;
    }
    // A failure to hash or to write is told, never reported as a change, and leaves the file and the
    // dialog as they were.
    const QString record = MakeTeacherPasswordRecord(Text1[1]->text());
    // An empty record means that no hash was made; writing it would leave a blank line in place of
    // the stored password.
    if (record.isEmpty()) {
        tell(QStringLiteral("The new password could not be stored. Please try again."));
        return;
    }
    // Only over the password the old one was checked against: one changed on another computer
    // meanwhile is kept, and the teacher is told.
    const atomicfile::WriteResult written = ReplaceSettingsLineIfUnchanged(context_.folder, 0, StoredPassword, record);
    // StoredPassword stays as loaded, so another try compares with the same old line; only a newly
    // opened dialog reads the file again.
    if (!written.ok) {
        tell(written.error);
        return;
    }
    // The message comes first because it uses the dialog as its parent, and close() sets off the
    // dialog's deletion.
    tell(PasswordChangedText);
    close();
}

void ChangePassword::tell(const QString& text)
{
    // The message box takes the activation from the dialog, which closer_ would answer by closing
    // it. The hold lasts until this function returns, after the box has been answered.
    const CloseOnDeactivation::Hold hold(*closer_);
    context_.platform.messageBox(text, MessageButtons::Ok, ProgramName, this);
}

ChangePassword* showChangePassword(AppContext& context, QWidget* opener)
{
    auto* dialog = new ChangePassword(context, opener);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
