#pragma once
// The main menu: sign a student in or out, begin a quest, start a review, quit; the toolbar leads to
// the teacher area, the glossary and the About box. Created anew each time the program returns to
// it, and every creation runs the whole load.
#include "shell/app_context.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class QToolBar;

class Title : public QWidget {
    Q_OBJECT
public:
    explicit Title(AppContext& context);

    // The load stopped because the settings could not be read; the program is ending.
    bool loadFailed() const { return loadFailed_; }

    // Shows who is signed in and turns Command2 into the sign-off button.
    void ShowSignedInStudent();

private:
    void buildControls();
    void placeControls();
    void load();
    void signInOrOff();
    void showAbout();

    AppContext& context_;
    bool loadFailed_ = false;
    QToolBar* toolbar_ = nullptr;
    QLabel* image_ = nullptr;
    QPushButton* signIn_ = nullptr;
    QPushButton* beginQuest_ = nullptr;
    QPushButton* review_ = nullptr;
    QPushButton* quit_ = nullptr;
    QLabel* logLabel_ = nullptr;
    QLabel* credit_ = nullptr;
    QTimer* gongTimer_ = nullptr;
};

inline const QString SignInText = QStringLiteral("Student Sign-In");
inline const QString SignOffText = QStringLiteral("Student Sign Off");
inline const QString LoggedOnPrefix = QStringLiteral("Currently logged on as ");
