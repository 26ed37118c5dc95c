#include "shell/lesson_form.h"

#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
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
    : context_(context)
{
    setUpMainWindow(this, QStringLiteral("LessonForm"), QStringLiteral("Directions"), QColor(128, 128, 255));

    const twips::Size screen = context_.platform.screenSize();
    const double W = screen.width;
    const double H = screen.height;
    resize(twips::size(W, H));

    QLabel* image = stretchedPicture(this, QStringLiteral("Image1"), context_.folder.path(QStringLiteral("\\graphics\\glossaryback.jpg")));
    placeTwips(image, 0, 0, W, H + 300);

    QPushButton* proceed = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Continue"), timesFont(21.75));
    const double continueTop = H - 2.2 * ContinueHeight;
    proceed->setGeometry(twips::rect((W - ContinueWidth) / 2, continueTop, ContinueWidth, ContinueHeight));
    connect(proceed, &QPushButton::clicked, this, &QWidget::close);
    clickOnEscape(proceed);

    box_ = new QTextEdit(this);
    box_->setObjectName(QStringLiteral("DirectionBox"));
    box_->setAccessibleName(QStringLiteral("Lesson text"));
    box_->setReadOnly(true);  // the text is for reading; nothing in the box is ever saved
    // The window is lavender, the text box white as a text box is: the lesson texts' coloured key
    // words and examples are chosen to be read on white (syntavo-tool check warns of any that are not).
    QPalette paper = box_->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    box_->setPalette(paper);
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
