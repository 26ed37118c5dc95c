/*
 * Turns key events into clicks, focus moves and a focus frame by means of event filters, so the
 * widgets need no subclassing. Each filter is a child of the object it serves and returns true to
 * keep a key from going further. One flag, shared by all windows, remembers whether keys or the
 * mouse were used last and decides whether returning focus is framed. A separate filter on the
 * whole application sees keys before the widget filters do, and drops those that come too early
 * for its window.
 */
#include "shell/keyboard_play.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

namespace {

bool keyboardInUse = false;

}  // namespace

void noteKeyboardInUse(bool inUse) { keyboardInUse = inUse; }

// Updates the flag before answering, so it is more than a query: a Tab seen here also makes a
// later window activation show the frame. A mouse reason gives false even while the flag is set.
bool showsKeyboardFocus(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        keyboardInUse = true;
    return keyboardInUse && reason != Qt::MouseFocusReason;
}

namespace {

const char* const ClickablePicture = "syntavoClickablePicture";

// A clickable picture as screen readers see it: a button they can also press.
class ClickablePictureAccessible : public QAccessibleWidget {
public:
    explicit ClickablePictureAccessible(QWidget* picture) : QAccessibleWidget(picture, QAccessible::Button) {}

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Sending Space takes the same path as a real key, through KeyboardClick, so the click
        // action is stored in one place only. It also counts as keyboard use and shows the ring.
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &space);
    }
};

// Qt asks this for every kind of object; null leaves the object to the other factories. The
// property is what tells a clickable picture from a plain widget.
QAccessibleInterface* clickablePictureAccessible(const QString& /*className*/, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property(ClickablePicture).toBool())
        return nullptr;
    return new ClickablePictureAccessible(static_cast<QWidget*>(object));
}

bool isEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter or Return in the watched widget calls `act`, which says whether it used the key.
class OnEnter : public QObject {
public:
    // The watched object becomes the parent and so ends the filter with itself. The caller still
    // has to install it.
    OnEnter(QObject* watched, std::function<bool(const QKeyEvent&)> act) : QObject(watched), act_(std::move(act)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        return isEnter(event) && act_(*static_cast<const QKeyEvent*>(event));
    }

private:
    std::function<bool(const QKeyEvent&)> act_;
};

// Drawn over the focused picture's edge: a black and a yellow ring, seen on any background; the
// pointer goes through it.
class FocusRing : public QWidget {
public:
    static constexpr int Width = 4;

