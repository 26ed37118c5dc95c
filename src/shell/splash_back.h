#pragma once
// The start-up backdrop: a black full-screen window that tests the display and then shows the splash.
#include "shell/app_context.h"
#include "shell/tw_splash.h"

#include <QPointer>
#include <QWidget>

class SplashBack : public QWidget {
    Q_OBJECT
public:
    explicit SplashBack(AppContext& context);

    // Runs once, just after the backdrop has appeared.
    void runDisplayTest();

    TWSplash* splash() const { return splash_.data(); }

private:
    AppContext& context_;
    QPointer<TWSplash> splash_;
};
