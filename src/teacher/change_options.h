#pragma once
// The teacher menu, reached through the password prompt and returned to by the teacher tools:
// student management, the worksheet creator, the sound options, the password change, and "Done"
// back to the main menu.
#include "shell/app_context.h"

#include <QWidget>

class QLabel;
class QPushButton;

class ChangeOptions : public QWidget {
    Q_OBJECT
public:
    explicit ChangeOptions(AppContext& context);

private slots:
    // "Student Management": show the student management screen, then close the menu.
    void openStudentManagement();
    // "Print Worksheets": show the worksheet chooser, then close the menu.
    void openWorksheetChooser();
    // "Lesson Maker": show the Lesson Maker, then close the menu.
    void openLessonMaker();
    // "Sound Options" and "Change Password" open their dialogs over the menu, which stays open.
    void openSoundOptions();
    void openChangePassword();
    // "Done": back to a new main menu.
    void returnToMainMenu();

private:
    void buildControls();
    void placeControls();

    AppContext& context_;
    QLabel* image_ = nullptr;
    QLabel* heading_ = nullptr;
    QPushButton* studentManagement_ = nullptr;
    QPushButton* printWorksheets_ = nullptr;
    QPushButton* lessonMaker_ = nullptr;
    QPushButton* soundOptions_ = nullptr;
    QPushButton* changePassword_ = nullptr;
    QPushButton* done_ = nullptr;
};

// Creates and shows the teacher menu, maximised.
ChangeOptions* showChangeOptions(AppContext& context);
