/*
 * Opens the glossary window and the lesson text window and checks what they show after simulated
 * clicks on child widgets found by object name. The files a test needs are written through dir
 * before the window is opened, and the assertions then read button texts, enabled states, geometry
 * and the shared state. A topic click leads from the glossary to the lesson window, while the
 * second fixture opens that window directly. Closing is awaited, not checked at once.
 */
#include "shell/glossary_form.h"
#include "shell/lesson_form.h"
#include "support/screen_test.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class GlossaryTest : public ScreenTest {
protected:
    // Writes "Topic 1" to "Topic count", each ended by CR LF. Call it before open(), so that the
    // list is there when the form is created.
    void writeTopics(int count)
    {
        QByteArray lines;
        for (int i = 1; i <= count; ++i)
            lines += "Topic " + QByteArray::number(i) + "\r\n";
        dir.write(QStringLiteral("directory.dat"), lines);
    }
    // Waits for exposure because shownTopics() relies on isVisible(). The check is an EXPECT since
    // a gtest ASSERT cannot be used in a function that returns a value.
    GlossaryForm* open()
    {
        GlossaryForm* g = showGlossary(context);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(g));
        return g;
    }
    static QStringList shownTopics(QWidget* g)
    {
        QStringList shown;
        // The form has five topic buttons, QuestButton_0 to QuestButton_4. Hidden ones are
        // skipped, so a page with two topics gives a list of two.
        for (int i = 0; i < 5; ++i) {
            auto* b = child<QPushButton>(g, QStringLiteral("QuestButton_%1").arg(i));
            if (b->isVisible())
                shown << b->text();
        }
        return shown;
    }
    static void click(QWidget* g, const char* name) { QTest::mouseClick(child<QPushButton>(g, QString::fromLatin1(name)), Qt::LeftButton); }
    static bool enabled(QWidget* g, const char* name) { return child<QPushButton>(g, QString::fromLatin1(name))->isEnabled(); }
};

TEST_F(GlossaryTest, TwelveTopicsPageAsFiveFiveAndTwo)
{
    writeTopics(12);
    GlossaryForm* g = open();
    EXPECT_EQ(shownTopics(g), (QStringList{"Topic 1", "Topic 2", "Topic 3", "Topic 4", "Topic 5"}));
    EXPECT_FALSE(enabled(g, "Command3"));
    click(g, "Command2");
    EXPECT_EQ(shownTopics(g), (QStringList{"Topic 6", "Topic 7", "Topic 8", "Topic 9", "Topic 10"}));
    click(g, "Command2");
    EXPECT_EQ(shownTopics(g), (QStringList{"Topic 11", "Topic 12"}));
    // Two topics do not fill the third page, so there is nothing to go on to.
    EXPECT_FALSE(enabled(g, "Command2"));
    EXPECT_TRUE(enabled(g, "Command3"));
    click(g, "Command3");
    // One step back from topics 11 and 12 is the full page 6 to 10, where going on is possible
    // again.
    EXPECT_EQ(shownTopics(g).size(), 5);
    EXPECT_TRUE(enabled(g, "Command2"));
}

TEST_F(GlossaryTest, ExactlyTenTopicsLeadToAnEmptyThirdPage)
{
    writeTopics(10);
    GlossaryForm* g = open();
    click(g, "Command2");
    // Topics 6 to 10 fill this page, so paging on stays enabled although no topic follows; the
    // next click shows an empty page.
    EXPECT_TRUE(enabled(g, "Command2"));
    click(g, "Command2");
    EXPECT_TRUE(shownTopics(g).isEmpty());
    EXPECT_FALSE(enabled(g, "Command2"));
}

TEST_F(GlossaryTest, LayoutFollowsTheScreen)
{
    writeTopics(3);
    GlossaryForm* g = open();  // 1024 x 768: W = 15360, H = 11520 twips
    EXPECT_EQ(child<QPushButton>(g, QStringLiteral("QuestButton_0"))->geometry(), QRect(249, 82, 526, 49));
    // The second button is 64 pixels below the first, which is 960 twips at 15 twips to the pixel.
    EXPECT_EQ(child<QPushButton>(g, QStringLiteral("QuestButton_1"))->geometry(), QRect(249, 146, 526, 49));
    // Cancel centred at H - 2 x 705; the paging buttons on its top, mirrored about the middle.
    EXPECT_EQ(child<QPushButton>(g, QStringLiteral("Command1"))->geometry(), QRect(425, 674, 175, 47));
    // 64 pixels are free to the left of Command3, and Command2 ends at 763 + 197 = 960, which
    // leaves 64 of 1024 on the right.
    EXPECT_EQ(child<QPushButton>(g, QStringLiteral("Command3"))->geometry(), QRect(64, 674, 197, 41));
    EXPECT_EQ(child<QPushButton>(g, QStringLiteral("Command2"))->geometry(), QRect(763, 674, 197, 41));
}