    explicit FocusRing(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void surround(const QWidget* target)
    {
        // The ring is a sibling of the picture, so both geometries use the same parent's
        // coordinates. A 100 by 50 picture at (20, 30) gets a 108 by 58 ring at (16, 26). The
        // position is taken only here; a picture moved later keeps the old ring until the next
        // call.
        setGeometry(target->geometry().adjusted(-Width, -Width, Width, Width));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        const int half = Width / 2;
        painter.setPen(QPen(Qt::black, half));
        // A pen of width 2 is centred on its line, so the rectangle is inset by 1 to keep the
        // black stroke inside the widget. The yellow one starts at 3, directly within it.
        painter.drawRect(rect().adjusted(half / 2, half / 2, -half, -half));
        painter.setPen(QPen(QColor(255, 255, 0), half));
        painter.drawRect(rect().adjusted(half + half / 2, half + half / 2, -Width, -Width));
    }
};

// Joins one picture to its click action and its ring. The ring belongs to the picture's parent,
// and its name is built at construction, so the picture needs its parent and object name
// beforehand.
class KeyboardClick : public QObject {
public:
    KeyboardClick(QWidget* picture, std::function<void()> click)
        : QObject(picture), picture_(picture), click_(std::move(click)), ring_(new FocusRing(picture->parentWidget()))
    {
        ring_->setObjectName(picture->objectName() + QStringLiteral("_Focus"));
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (showsKeyboardFocus(static_cast<QFocusEvent*>(event)->reason()))
                ring_->surround(picture_);
            break;
        case QEvent::FocusOut:
        // Hiding the picture does not hide its sibling ring, so that is done here.
        case QEvent::Hide:
            ring_->hide();
            break;
        case QEvent::MouseButtonPress:
            noteKeyboardInUse(false);
            break;
        case QEvent::KeyPress:
            noteKeyboardInUse(true);
            // Focus gained by other means may have shown no ring; the first key brings it up, even
            // one that does nothing else.
            ring_->surround(picture_);
            return keyPress(*static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    bool keyPress(const QKeyEvent& key)
    {
        switch (playKeyOf(key.key())) {
        case PlayKey::Click:
            // A held key clicks once, but its repeats are still used up so that nothing else acts
            // on them.
            if (!key.isAutoRepeat())
                click_();
            return true;
        case PlayKey::Next:
            moveFocus(true);
            return true;
        case PlayKey::Previous:
            moveFocus(false);
            return true;
        case PlayKey::None:
            break;
        }
        return false;
    }

    void moveFocus(bool forward)
    {
        QWidget* next = forward ? picture_->nextInFocusChain() : picture_->previousInFocusChain();
        // Skips widgets that Tab could not reach. The focus chain is a circle, so the search ends
        // at the picture itself when there is no other candidate.
        while (next && next != picture_ &&
               !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
            next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
        if (next)
            next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

    QWidget* picture_;
    std::function<void()> click_;
    FocusRing* ring_;
};

} // namespace

PlayKey playKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return PlayKey::Click;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return PlayKey::Next;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return PlayKey::Previous;
    default:
        return PlayKey::None;
    }
}

void clickOnEnter(QAbstractButton* button)
{
    button->installEventFilter(new OnEnter(button, [button](const QKeyEvent& key) {
        if (!button->isEnabled())
            return false;
        // A key held down clicks once, as a held mouse button does.
        if (!key.isAutoRepeat())
            button->click();
        return true;
    }));
}

void enterActsAsDoubleClick(QListWidget* list, QAbstractButton* withoutSelection)
{
    // The button may be destroyed before the list, so it is held by a pointer that then becomes
    // null.
    QPointer<QAbstractButton> ok(withoutSelection);
    list->installEventFilter(new OnEnter(list, [list, ok](const QKeyEvent& key) {
        if (key.isAutoRepeat())
            return true;  // one press, one action: a held key must not run through a confirmation
        QListWidgetItem* item = list->currentItem();
        // The current item can be unselected, for instance when a list merely gained the focus;
        // that case falls through to the button.
        if (item && item->isSelected()) {
            emit list->itemDoubleClicked(item);
            return true;
        }
        if (ok && ok->isEnabled()) {
            ok->click();
            return true;
        }
        return false;
    }));
}

void makeKeyboardClickable(QWidget* picture, const QString& name, std::function<void()> click)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(clickablePictureAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    picture->setProperty(ClickablePicture, true);
    picture->setFocusPolicy(Qt::TabFocus);
    picture->setAccessibleName(name);
    picture->installEventFilter(new KeyboardClick(picture, std::move(click)));
}

namespace {

int staleKeyWindow = StaleKeyWindowMs;

// Watches the application rather than the window, because keys are delivered to the focused child.
// With the 300 ms window, a press at 120 ms is dropped, and so are its repeats and release at 400
// ms; a new press at 500 ms passes and opens the guard until the next restart.
class FreshKeysOnly : public QObject {
public:
    explicit FreshKeysOnly(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QStringLiteral("FreshKeysOnly"));
        restart();
        QCoreApplication::instance()->installEventFilter(this);
    }

    void restart()
    {
        since_.start();
        freshPress_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == window_ && type == QEvent::Show) {
            // Time spent building the window while hidden must not use up the waiting time.
            restart();  // on screen from now on
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || target->window() != window_)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (since_.elapsed() < staleKeyWindow)
            return true;
        if (type == QEvent::KeyPress && !key->isAutoRepeat())
            freshPress_ = true;
        // A window of zero turns the guard off entirely, including the wait for a fresh press.
        return !freshPress_ && staleKeyWindow > 0;
    }

private:
    QWidget* window_;
    QElapsedTimer since_;
    bool freshPress_ = false;
};

}  // namespace

void takeOnlyFreshKeys(QWidget* window)
{
    // The class has no meta-object of its own, so the name is what identifies the guard. A
    // repeated call adds no second one and does not restart the first.
    if (!window->findChild<FreshKeysOnly*>(QStringLiteral("FreshKeysOnly"), Qt::FindDirectChildrenOnly))
        new FreshKeysOnly(window);
}

void clickOnEscape(QAbstractButton* button)
{
    // The window is looked up now, so the button must already be in its final window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
}

void setStaleKeyWindowForTesting(int milliseconds) { staleKeyWindow = milliseconds; }

void restartFreshKeys(QWidget* window)
{
    if (auto* guard = window->findChild<FreshKeysOnly*>(QStringLiteral("FreshKeysOnly"), Qt::FindDirectChildrenOnly))
        guard->restart();
}
