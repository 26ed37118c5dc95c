/*
 * Shows the catalogue's topics a page at a time and opens the lesson text of the one clicked. The
 * constructor reads the catalogue and builds a fixed set of topic buttons; paging moves the cursor
 * and showPage then refills those same buttons. A click adds the button's row to the page's start
 * to find the topic. The window closes after a choice, on Cancel, or when it loses the activation.
 */
#include "shell/glossary_form.h"

#include "platform/twips.h"
#include "quest/catalogue.h"
#include "shell/lesson_form.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double TopicWidth = 7890;
constexpr double TopicHeight = 735;
constexpr double FirstTopicTop = 1230;
constexpr double PagingWidth = 2955;
constexpr double PagingHeight = 615;
constexpr double BackLeft = 960;
constexpr double CancelWidth = 2625;
constexpr double CancelHeight = 705;

QPushButton* button(QWidget* parent, const QString& name, const QString& text, qreal points)
{
    return makeButton(parent, name, text, timesFont(points), false);
}

}  // namespace

// pages_ takes its count from topics_, and members are initialised in the order of their
// declaration, so the class has to declare topics_ first.
GlossaryForm::GlossaryForm(AppContext& context)
    : context_(context),
      topics_(ReadCatalogueFile(context.folder.path(QStringLiteral("directory.dat")))),
      pages_(static_cast<int>(topics_.size()))
{
    setUpMainWindow(this, QStringLiteral("GlossaryForm"), QStringLiteral("Grammar Glossary"), QColor(0, 192, 192));

    const twips::Size screen = context_.platform.screenSize();
    const double W = screen.width;
    const double H = screen.height;
    resize(twips::size(W, H));

    QLabel* image = stretchedPicture(this, QStringLiteral("Image1"), context_.folder.path(QStringLiteral("\\graphics\\glossaryback.jpg")));
    // The picture starts 270 twips above the window and is 300 taller, so it still reaches 30 past
    // the bottom edge.
    placeTwips(image, 0, -270, W, H + 300);

    QLabel* heading = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Choose a lesson file to review..."), timesFont(26.25));
    heading->setAlignment(Qt::AlignCenter);
    setTextColour(heading, QColor(255, 0, 0));
    heading->adjustSize();
    heading->move(twips::toPixels(645), twips::toPixels(135));

    for (int i = 0; i < PageCursor::PageSize; ++i) {
        QPushButton* topic = button(this, QStringLiteral("QuestButton_%1").arg(i), {}, 21.75);
        topic->setCursor(Qt::PointingHandCursor);
        // Rows are 1.3 button heights apart, 955.5 twips, which leaves a gap of 220.5: the tops
        // are 1230, 2185.5, 3141 and so on.
        topic->setGeometry(twips::rect((W - TopicWidth) / 2, FirstTopicTop + i * 1.3 * TopicHeight, TopicWidth, TopicHeight));
        topic->hide();
        // i is captured by value: it is the button's row on the page and stays the same whichever
        // page is shown.
        connect(topic, &QPushButton::clicked, this, [this, i] { chooseTopic(i); });
        topicButtons_[static_cast<std::size_t>(i)] = topic;
    }

    QPushButton* cancel = button(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 24);
    // Two Cancel heights, 1410 twips, above the bottom edge, which leaves one button height free
    // below Cancel.
    const double pagingTop = H - 2 * CancelHeight;
    cancel->setGeometry(twips::rect((W - CancelWidth) / 2, pagingTop, CancelWidth, CancelHeight));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    clickOnEscape(cancel);

    back_ = button(this, QStringLiteral("Command3"), QStringLiteral("<-Back"), 24);
    back_->setGeometry(twips::rect(BackLeft, pagingTop, PagingWidth, PagingHeight));
    back_->setEnabled(false);
    connect(back_, &QPushButton::clicked, this, [this] {
        pages_.back();
        showPage();
    });

    next_ = button(this, QStringLiteral("Command2"), QStringLiteral("Next->"), 24);
    next_->setGeometry(twips::rect(W - PagingWidth - BackLeft, pagingTop, PagingWidth, PagingHeight));
    connect(next_, &QPushButton::clicked, this, [this] {
        pages_.next();
        showPage();
    });

    // Comes last because it uses the topic buttons and both paging buttons, which have to exist by
    // then.
    showPage();
}

void GlossaryForm::showPage()
{
    for (int j = 0; j < PageCursor::PageSize; ++j) {
        QPushButton* topic = topicButtons_[static_cast<std::size_t>(j)];
        const bool shown = j < pages_.shownCount();
        // The topic is looked up only for a shown row; on a partly filled last page the other rows
        // would index past the end of the list.
        setFittedCaption(topic, shown ? topics_.at(pages_.pageStart() + j) : QString(), timesFont(21.75));
        topic->setVisible(shown);
    }
    back_->setEnabled(pages_.backEnabled());
    next_->setEnabled(pages_.nextEnabled());
}

void GlossaryForm::chooseTopic(int button)
{
    // With a page start of 5, row 2 opens the topic at index 7.
    context_.navigator.showLessonText(topics_.at(pages_.pageStart() + button));
    close();
}

void GlossaryForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Another window of the program became active: the glossary steps aside.
    if (isActiveWindow())
        wasActive_ = true;
    else if (wasActive_)
        close();
}

GlossaryForm* showGlossary(AppContext& context)
{
    auto* glossary = new GlossaryForm(context);
    glossary->showMaximized();
    // Asks for the activation, since the window closes itself on losing it only after having had
    // it once.
    glossary->activateWindow();
    return glossary;
}
