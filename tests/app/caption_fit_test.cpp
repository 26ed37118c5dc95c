// Every caption of the shipped catalogue shows whole on the screens that list it, from the smallest
// screen the program supports: the quest buttons, the glossary's topic buttons, and the topics and
// lessons of the review and worksheet choosers. A caption cut at both ends ("king and Helping
// Verbs-- The Ice Bridge of Linking Ver") tells a child nothing.
#include "lessons/review_options.h"
#include "platform/program_folder.h"
#include "quest/quest_options.h"
#include "shell/glossary_form.h"
#include "shell/screen_style.h"
#include "support/screen_test.h"
#include "worksheets/work_sheet_options.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace captionfit {

const QSize CaptionScreenSizes[] = {{800, 600}, {1024, 768}, {1920, 1080}};

class CaptionFitTest : public ScreenTest {
protected:
    void SetUp() override { ASSERT_TRUE(copyMissingFiles(QStringLiteral(SYNTAVO_CONTENT), dir.root())); }

    // The captions of the visible buttons named `prefix`N that do not fit, on every page `next` turns.
    QStringList cutButtons(QWidget* screen, const QString& prefix, const QString& next)
    {
        QStringList cut;
        for (int page = 0; page < 20; ++page) {
            for (QPushButton* button : screen->findChildren<QPushButton*>()) {
                if (button->objectName().startsWith(prefix) && button->isVisible() && !captionFits(button))
                    cut << (button->accessibleName().isEmpty() ? button->text() : button->accessibleName());
            }
            auto* more = screen->findChild<QPushButton*>(next);
            if (!more || !more->isEnabled())
                break;
            QTest::mouseClick(more, Qt::LeftButton);
        }
        return cut;
    }
    static QStringList cutRows(const QListWidget* list)
    {
        QStringList cut;
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            if (metrics.horizontalAdvance(list->item(row)->text()) > list->viewport()->width() - 8)
                cut << list->item(row)->text();
        }
        return cut;
    }
    void onEveryScreenSize(const std::function<void()>& check)
    {
        for (const QSize& size : CaptionScreenSizes) {
            SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
            platform.screen = twips::fromPixels(size);
            check();
            TearDown();
        }
    }
};

TEST_F(CaptionFitTest, EveryQuestAndGlossaryButtonShowsItsWholeCaption)
{
    onEveryScreenSize([&] {
        EXPECT_EQ(cutButtons(showQuestOptions(context), QStringLiteral("QuestButton_"), QStringLiteral("Command3")),
                  QStringList());
        EXPECT_EQ(cutButtons(showGlossary(context), QStringLiteral("QuestButton_"), QStringLiteral("Command2")),
                  QStringList());
    });
}

TEST_F(CaptionFitTest, EveryTopicAndLessonOfTheChoosersShowsWhole)
{
    onEveryScreenSize([&] {
        QWidget* worksheets = showWorkSheetOptions(context);
        auto* topics = worksheets->findChild<QListWidget*>(QStringLiteral("TopicList"));
        auto* lessons = worksheets->findChild<QListWidget*>(QStringLiteral("LessonList"));
        ASSERT_TRUE(topics && lessons);
        ASSERT_GT(topics->count(), 20);
        EXPECT_EQ(cutRows(topics), QStringList());
        for (int row = 0; row < topics->count(); ++row) {
            topics->setCurrentRow(row);
            EXPECT_EQ(cutRows(lessons), QStringList()) << topics->item(row)->text().toStdString();
        }
        QWidget* review = showReviewOptions(context);
        auto* reviewTopics = review->findChild<QListWidget*>(QStringLiteral("TopicList"));
        ASSERT_NE(reviewTopics, nullptr);
        EXPECT_EQ(cutRows(reviewTopics), QStringList());
    });
}

}  // namespace captionfit
