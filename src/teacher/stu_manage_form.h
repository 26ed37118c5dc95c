#pragma once
// The student management screen of the teacher area: create a class, choose a class to edit or to
// delete, ask for a class or an individual report, or go back to the teacher menu.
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
    void exportResults();

    AppContext& context_;
    std::array<QPushButton*, 6> command1_{};
    QPushButton* exportButton_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
};

StuManageForm* showStuManageForm(AppContext& context);

inline const QString NewClassPromptText = QStringLiteral("Type in the name of your new class:");
inline const QString ExportClassPromptText =
    QStringLiteral("Type in the name of the class to export, or leave it empty to export every class:");
inline const QString ExportFailedText = QStringLiteral("Error: The results file could not be written.");
inline const QString ClassExistsText = QStringLiteral("Error: Class name already exists!");
