// The shared pieces of keyboard play: a picture played as a button, Enter on a button, and Enter in
// a list acting as a double click.
#include "shell/keyboard_play.h"
#include "support/param_name.h"
#include "support/play_keys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Three pictures in a row, played from the keyboard; the middle one has the focus.
class PictureRow : public ::testing::Test {
protected:
    // The pictures start at x = 20, 110 and 200, each 60 wide, so they stand left to right in
    // index order. The window must be active before a test starts, since a widget gets keyboard
    // focus only in the active window.
    void SetUp() override
    {
        window.resize(300, 100);
        for (int i = 0; i < 3; ++i) {
            auto* picture = new QLabel(&window);
            picture->setObjectName(QStringLiteral("Picture_%1").arg(i));
            picture->setGeometry(20 + i * 90, 20, 60, 40);
            makeKeyboardClickable(picture, QStringLiteral("Picture %1").arg(i + 1), [this, i] { clicks.append(i); });
            pictures.append(picture);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The focus frame is a widget of its own, found by the picture's object name with "_Focus"
    // added.
    QWidget* ring(int i) const { return window.findChild<QWidget*>(QStringLiteral("Picture_%1_Focus").arg(i)); }

    QWidget window;
    // The window owns the labels as their parent; this list only points to them.
    QList<QLabel*> pictures;
    // Indices of the pictures clicked, in order, so a double action shows up as a second entry.
    QList<int> clicks;
};

// Adding the parameter through WithParamInterface leaves PictureRow free of it, so plain TEST_F
// tests can use the same row.
class PictureKeysTest : public PictureRow, public ::testing::WithParamInterface<PlayKeyCase> {};

TEST_P(PictureKeysTest, ActsAsAClickOrMovesOn)
{
    // The reason matters: focus that arrives by Tab shows the frame, while the
    // ActiveWindowFocusReason used after a mouse click in the next test does not.
    pictures[1]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ring(1)->isVisible());
    QTest::keyClick(pictures[1], GetParam().key);
    EXPECT_EQ(clicks, GetParam().clicks ? QList<int>{1} : QList<int>{});
    EXPECT_EQ(QApplication::focusWidget(), pictures[GetParam().focusedAfter]);
    EXPECT_EQ(ring(GetParam().focusedAfter)->isVisible(), true);
    // Together with the line above this shows that the frame travels with the focus: the middle
    // one stays visible only if the key left the focus there.
    EXPECT_EQ(ring(1)->isVisible(), GetParam().focusedAfter == 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, PictureKeysTest, ::testing::ValuesIn(PlayKeyCases), ParamName());

TEST_F(PictureRow, IsAButtonWithItsNameAndTakesNoFocusFromTheMouse)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pictures[2]);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Picture 3"));
    ASSERT_NE(node->actionInterface(), nullptr);
    // Goes through the accessibility interface and not through a key or mouse event, yet must end
    // in the same callback.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, QList<int>{2}) << "a screen reader presses it as a button";
    clicks.clear();

    QTest::mouseClick(pictures[2], Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), pictures[2]);
    // After the mouse, a window coming back to the front shows no frame.
    pictures[0]->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(ring(0)->isVisible());
    // One arrow key moves the focus from picture 0 to picture 1 and brings the frame back after
    // the mouse had put it away.
    QTest::keyClick(pictures[0], Qt::Key_Right);
    EXPECT_TRUE(ring(1)->isVisible());
    pictures[1]->hide();
    EXPECT_FALSE(ring(1)->isVisible()) << "a picture taken off takes its frame with it";
}

TEST(KeyboardPlayTest, EnterClicksAButtonOutsideADialog)
{
    QWidget window;
    auto* push = new QPushButton(QStringLiteral("OK"), &window);
    auto* tool = new QToolButton(&window);
    // Without this, a QPushButton outside a dialog reacts to Space but not to Enter.
    clickOnEnter(push);
    clickOnEnter(tool);
    QSignalSpy pushed(push, &QAbstractButton::clicked), tooled(tool, &QAbstractButton::clicked);
    // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them as
    // different keys, so both are tried.
    QTest::keyClick(push, Qt::Key_Return);
    QTest::keyClick(tool, Qt::Key_Enter);
    // The last argument marks the event as an auto-repeat. It is built by hand because keyClick
    // sends a fresh press.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(push, &held);
    push->setEnabled(false);
    QTest::keyClick(push, Qt::Key_Return);
    EXPECT_EQ(pushed.size(), 1) << "a key held down and a disabled button click no more";
    EXPECT_EQ(tooled.size(), 1);
}

TEST(KeyboardPlayTest, EnterInAListActsOnTheSelectedItemOnlyAndElseDoesWhatOkDoes)
{
    QWidget window;
    auto* list = new QListWidget(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    enterActsAsDoubleClick(list, ok);
    QSignalSpy doubleClicked(list, &QListWidget::itemDoubleClicked), okClicked(ok, &QAbstractButton::clicked);
    // With nothing in the list, Enter must fall through to the OK button instead of being
    // swallowed.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(doubleClicked.size(), 0) << "an empty list has nothing to act on";
    EXPECT_EQ(okClicked.size(), 1) << "OK says that an entry must be chosen first";

    // The current row the keyboard sits on but nobody chose (as after a list is filled): OK again.
    list->addItems({QStringLiteral("Room 5"), QStringLiteral("Room 6")});
    // NoUpdate moves the current row without selecting it; a plain setCurrentRow(0) would select
    // it too and miss this case.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(list->selectedItems().isEmpty());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(doubleClicked.size(), 0) << "the first row was never chosen";
    EXPECT_EQ(okClicked.size(), 2);

    // Without NoUpdate the row is selected as well, so Enter now reports item 1 as double-clicked
    // and the OK count stays at 2.
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Enter);
    ASSERT_EQ(doubleClicked.size(), 1);
    EXPECT_EQ(doubleClicked.at(0).at(0).value<QListWidgetItem*>(), list->item(1));
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    // The repeat may reach neither signal: the double clicks stay at 1 and the OK clicks at 2.
    QApplication::sendEvent(list, &held);
    EXPECT_EQ(doubleClicked.size(), 1) << "a key held down acts once";
    EXPECT_EQ(okClicked.size(), 2);
}

} // namespace
