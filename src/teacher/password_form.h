#pragma once
// The teacher password prompt, opened by the main menu's "Teacher Toolbox" button over the menu.
// The right password opens the teacher menu and closes the main menu; a wrong one beeps and closes
// the prompt. While the settings file still holds the shipped password, a note names it first.
#include "shell/app_context.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

class PasswordForm : public QWidget {
    Q_OBJECT
public:
    PasswordForm(AppContext& context, QWidget* opener);

private:
    void buildControls();
    void load();
    void checkPassword();
    // Once a run, at the first teacher sign-in: the program folder is on a share known to lose records.
    void warnOfAnUnsafeShare();

    AppContext& context_;
    QWidget* opener_;
    QString StoredPassword; // line 1 of the settings file as read when the prompt opened
    QLineEdit* enterPassword_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Shows the prompt over the opener (the main menu), after the default-password note when it applies.
PasswordForm* showPasswordForm(AppContext& context, QWidget* opener);

inline const QString UnsafeShareCaption = QStringLiteral("The shared folder can lose records");
inline const QString DefaultPasswordNoteCaption = QStringLiteral("Note: Default password is \"qumbrelo\"");
inline const QString DefaultPasswordNoteText =
    QStringLiteral("Note: The default password to enter this area is \"qumbrelo\". Before you let students use this "
                   "program, you should change the password on the Teacher Toolbox screen.");
