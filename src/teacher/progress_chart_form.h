#pragma once
// The progress chart of one class in a window over student management: the chart scrolls when the
// class is large; Print sends it to the printer dialog's choice on one landscape page, Save As
// writes it as a PDF or PNG file, Close goes back to student management.
#include "shell/app_context.h"
#include "teacher/progress_grid.h"

#include <QWidget>

class QPushButton;
class QScrollArea;

class ProgressChartForm : public QWidget {
    Q_OBJECT
public:
    ProgressChartForm(AppContext& context, ProgressGrid grid, QWidget* over);

    const ProgressGrid& grid() const { return grid_; }

private:
    void buildControls();
    void printChart();
    void saveChart();

    AppContext& context_;
    ProgressGrid grid_;
    QScrollArea* area_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Shows the chart of the class (chosen in the class chooser) over `over`.
ProgressChartForm* openProgressChart(AppContext& context, const QString& className, QWidget* over);

inline const QString ChartSaveFilter = QStringLiteral("PDF files (*.pdf);;PNG pictures (*.png)");
inline const QString ChartPrintedText = QStringLiteral("The progress chart has been sent to your printer.");
