#pragma once
// Playing without a mouse: the small pieces that let buttons, lists and pictures be reached with
// Tab and used with Enter or Space exactly as a click would use them.
#include <QString>
#include <Qt>

#include <functional>

class QAbstractButton;
class QListWidget;
class QWidget;

// The focus's keyboard look (a frame, a pointer colour) is for the keyboard: a window that comes back
// to the front shows it again only when the keys, not the mouse, were last used, so a mouse player's
// screens look as they always did. Tab and Backtab count as keyboard use.
void noteKeyboardInUse(bool inUse);
bool showsKeyboardFocus(Qt::FocusReason reason);

// The keys of a picture or a word played like a button: Enter, Return and Space click it; Right and
// Down move the focus on, Left and Up back; any other key is not theirs.
enum class PlayKey { Click, Next, Previous, None };
PlayKey playKeyOf(int key);

// Enter and Return click the button, as Space already does.
void clickOnEnter(QAbstractButton* button);

// Escape anywhere in the button's window clicks it: the Cancel (or Continue) of a small window.
void clickOnEscape(QAbstractButton* button);

// Enter or Return in the list does what a double click on its current item does when that item is
// selected; without a selected item it clicks `withoutSelection` (the screen's OK, which says that
// an entry must be chosen first), so that a row the user never chose is never acted on.
void enterActsAsDoubleClick(QListWidget* list, QAbstractButton* withoutSelection);

// A picture that is clicked like a button: Tab gives it the focus (a mouse click does not), a frame
// round it shows the focus, Enter or Space calls `click`, and the arrow keys move the focus on or
// back. Screen readers take it for a button called `name`.
void makeKeyboardClickable(QWidget* picture, const QString& name, std::function<void()> click);

// A key pressed before a sentence was on screen must not answer it: a child presses Enter twice on
// a chest, and the second press, queued while the exercise was being made, would pick its first word.
// So key presses (and their releases) that reach the window within StaleKeyWindowMs of `restart()`,
// and the auto-repeats of a key held down since, do nothing; a fresh press is needed. No child reads
// a sentence that fast. The guard belongs to the window and ends with it.
inline constexpr int StaleKeyWindowMs = 300;
void takeOnlyFreshKeys(QWidget* window);
// The window shows a new sentence: the guard starts again.
void restartFreshKeys(QWidget* window);
// Tests only: the guard's time (StaleKeyWindowMs when not set), so that tests that play with the
// keyboard need not wait before every key.
void setStaleKeyWindowForTesting(int milliseconds);
