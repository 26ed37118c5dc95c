/*
 * Covers the screen in black, checks the display and then opens the splash. The constructor only
 * prepares the window and starts a timer; the check runs from the event loop, in runDisplayTest.
 * The user's answer about the colours can end the program there, before a splash is made.
 */
#include "shell/splash_back.h"

#include "shell/display_test.h"
#include "shell/tw_splash.h"

#include <QTimer>

SplashBack::SplashBack(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), context_(context)
{
    setObjectName(QStringLiteral("SplashBack"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setEnabled(false);  // the backdrop takes no input; the splash in front of it does

    const twips::Size screen = context_.platform.screenSize();
    setGeometry(QRect(QPoint(0, 0), twips::size(screen.width, screen.height)));
    // An empty StudentFile is what the main menu takes to mean that nobody is signed in.
    context_.state.StudentFile.clear();

    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setSingleShot(true);
    // The timer can fire only once control is back in the event loop, so the caller has time to
    // show the backdrop before any message box appears.
    timer->setInterval(1);
    connect(timer, &QTimer::timeout, this, &SplashBack::runDisplayTest);
    timer->start();
}

void SplashBack::runDisplayTest()
{
    Platform& platform = context_.platform;
    const DisplayWarnings warnings =
        checkDisplay(ColourCount(platform.colourBitsPerPixel()), platform.screenSize().width);
    if (warnings.askAboutColours &&
        platform.messageBox(ColourWarningText, MessageButtons::YesNo, ColourWarningCaption) == MessageAnswer::No) {
        // The return is needed so that neither the second warning nor the splash follows a request
        // to quit.
        platform.quitProgram();
        return;
    }
    if (warnings.warnNarrowScreen)
        platform.messageBox(NarrowScreenText, MessageButtons::Ok, NarrowScreenCaption);

    splash_ = new TWSplash(context_, this);
    splash_->show();
    splash_->activateWindow();
}
