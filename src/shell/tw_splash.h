#pragma once
// The splash picture, centred over the backdrop; three seconds, a click or a key open the main menu.
#include "shell/app_context.h"

#include <QPointer>
#include <QWidget>

class QTimer;

class TWSplash : public QWidget {
    Q_OBJECT
public:
    TWSplash(AppContext& context, QWidget* backdrop);

    // Ends the start-up once: shows the main menu and closes the splash and the backdrop.
    void handOver();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& context_;
    QPointer<QWidget> backdrop_;
    QTimer* timer_ = nullptr;
    bool handedOver_ = false;
};

inline constexpr double SplashWidthTwips = 7680;
inline constexpr double SplashHeightTwips = 4980;
inline constexpr int SplashMilliseconds = 3000;
