#include "support/screen_test.h"

#include <QCoreApplication>

void ScreenTest::TearDown()
{
    // Hidden and deleted, not closed: a window that asks before it closes (unsaved work) has no
    // one left to answer when the test is over.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->hide();
        w->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QList<QWidget*> ScreenTest::windows(const QString& objectName)
{
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == objectName && w->isVisible())
            found.append(w);
    }
    return found;
}

QWidget* ScreenTest::window(const QString& objectName)
{
    const QList<QWidget*> found = windows(objectName);
    // Null for no match and for several alike.
    return found.size() == 1 ? found.first() : nullptr;
}
