#pragma once
// The password change dialog over the teacher menu: the old password, the new one and its
// confirmation. A failed try empties the boxes and beeps; success writes a new hash record on
// line 1 of the settings file, every other line as it was.
#include "shell/app_context.h"

#include <QStringList>
#include <QWidget>

#include <array>

class CloseOnDeactivation;
class QLineEdit;
class QPushButton;

class ChangePassword : public QWidget {
    Q_OBJECT
public:
    ChangePassword(AppContext& context, QWidget* opener);

private:
    void buildControls();
    void load();
    void changePassword();
    void tell(const QString& text);

    AppContext& context_;
    QStringList Data;                  // the settings file's lines, read when the dialog opened
    QString StoredPassword;            // element 0 of Data
    std::array<QLineEdit*, 3> Text1{}; // old, new, confirmation
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    CloseOnDeactivation* closer_ = nullptr;
};

ChangePassword* showChangePassword(AppContext& context, QWidget* opener);

inline const QString PasswordChangedText = QStringLiteral("Password Change Successful!");
