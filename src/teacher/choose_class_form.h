#pragma once
// The class chooser: a small window over the opener that lists the classes. What OK does depends on
// ClassChooserMode: the teacher's student management opens it to edit, delete or report on a
// class (modes 1 to 5, 7 to 9), the main menu to sign a student in (mode 6). It closes itself as soon as
// another window becomes active, unless KeepOpen is set.
#include "shell/app_context.h"

#include <QDialog>
#include <QStringList>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;
class QTextDocument;
class QTimer;

class ChooseClassForm : public QDialog {
    Q_OBJECT
public:
    ChooseClassForm(AppContext& context, QWidget* opener);

    // Set before the chooser hides itself or opens other windows, so that it is not closed when it
    // stops being the active window.
    bool KeepOpen = false;

signals:
    // A student has signed in; StudentFile and StudentName are set.
    void signedIn();

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void load();
    void actOnSelection();
    void tell(const QString& text);
    MessageAnswer ask(const QString& text, MessageButtons buttons, const QString& caption);

    void signIn(const QString& className);
    // The teacher's modes: edit a class's roster, delete a class, report on a class or a student.
    void editClass(const QString& className);
    void deleteClass(const QString& className);
    void reportOnClass(const QString& className);
    void listStudentsOf(const QString& className);
    void reportOnStudent(int row);
    void chartClass(const QString& className);
    void exportClass(const QString& entry);
    // Asks for the topic, then shows the class's Missed Sentences report in it.
    void reportMissedSentences(const QString& className);
    // Hands the finished report to the editor and leaves the teacher there.
    void ShowReportInEditor(const QTextDocument& report);
    // Closes the chooser and the screen it was opened over.

    AppContext& context_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer* closeTimer_ = nullptr;
    QString chosenClass_;       // mode 5: the class whose students are listed
    QStringList studentFiles_;  // mode 5: their record files, row for row
    bool wasActive_ = false;
    int ownDialogsOpen_ = 0;  // our own message boxes take the activation without closing us
};

// Shows the class chooser over the opener, in the mode set in ClassChooserMode.
ChooseClassForm* showClassChooser(AppContext& context, QWidget* opener);

inline const QString NoClassesText = QStringLiteral("There are no classes enrolled!");
inline const QString NoTopicsText = QStringLiteral("Error: There are no topics to report on (directory.dat lists none).");
inline const QString ChooseClassFirstText = QStringLiteral("You must choose a class first!");
inline const QString PasswordPromptText = QStringLiteral("Enter your student password");
inline const QString InvalidPasswordText =
    QStringLiteral("Invalid password. Ask your teacher for the correct password if you need help.");
