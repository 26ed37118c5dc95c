// A tour of the progress chart for looking at it: run under a real display (xvfb-run), it opens
// student management and the chart of a class over it (progress-chart). Usage:
//   syntavo-chart-tour DATA_DIR CLASS OUT_DIR
#include "teacher/progress_chart_form.h"
#include "teacher/stu_manage_form.h"
#include "tour/tour_support.h"

#include <QPushButton>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        qFatal("usage: syntavo-chart-tour DATA_DIR CLASS OUT_DIR");
    tour::Stage stage(argv[1]);
    const tour::Shots shots(QString::fromLocal8Bit(argv[3]));

    StuManageForm* management = showStuManageForm(stage.context);
    tour::waitFor("StuManageForm");
    stage.platform.nextInputs.push_back(QString::fromLocal8Bit(argv[2]));
    tour::click(management->findChild<QPushButton*>(QStringLiteral("Command1_7")));
    tour::waitFor("ProgressChartForm");
    shots.shot("progress-chart");
    return 0;
}
