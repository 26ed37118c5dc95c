/*
 * Drives the picture chooser with real mouse events against a scratch clipart folder and checks
 * what reaches a worksheet text box. The fixture fills the folder and selects part of the box's
 * text before each test; a test then opens the chooser, clicks a file in File1 and presses
 * Command1 to add it or Command2 to cancel. The outcome is read from the box's document, the
 * preview label, the clipboard, the beep count and the list of open windows. A file has to be
 * clicked before Command1, which starts out disabled.
 */
#include "worksheets/add_pic.h"

#include "support/screen_test.h"
#include "worksheet_test_support.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

// Gives each test its own picture folder and a text box with a selection, plus helpers that work
// the chooser's lists as a user would.
class AddPicTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The pictures differ in size and colour, so a test can tell from the pasted image which
        // one it got: 60 by 40 and red for apple.png, 30 by 30 and blue for dog.png.
        QImage red(60, 40, QImage::Format_RGB32);
        red.fill(QColor(220, 20, 20));
        QImage blue(30, 30, QImage::Format_RGB32);
        blue.fill(QColor(20, 20, 220));
        QDir().mkpath(dir.path(QStringLiteral("clipart/animals")));
        red.save(dir.path(QStringLiteral("clipart/apple.png")));
        // The capitals in this name check that the extension is matched without regard to case.
        red.save(dir.path(QStringLiteral("clipart/Bus.JPG")), "JPG");
        red.save(dir.path(QStringLiteral("clipart/cat.bmp")));
        blue.save(dir.path(QStringLiteral("clipart/animals/dog.png")));
        dir.write(QStringLiteral("clipart/star.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                  "<rect width='20' height='20' fill='#00ff00'/></svg>");
        // Has a picture's extension and the start of a GIF header but no image behind it, so it is
        // listed and then fails to load. The text file below must not be listed at all.
        dir.write(QStringLiteral("clipart/broken.gif"), "GIF89a junk");
        dir.write(QStringLiteral("clipart/notes.txt"), "not a picture");
        quizBox->setPlainText(QStringLiteral("abcd"));
        // textCursor() returns a copy, so the selection counts only once it is handed back with
        // setTextCursor. Positions lie between characters: 1 to 3 in "abcd" covers "bc".
        QTextCursor cursor = quizBox->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);  // "bc" selected
        quizBox->setTextCursor(cursor);
    }

    AddPic* openChooser() { return AddPic::open(context, quizBox, dir.path(QStringLiteral("clipart"))); }

    // Row texts are trimmed so that any indentation in the folder list does not matter to the
    // comparisons.
    static QStringList texts(const QListWidget* list)
    {
        QStringList found;
        for (int row = 0; row < list->count(); ++row)
            found.append(list->item(row)->text().trimmed());
        return found;
    }

    // The click goes to the viewport, which is the widget that receives a list's mouse events. A
    // failed ASSERT_EQ leaves only this helper, not the test that called it.
    static void clickFile(AddPic* chooser, const QString& name)
    {
        auto* files = child<QListWidget>(chooser, QStringLiteral("File1"));
        const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(found.first()).center());
    }

    // Takes the first row from the top with that name. The list also holds the folders above the
    // current one, so a name that occurs there as well would open the upper folder.
    static void openFolder(AddPic* chooser, const QString& name)
    {
        auto* folders = child<QListWidget>(chooser, QStringLiteral("Dir1"));
        for (int row = 0; row < folders->count(); ++row) {
            if (folders->item(row)->text().trimmed() == name) {
                // A double click as the mouse gives it: a click, then the second press.
                const QPoint at = folders->visualItemRect(folders->item(row)).center();
                QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        }
        FAIL() << "no folder " << name.toStdString();
    }

    // Created with the fixture object, hence already there when SetUp fills it.
    QTextEdit* quizBox = new QTextEdit;  // a top-level widget: the fixture's tear-down deletes it
};

TEST_F(AddPicTest, ListsTheFoldersAndThePictureFilesOfTheStartFolder)
{
    AddPic* chooser = openChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    EXPECT_EQ(window(QStringLiteral("AddPic")), chooser);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Add A Picture"));
    EXPECT_EQ(chooser->size(), QSize(450, 375));

    // The order ignores case: Bus.JPG stands between broken.gif and cat.bmp, where a plain
    // character sort would put it first. notes.txt is left out.
    EXPECT_EQ(texts(child<QListWidget>(chooser, QStringLiteral("File1"))),
              QStringList({QStringLiteral("apple.png"), QStringLiteral("broken.gif"), QStringLiteral("Bus.JPG"),
                           QStringLiteral("cat.bmp"), QStringLiteral("star.svg")}));
    const QStringList folders = texts(child<QListWidget>(chooser, QStringLiteral("Dir1")));
    // Guards the lookups below, which need the root, the open folder and its one subfolder. The
    // rows in between depend on where the scratch folder lies, so they are not checked.
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders.first(), QStringLiteral("/"));
    EXPECT_EQ(folders.mid(folders.size() - 2), QStringList({QStringLiteral("clipart"), QStringLiteral("animals")}));
    auto* drives = child<QComboBox>(chooser, QStringLiteral("Drive1"));
    EXPECT_GE(drives->findText(QStringLiteral("/")), 0);
    EXPECT_FALSE(drives->currentText().isEmpty());

    EXPECT_FALSE(child<QLabel>(chooser, QStringLiteral("Image1"))->isVisible());
    EXPECT_FALSE(child<QPushButton>(chooser, QStringLiteral("Command1"))->isEnabled());
}

