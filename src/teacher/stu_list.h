#pragma once
// The roster editor: the students of CurrentClass, one row each in the order of their record files,
// with a panel in which a student is added or edited and buttons to remove a student or finish.
#include "shell/app_context.h"
#include "teacher/roster.h"

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class StuList : public QWidget {
    Q_OBJECT
public:
    explicit StuList(AppContext& context);

    std::int16_t NumberofKids = 0; // records in the class, as last counted
    bool NewName = false;          // the panel adds a new student (true) or edits the selected one

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls(double W, double H);
    // The controls whose place depends on the window's height: the list, the total, the Options.
    void layOutToHeight(double W, double H);
    void buildStudentPanel();
    void FillRoster();
    void ShowClassTotal();
    void showPanel(bool shown);
    std::optional<int> selectedRow() const;

    void addStudent();
    void editStudent();
    void saveStudent();
    void cancelStudent();
    void removeStudent();
    // Asks for a class list file, shows which of its students can be added and which cannot, and adds
    // them when the teacher agrees.
    void importClassList();
    void finished();
    // The panel holds what the teacher typed and has not saved.
    bool entryUnsaved() const;
    void clearEntry();

    AppContext& context_;
    StudentsFolder students_;
    Roster roster_; // parallel to List1 row for row, but for the placeholder row of an added student
    QLabel* background_ = nullptr;
    QLabel* classLabel_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label6_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QCheckBox* showPassword_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* import_ = nullptr;
};

// Shows the roster editor of CurrentClass, maximised.
StuList* showStuList(AppContext& context);

inline const QString PlaceholderRow = QStringLiteral("-----");
inline const QString UnsavedStudentText =
    QStringLiteral("The student you were entering has not been saved. Do you want to save it before you go?");
inline const QString SelectStudentFirstText = QStringLiteral("You must first select a student from the list to edit!");
