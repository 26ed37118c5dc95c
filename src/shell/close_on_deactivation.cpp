#include "shell/close_on_deactivation.h"

#include <QEvent>
#include <QWidget>

CloseOnDeactivation::CloseOnDeactivation(QWidget* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
}

bool CloseOnDeactivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::ActivationChange) {
        // Only a window that has been active can lose the activation; showing it may pass through
        // an inactive state first.
        if (window_->isActiveWindow())
            wasActive_ = true;
        else if (wasActive_ && holds_ == 0 && window_->isVisible())
            window_->close();
    }
    return QObject::eventFilter(watched, event);
}
