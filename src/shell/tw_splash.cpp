/*
 * Shows a picture in a frameless window centred on the screen and ends it in one of three ways:
 * the timer, a click or a key press. All three meet in handOver, where handedOver_ lets only the
 * first one through. The backdrop is closed last, after the main menu has been asked for.
 */
#include "shell/tw_splash.h"

#include "platform/pictures.h"

#include <QLabel>
#include <QTimer>

TWSplash::TWSplash(AppContext& context, QWidget* backdrop)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), context_(context), backdrop_(backdrop)
{
    setObjectName(QStringLiteral("TWSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 224, 192));
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);

    const twips::Size screen = context_.platform.screenSize();
    const QSize size = twips::size(SplashWidthTwips, SplashHeightTwips);
    setGeometry(twips::toPixels((screen.width - SplashWidthTwips) / 2), twips::toPixels((screen.height - SplashHeightTwips) / 2),
                size.width(), size.height());

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setScaledContents(true);
    image->setGeometry(rect());
    image->setPixmap(pictures::load(context_.folder.path(QStringLiteral("\\graphics\\twsplash.jpg"))));
    // Clicks on the picture, which fills the window, fall through to mousePressEvent.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer4"));
    timer_->setSingleShot(true);
    timer_->setInterval(SplashMilliseconds);
    connect(timer_, &QTimer::timeout, this, &TWSplash::handOver);
    timer_->start();
}

void TWSplash::handOver()
{
    if (handedOver_)
        return;
    // Set before the navigator is called, so a click arriving meanwhile cannot open a second menu.
    handedOver_ = true;
    timer_->stop();
    context_.navigator.showMainMenu(this);
    // The QPointer is null if the backdrop has already been destroyed.
    if (backdrop_)
        backdrop_->close();
}

void TWSplash::mousePressEvent(QMouseEvent* /*event*/) { handOver(); }

void TWSplash::keyPressEvent(QKeyEvent* /*event*/) { handOver(); }
