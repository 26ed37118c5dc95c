#pragma once
// The student management screen of the teacher area: create a class, choose a class to edit or to
// delete, ask for a class or an individual report, export results, see the progress chart or the
// sentences a class missed, or go back to the teacher menu.
#include "shell/app_context.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QPushButton;

class StuManageForm : public QWidget {
    Q_OBJECT
public:
    explicit StuManageForm(AppContext& context);

    // The frame of the report buttons.
    QGroupBox* reportFrame() const { return frame2_; }

private:
    void buildControls(double W, double H);
    void createClass();
    void openChooser(std::int16_t mode);
    void exitManagement();

    AppContext& context_;
    std::array<QPushButton*, 6> command1_{};
    QPushButton* exportButton_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
};

StuManageForm* showStuManageForm(AppContext& context);

// Export Results for the classes chosen: the save dialog (".csv" added when missing, a question
// before an existing file is replaced), then the CSV file of their results.
void ExportResults(AppContext& context, const QStringList& classes, QWidget* parent);

inline const QString NewClassPromptText = QStringLiteral("Type in the name of your new class:");
// The class chooser's first entry when it chooses what to export.
inline const QString AllClassesEntry = QStringLiteral("(All classes)");
inline const QString ExportFailedText = QStringLiteral("Error: The results file could not be written.");
inline const QString ClassExistsText = QStringLiteral("Error: Class name already exists!");