TEST_F(GlossaryTest, ATopicOpensItsLessonTextAndClosesTheGlossary)
{
    dir.write(QStringLiteral("directory.dat"), "Nouns\r\nParts of Speech\r\n");
    // The file name is in capitals while the catalogue entry is not, so the text must be found in
    // spite of the difference in case.
    dir.write(QStringLiteral("Parts of Speech/PARTS OF SPEECH.rtf"),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 A {\\b noun} names a thing.\\par}");
    GlossaryForm* g = open();
    // Button numbers count from zero, so this is the second catalogue line.
    click(g, "QuestButton_1");
    QTRY_VERIFY(windows(QStringLiteral("GlossaryForm")).isEmpty());
    QWidget* viewer = window(QStringLiteral("LessonForm"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(state.DirectionsFile, QStringLiteral("Parts of Speech"));
    auto* box = child<QTextEdit>(viewer, QStringLiteral("DirectionBox"));
    EXPECT_EQ(box->toPlainText().trimmed(), QStringLiteral("A noun names a thing."));
    // The window is lavender; the text stands on white, where the lesson texts' colours read.
    EXPECT_EQ(box->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(viewer->palette().color(QPalette::Window), QColor(128, 128, 255));
}

TEST_F(GlossaryTest, CancelAndLosingActivationCloseIt)
{
    writeTopics(2);
    GlossaryForm* g = open();
    click(g, "Command1");
    QTRY_VERIFY(windows(QStringLiteral("GlossaryForm")).isEmpty());

    QWidget below;
    below.setObjectName(QStringLiteral("Below"));
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    open();
    // The glossary must have become active first; otherwise activating the other window would take
    // nothing away from it.
    QTRY_VERIFY(QApplication::activeWindow() == window(QStringLiteral("GlossaryForm")));
    below.activateWindow();
    QTRY_VERIFY(windows(QStringLiteral("GlossaryForm")).isEmpty());
}

TEST_F(GlossaryTest, MissingCatalogueShowsNoTopics)
{
    GlossaryForm* g = open();
    EXPECT_TRUE(shownTopics(g).isEmpty());
}

class LessonViewerTest : public ScreenTest {};

TEST_F(LessonViewerTest, BoxEndsHalfAButtonAboveContinueOnEveryScreen)
{
    // At 15 twips to the pixel these are 800 x 600, 1024 x 768 and 1920 x 1080. The size is set
    // before the window is shown, since the layout is worked out from it.
    for (const twips::Size screen : {twips::Size{12000, 9000}, twips::Size{15360, 11520}, twips::Size{28800, 16200}}) {
        platform.screen = screen;
        LessonForm* viewer = showLessonText(context, QStringLiteral("Nouns"));
        const QRect box = child<QTextEdit>(viewer, QStringLiteral("DirectionBox"))->geometry();
        const QRect proceed = child<QPushButton>(viewer, QStringLiteral("Command1"))->geometry();
        // The lower edge is y + height because QRect::bottom() lies one pixel higher. One pixel of
        // tolerance covers rounding from twips.
        EXPECT_NEAR(proceed.top() - (box.y() + box.height()), 0.5 * proceed.height(), 1.0);
        EXPECT_EQ(box.x(), 10);
        EXPECT_NEAR(box.x() + box.width(), twips::toPixels(screen.width) - 10, 1);
        viewer->close();
    }
}

TEST_F(LessonViewerTest, MissingOrBrokenLessonTextIsSaidInTheBoxAndContinueStillCloses)
{
    // Only Verbs gets a file, so Nouns stands for the missing text and Verbs for the broken one;
    // both lead to the same kind of message.
    dir.write(QStringLiteral("Verbs/Verbs.rtf"), "this is not rich text");
    for (const QString& topic : {QStringLiteral("Nouns"), QStringLiteral("Verbs")}) {
        LessonForm* viewer = showLessonText(context, topic);
        EXPECT_EQ(child<QTextEdit>(viewer, QStringLiteral("DirectionBox"))->toPlainText(), missingLessonTextMessage(topic));
        QTest::mouseClick(child<QPushButton>(viewer, QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_VERIFY(windows(QStringLiteral("LessonForm")).isEmpty());
    }
}

}  // namespace
