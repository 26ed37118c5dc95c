#include "shell/lesson_form.h"

#include "platform/pictures.h"
#include "platform/rtf_reader.h"
#include "platform/twips.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {
constexpr double BoxLeft = 150;
constexpr double BoxTop = 240;
constexpr double ContinueWidth = 3795;
constexpr double ContinueHeight = 675;
}  // namespace

LessonForm::LessonForm(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("LessonForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Directions"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(pal);

    const twips::Size screen = context_.platform.screenSize();
    const double W = screen.width;
    const double H = screen.height;
    resize(twips::size(W, H));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setScaledContents(true);
    image->setGeometry(twips::rect(0, 0, W, H + 300));
    image->setPixmap(pictures::load(context_.folder.path(QStringLiteral("\\graphics\\glossaryback.jpg"))));

    auto* proceed = new QPushButton(QStringLiteral("Continue"), this);
    proceed->setObjectName(QStringLiteral("Command1"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(21.75);
    font.setBold(true);
    proceed->setFont(font);
    proceed->setCursor(Qt::PointingHandCursor);
    const double continueTop = H - 2.2 * ContinueHeight;
    proceed->setGeometry(twips::rect((W - ContinueWidth) / 2, continueTop, ContinueWidth, ContinueHeight));
    connect(proceed, &QPushButton::clicked, this, &QWidget::close);

    box_ = new QTextEdit(this);
    box_->setObjectName(QStringLiteral("DirectionBox"));
    box_->setReadOnly(true);  // the text is for reading; nothing in the box is ever saved
    box_->setGeometry(twips::rect(BoxLeft, BoxTop, W - 2 * BoxLeft, continueTop - BoxTop - 0.5 * ContinueHeight));

    loadText(context_.state.DirectionsFile);
}

void LessonForm::loadText(const QString& topic)
{
    const QString path = context_.folder.path(QLatin1Char('\\') + topic + QLatin1Char('\\') + topic + QStringLiteral(".rtf"));
    QFile file(path);
    const bool loaded = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) && rtf::readDocument(file.readAll(), *box_->document());
    if (!loaded)
        box_->setPlainText(missingLessonTextMessage(topic));
    box_->moveCursor(QTextCursor::Start);  // the student reads from the heading down
}

QString missingLessonTextMessage(const QString& topic)
{
    return QStringLiteral("The lesson text for \"%1\" could not be found or read. Please tell your teacher.").arg(topic);
}

LessonForm* showLessonText(AppContext& context, const QString& topic)
{
    context.state.DirectionsFile = topic;
    auto* viewer = new LessonForm(context);
    viewer->showMaximized();
    viewer->activateWindow();
    return viewer;
}
