// Every main screen laid out on the screens a classroom has, from the smallest the program supports
// (800 x 600) to a wide one: each control a student or teacher uses stands inside the window, and no
// two of them cover each other.
#include "lessons/review.h"
#include "lessons/review_options.h"
#include "quest/quest_options.h"
#include "quest/quest_preview.h"
#include "shell/glossary_form.h"
#include "shell/navigation.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "teacher/stu_list.h"
#include "teacher/stu_manage_form.h"
#include "worksheets/work_sheet_options.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {

// One screen to check. The name goes into the test's name, the function opens the screen, and the
// last field is the object name by which its window is then found.
struct LayoutCase {
    std::string name;
    std::function<void(AppContext&)> open;
    QString window;
};

// In pixels; the test converts each size to twips before handing it to the platform object.
const QSize ScreenSizes[] = {{800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}};

// The controls that take a click or typing, where the window shows them, in the window's pixels.
QList<std::pair<QString, QRect>> usableControls(QWidget* window)
{
    QList<std::pair<QString, QRect>> controls;
    // The search goes through nested containers as well, not just the window's direct children.
    // Whatever it finds lies below the window, so the parent used in the checks further down is
    // never null.
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // Labels and plain containers are left out, so a control may stand on a panel without
        // counting as covered. Disabled controls stay in, because they take up their place all the
        // same.
        const bool usable = qobject_cast<QAbstractButton*>(child) || qobject_cast<QAbstractItemView*>(child) ||
                            qobject_cast<QLineEdit*>(child) || qobject_cast<QTextEdit*>(child);
        // Buttons of a toolbar are laid out by the toolbar itself.
        if (!usable || !child->isVisibleTo(window) || qobject_cast<QAbstractButton*>(child->parentWidget()) ||
            child->parentWidget()->inherits("QToolBar") || child->parentWidget()->inherits("QAbstractSpinBox"))
            continue;
        // The name serves only the failure messages; a control without an object name is reported
        // by its class.
        const QString name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                            : child->objectName();
        // A child's position is relative to its parent, so it is mapped to the window before
        // places are compared. A button at (10, 10) in a panel at (100, 50) is listed at (110,
        // 60).
        controls.append({name, QRect(child->mapTo(window, QPoint(0, 0)), child->size())});
    }
    return controls;
}

class ScreenLayoutTest : public ScreenTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void SetUp() override
    {
        dir.copyFixture(QStringLiteral("quest"));
        state.TopicName = QStringLiteral("Adventure Verbs");
        state.LessonName = QStringLiteral("Lesson One");
        state.QuestName = QStringLiteral("Sands of Action");
        state.ThemeName = QStringLiteral("Desert");
        state.DirectionsFile = state.TopicName;
        state.DirectionsText = QStringLiteral("Find each % in this sentence!");
        state.CurrentClass = QStringLiteral("Room 5");
        // Writing an empty file is a way to make the class folder exist, since the current class
        // is set to Room 5.
        dir.write(QStringLiteral("students/Room 5/.keep"), "");
    }
};

TEST_P(ScreenLayoutTest, ControlsStandInsideTheWindowWithoutCoveringEachOther)
{
    for (const QSize& size : ScreenSizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        // Set before the screen is opened, so that the form finds this size when it lays itself
        // out.
        platform.screen = twips::fromPixels(size);
        GetParam().open(context);
        QWidget* shown = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = window(GetParam().window)) != nullptr; }, 5000));
        // Touching the border is allowed. In a window 800 wide the pixels run from 0 to 799, so a
        // control at 700 may be 100 wide, while 101 would leave the window.
        const QRect inside(QPoint(0, 0), shown->size());
        // The preview shows its button once the map has loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !usableControls(shown).isEmpty(); }, 5000));
        const auto controls = usableControls(shown);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const auto& [name, place] = controls[i];
            EXPECT_TRUE(inside.contains(place)) << name.toStdString() << " leaves the window";
            // Starting after i compares each pair once and no control with itself. Neighbours may
            // share an edge: one covering pixels 0 to 99 and another starting at 100 do not
            // intersect.
            for (qsizetype j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(place.intersects(controls[j].second))
                    << name.toStdString() << " and " << controls[j].first.toStdString() << " cover each other";
        }
        // Closes the screen before the next size. Otherwise the search by name could find the
        // window laid out for the size before.
        TearDown();
    }
}

// Each entry runs as a test of its own through all the sizes. The review is the one screen that
// the entry shows itself, because createReview hands back the form and leaves showing it to the
// caller.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLayoutTest,
    ::testing::Values(LayoutCase{"main_menu", [](AppContext& c) { showMainMenu(c); }, QStringLiteral("Title")},
                      LayoutCase{"quest_chooser", [](AppContext& c) { showQuestOptions(c); }, QStringLiteral("QuestOptions")},
                      LayoutCase{"quest_preview", [](AppContext& c) { showQuestPreview(c); }, QStringLiteral("QuestPreview")},
                      LayoutCase{"review_chooser", [](AppContext& c) { showReviewOptions(c); },
                                 QStringLiteral("ReviewOptions")},
                      LayoutCase{"review", [](AppContext& c) { createReview(c, nullptr)->showMaximized(); },
                                 QStringLiteral("Review")},
                      LayoutCase{"glossary", [](AppContext& c) { showGlossary(c); }, QStringLiteral("GlossaryForm")},
                      LayoutCase{"teacher_menu", [](AppContext& c) { showChangeOptions(c); },
                                 QStringLiteral("ChangeOptions")},
                      LayoutCase{"student_management", [](AppContext& c) { showStuManageForm(c); },
                                 QStringLiteral("StuManageForm")},
                      LayoutCase{"roster_editor", [](AppContext& c) { showStuList(c); }, QStringLiteral("StuList")},
                      LayoutCase{"worksheet_chooser", [](AppContext& c) { showWorkSheetOptions(c); },
                                 QStringLiteral("WorkSheetOptions")}),
    ParamName());

}  // namespace
