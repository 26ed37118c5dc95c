// Escape in a small window does what its Cancel (or Continue) does: the window goes, and the screen
// below takes over again.
#include "shell/navigation.h"
#include "support/param_name.h"
#include "support/screen_test.h"

#include <QTest>

#include <functional>

namespace escapetest {

// `open` brings up the window under test; the main menu is handed to it as `over`, which openers
// that need no window below ignore. `window` is the name the test looks for, both to find the
// window and to see it gone.
struct EscapeCase {
    std::string name;
    std::function<void(AppContext&, QWidget* over)> open;
    QString window;
};

class EscapeTest : public ScreenTest, public ::testing::WithParamInterface<EscapeCase> {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        dir.writeSettings();
        state.DirectionsFile = QStringLiteral("Adventure Verbs");
    }
};

TEST_P(EscapeTest, EscapeClosesTheSmallWindow)
{
    QWidget* menu = showMainMenu(context);
    ASSERT_NE(menu, nullptr);
    GetParam().open(context, menu);
    QWidget* small = nullptr;
    // The lambda stores what it finds in `small` at each poll, so once the wait succeeds `small`
    // is the open window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (small = window(GetParam().window)) != nullptr; }, 5000));
    small->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(small));
    // The key goes where a real key press would go: to the focused control, or to the window
    // itself when nothing in it has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : small, Qt::Key_Escape);
    // Asks by name and leaves `small` alone, since closing may have deleted the window it points
    // to.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows(GetParam().window).isEmpty(); }, 2000))
        << GetParam().window.toStdString() << " is still open";
}

INSTANTIATE_TEST_SUITE_P(
    SmallWindows, EscapeTest,
    ::testing::Values(
        EscapeCase{"PasswordPrompt", [](AppContext& c, QWidget* over) { c.navigator.showPasswordPrompt(over); },
                   QStringLiteral("PasswordForm")},
        EscapeCase{"Glossary", [](AppContext& c, QWidget*) { c.navigator.showGlossary(); }, QStringLiteral("GlossaryForm")},
        EscapeCase{"LessonViewer",
                   [](AppContext& c, QWidget*) { c.navigator.showLessonText(QStringLiteral("Adventure Verbs")); },
                   QStringLiteral("LessonForm")},
        EscapeCase{"SoundOptions", [](AppContext& c, QWidget* over) { c.navigator.showSoundOptions(over); },
                   QStringLiteral("SoundOptions")}),
    ParamName());

}  // namespace escapetest
