#pragma once
// Shows the wait cursor while the keys of a class are checked (each check takes a moment).
#include <QCoreApplication>
#include <QGuiApplication>

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Run while the keys are checked on other threads: the windows repaint (uncovered, or showing the
// wait cursor) but take no clicks or keys, so nothing else starts while the sign-in is under way.
inline void repaintWhileWaiting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
