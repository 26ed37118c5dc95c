// A token label played from the keyboard: the focus acts as the pointer, Enter and Space as a
// click, the arrow keys move to the neighbouring token.
#include "lessons/token_label.h"
#include "shell/keyboard_play.h"
#include "support/param_name.h"
#include "support/play_keys.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TokenLabelKeysTest : public ::testing::TestWithParam<PlayKeyCase> {};

TEST_P(TokenLabelKeysTest, ActsAsTheMouseWould)
{
    QWidget sentence;
    TokenLabel first(0, &sentence), second(1, &sentence), third(2, &sentence);
    for (TokenLabel* token : {&first, &second, &third}) {
        token->setCaption(QStringLiteral("word%1 ").arg(token->index()));
        token->move(token->index() * 60, 0);
        token->show();
    }
    sentence.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sentence));
    QSignalSpy hovered(&second, &TokenLabel::hovered);
    second.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(hovered.size(), 1) << "the focus shows as the pointer does";
    EXPECT_EQ(second.accessibleName(), QStringLiteral("word1"));

    QSignalSpy clicked(&second, &TokenLabel::clicked);
    QTest::keyClick(&second, GetParam().key);
    EXPECT_EQ(clicked.size(), GetParam().clicks ? 1 : 0);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(qobject_cast<TokenLabel*>(focused)->index(), GetParam().focusedAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, TokenLabelKeysTest, ::testing::ValuesIn(PlayKeyCases), ParamName());

// The pointer look follows the focus only for keyboard players: a mouse player whose window opens
// (or comes back) with the focus on a token sees the sentence as it always was.
TEST(TokenLabelFocusTest, ShowsThePointerLookOnlyWhenTheKeysAreInUse)
{
    noteKeyboardInUse(false);
    QWidget sentence;
    TokenLabel first(0, &sentence), second(1, &sentence);
    first.setCaption(QStringLiteral("The "));
    second.setCaption(QStringLiteral("dog "));
    second.move(60, 0);
    first.show();
    second.show();
    QSignalSpy firstHovered(&first, &TokenLabel::hovered);
    QSignalSpy secondHovered(&second, &TokenLabel::hovered);
    // Away from the pointer, whose entering would rightly show the look.
    QCursor::setPos(0, 0);
    sentence.setGeometry(300, 300, 200, 50);
    sentence.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sentence));

    first.setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(first.hasFocus());
    EXPECT_EQ(firstHovered.size(), 0) << "a window's first focus is not the keyboard's";
    second.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(secondHovered.size(), 1) << "Tab shows the pointer look";
    first.setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(firstHovered.size(), 1) << "after keys were used, the focus coming back shows it too";

    QTest::mouseClick(&second, Qt::LeftButton);
    first.setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(firstHovered.size(), 1) << "after a mouse click the focus coming back shows nothing";
    noteKeyboardInUse(false);
}

} // namespace
