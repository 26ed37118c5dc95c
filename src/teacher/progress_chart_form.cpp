/*
 * Shows one class's progress grid in a window and sends the same drawing to a printer or a file.
 * openProgressChart loads the grid and hands it to the form; the view, printChart and saveChart
 * then all read that single copy, so records changed later do not show until the chart is opened
 * again. Printing and saving work on chart's own functions, not on the widget, so scrolling and
 * window size do not affect the output. Dialogs and messages go through the context's Platform.
 */
#include "teacher/progress_chart_form.h"

#include "platform/twips.h"
#include "shell/screen_style.h"
#include "teacher/progress_chart.h"
#include "teacher/student_records.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString SaveTitle = QStringLiteral("Save Progress Chart");

// The chart at its own size; the scroll area around it shows what the window has room for.
class ChartView : public QWidget {
public:
    ChartView(const ProgressGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid)
    {
        setObjectName(QStringLiteral("ChartView"));
        // toSize rounds to the nearest pixel, so the extra pixel keeps the right and bottom edges
        // inside the widget: a width of 800.4 becomes 800, then 801.
        setFixedSize(chart::naturalSize(grid_).toSize() + QSize(1, 1));
        setAccessibleName(QStringLiteral("%1 for %2").arg(ProgressChartCaption, grid_.className));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        chart::paint(painter, grid_);
    }

private:
    // A reference to the form's own grid, not a copy; the view must not paint once the form's grid
    // is gone.
    const ProgressGrid& grid_;
};

} // namespace

// The grid must be in its member before buildControls runs, because ChartView measures it and
// keeps a reference to it.
ProgressChartForm::ProgressChartForm(AppContext& context, ProgressGrid grid, QWidget* over)
    : QWidget(over, Qt::Window), context_(context), grid_(std::move(grid))
{
    setObjectName(QStringLiteral("ProgressChartForm"));
    // Closing destroys the form, so the pointer from openProgressChart must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("%1 - %2").arg(ProgressChartCaption, grid_.className));
    buildControls();
}

void ProgressChartForm::buildControls()
{
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("ChartArea"));
    // The scroll area takes ownership of the view and, since it is not told to resize it, scrolls
    // over its fixed size.
    area_->setWidget(new ChartView(grid_, area_));
    area_->setBackgroundRole(QPalette::Dark);

    print_ = new QPushButton(QStringLiteral("&Print..."), this);
    print_->setObjectName(QStringLiteral("PrintButton"));
    save_ = new QPushButton(QStringLiteral("&Save As PDF/PNG..."), this);
    save_->setObjectName(QStringLiteral("SaveButton"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("CloseButton"));
    for (QPushButton* button : {print_, save_, close_})
        button->setFont(timesFont(14.25));
    connect(print_, &QPushButton::clicked, this, &ProgressChartForm::printChart);
    connect(save_, &QPushButton::clicked, this, &ProgressChartForm::saveChart);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(area_);
    layout->addLayout(buttons);

    // As large as the chart needs, but never larger than the screen: a large class scrolls.
    const twips::Size screen = context_.platform.screenSize();
    const QSize most = twips::size(screen.width, screen.height) * 0.95;
    const QSize wanted = area_->widget()->size() + QSize(48, 96);
    // The order matters: the minimum may push the size past the limit, so the limit is applied
    // again and wins. A wanted 348 by 296 grows to 480 by 320; with a limit 380 wide, the width
    // ends at 380.
    resize(wanted.boundedTo(most).expandedTo(QSize(480, 320)).boundedTo(most));
    move((twips::toPixels(screen.width) - width()) / 2, (twips::toPixels(screen.height) - height()) / 2);
}

void ProgressChartForm::printChart()
{
    Platform& platform = context_.platform;
    std::optional<PrinterChoice> printer = platform.printerDialog(ProgressChartCaption, false, this);
    if (!printer)
        return;
    // The printer is asked about success only after the page was drawn; either failure gives the
    // same message.
    if (!chart::paintOnPage(grid_, *printer->device) || !platform.printSucceeded(*printer)) {
        platform.messageBox(QStringLiteral("Could not print on \"%1\".").arg(printer->target), MessageButtons::Ok,
                            ProgramName, this);
        return;
    }
    platform.messageBox(ChartPrintedText, MessageButtons::Ok, ProgressChartCaption, this);
}

void ProgressChartForm::saveChart()
{
    Platform& platform = context_.platform;
    std::optional<QString> path = platform.saveFileDialog(SaveTitle, ChartSaveFilter, this);
    // A cancelled dialog and an empty name both end here, before an extension could turn the empty
    // name into ".pdf".
    if (!path || path->isEmpty())
        return;
    // PNG only when asked for by name; any other name becomes a PDF file.
    if (chart::fileKindOf(*path) != chart::FileKind::Pdf && chart::fileKindOf(*path) != chart::FileKind::Png)
        *path += QStringLiteral(".pdf");
    // The dialog does not ask about an existing file, and the extension may be added only here.
    if (QFileInfo::exists(*path) &&
        platform.messageBox(
            QStringLiteral("\"%1\" already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(*path)),
            MessageButtons::YesNoDefaultNo, SaveTitle, this) != MessageAnswer::Yes)
        return;
    // The kind of file is told from the name, so the extension must be settled by now. "class.svg"
    // has become "class.svg.pdf" and is written as PDF.
    const chart::SaveResult saved = chart::save(grid_, *path);
    if (!saved.ok)
        platform.messageBox(QStringLiteral("Error: The chart could not be saved. %1").arg(saved.error),
                            MessageButtons::Ok, ProgramName, this);
}

ProgressChartForm* openProgressChart(AppContext& context, const QString& className, QWidget* over)
{
    Platform& platform = context.platform;
    auto* form =
        new ProgressChartForm(context, loadProgressGrid(context.folder, className, platform.shortDateText()), over);
    form->show();
    form->raise();
    form->activateWindow();
    // Asked after the window is shown, so that the message has the chart as its parent.
    if (form->grid().unreadable > 0)
        platform.messageBox(recordsLeftOutText(form->grid().unreadable), MessageButtons::Ok, ProgramName, form);
    return form;
}