TEST_F(AddPicTest, AFileShowsItsPreviewAndAnotherFolderHidesIt)
{
    AddPic* chooser = openChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    auto* preview = child<QLabel>(chooser, QStringLiteral("Image1"));
    auto* add = child<QPushButton>(chooser, QStringLiteral("Command1"));

    // One file each of JPEG, BMP and SVG, so that a format that cannot be decoded shows up under
    // its own name.
    for (const QString& name : {QStringLiteral("Bus.JPG"), QStringLiteral("cat.bmp"), QStringLiteral("star.svg")}) {
        clickFile(chooser, name);
        EXPECT_TRUE(preview->isVisible()) << name.toStdString();
        EXPECT_FALSE(preview->pixmap().isNull()) << name.toStdString();
        EXPECT_TRUE(add->isEnabled());
    }

    openFolder(chooser, QStringLiteral("animals"));
    EXPECT_EQ(chooser->folder(), dir.path(QStringLiteral("clipart/animals")));
    EXPECT_EQ(texts(child<QListWidget>(chooser, QStringLiteral("File1"))), QStringList({QStringLiteral("dog.png")}));
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(add->isEnabled());  // disabled only until the first file is clicked
}

// The picture replaces the selected "bc" and does not just go in beside it. Qt stores an inline
// image as one object replacement character, so "abcd" becomes three characters: "a", the picture,
// "d".
TEST_F(AddPicTest, AddThisPicturePastesItAtTheCaretOfTheWorksheetBox)
{
    AddPic* chooser = openChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    clickFile(chooser, QStringLiteral("apple.png"));
    QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton);

    EXPECT_TRUE(windows(QStringLiteral("AddPic")).isEmpty());
    EXPECT_EQ(quizBox->toPlainText(), QStringLiteral("a") + QChar::ObjectReplacementCharacter + QStringLiteral("d"));
    const QList<QImage> shown = worksheettest::pictures(*quizBox->document());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().size(), QSize(60, 40));
    // PNG keeps colours exactly, so the pixel can be compared without a tolerance.
    EXPECT_EQ(shown.first().pixelColor(5, 5), QColor(220, 20, 20));
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(60, 40));  // it stays on the clipboard
}

// The file can still be clicked and Command1 pressed; the refusal comes as a single beep. The
// selected "bc" must survive, and the chooser stays open so that another picture can be picked.
TEST_F(AddPicTest, AnUnreadablePictureIsNamedAsSuchAndNothingIsAdded)
{
    AddPic* chooser = openChooser();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    clickFile(chooser, QStringLiteral("broken.gif"));
    auto* preview = child<QLabel>(chooser, QStringLiteral("Image1"));
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->text(), QStringLiteral("This picture cannot be shown."));
    QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(quizBox->toPlainText(), QStringLiteral("abcd"));
    EXPECT_EQ(window(QStringLiteral("AddPic")), chooser);
}

// A second open while the first chooser is still there returns the same object and adds no window.
// Cancelling after a file has been clicked must leave the text as it was.
TEST_F(AddPicTest, OneChooserAtATimeAndCancelAddsNothing)
{
    AddPic* first = openChooser();
    AddPic* second = openChooser();
    EXPECT_EQ(first, second);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
    EXPECT_EQ(windows(QStringLiteral("AddPic")).size(), 1);

    clickFile(first, QStringLiteral("apple.png"));
    QTest::mouseClick(child<QPushButton>(first, QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(windows(QStringLiteral("AddPic")).isEmpty());
    EXPECT_EQ(quizBox->toPlainText(), QStringLiteral("abcd"));
}

// The chooser outlives the text box it was opened for. Pressing Command1 must then close it
// without touching the deleted box.
TEST_F(AddPicTest, TheWorksheetBoxClosedMeanwhileTakesNothing)
{
    // A box of the test's own, because the fixture still holds quizBox and this one is deleted
    // halfway through.
    auto* box = new QTextEdit;
    AddPic* chooser = AddPic::open(context, box, dir.path(QStringLiteral("clipart")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    // Clicked before the box goes, so that Command1 is enabled and the press below really reaches
    // the adding step.
    clickFile(chooser, QStringLiteral("apple.png"));
    delete box;
    QTest::mouseClick(child<QPushButton>(chooser, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_TRUE(windows(QStringLiteral("AddPic")).isEmpty());
}

}  // namespace
