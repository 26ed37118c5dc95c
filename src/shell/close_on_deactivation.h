#pragma once
// The program's small windows (prompts and dialogs over a screen) are not modal: each closes itself
// as soon as another window becomes active, for example when the user clicks the screen behind it.
#include <QObject>

class QWidget;

class CloseOnDeactivation : public QObject {
public:
    // Watches `window`, which owns the watcher.
    explicit CloseOnDeactivation(QWidget* window);

    // While a Hold lives, losing the activation does not close the window: its own message box
    // takes the activation for a moment.
    class Hold {
    public:
        explicit Hold(CloseOnDeactivation& watcher) : watcher_(watcher) { ++watcher_.holds_; }
        ~Hold() { --watcher_.holds_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        CloseOnDeactivation& watcher_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    bool wasActive_ = false;
    int holds_ = 0;
};
