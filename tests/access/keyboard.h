#pragma once
// Driving the screens with the keyboard alone, as a student who cannot use a mouse would.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace keyboard {

// Presses Tab (in the focused control, or the window when nothing has the focus) until `target`
// has the focus; fails when it never comes within a generous round of the window's controls.
inline ::testing::AssertionResult tabTo(QWidget* target)
{
    if (!target)
        return ::testing::AssertionFailure() << "no such control";
    // A window shown a moment ago takes the keys once the window system has made it active. When
    // the active window closed and left none, the window manager gives the focus to the window
    // below; the offscreen platform has no window manager, so that is done here.
    if (!QApplication::activeWindow())
        target->window()->activateWindow();
    if (!QTest::qWaitFor([target] { return QApplication::activeWindow() == target->window(); }, 5000))
        return ::testing::AssertionFailure() << target->window()->objectName().toStdString() << " is not active";
    for (int press = 0; press < 120; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == target)
            return ::testing::AssertionSuccess();
        QTest::keyClick(focus ? focus : target->window(), Qt::Key_Tab);
    }
    return ::testing::AssertionFailure() << "Tab never reaches " << target->objectName().toStdString();
}

// Tabs to the control and presses the key there.
inline ::testing::AssertionResult press(QWidget* target, Qt::Key key)
{
    ::testing::AssertionResult reached = tabTo(target);
    if (reached)
        QTest::keyClick(target, key);
    return reached;
}

} // namespace keyboard
