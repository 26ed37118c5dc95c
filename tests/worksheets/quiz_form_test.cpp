/*
 * Opens the worksheet editor in a real window and checks what a user would see and change there:
 * the format lists, style and alignment buttons, the answer key view, resizing, the Edit menu and
 * the ways out. A test builds a QTextDocument, hands it over through `open`, sets a selection with
 * `select`, then works the controls, which it finds by object name. Results are read back from the
 * box's document, from the widgets, or from the `platform` and `state` objects of the base
 * fixture. `select` acts on whichever box is active, so the same steps reach the worksheet or the
 * answer key. The parameterised fixtures run one test body over a table of selections or style
 * buttons.
 */
#include "shell/title.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "worksheets/document_description.h"
#include "worksheets/quiz_form.h"
#include "worksheets/show_in_editor.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace {

using worksheettest::describeParagraphs;
using worksheettest::paragraphTexts;

// Used both to build the sample and as a colour the colour list cannot show: the case that selects
// this run expects the list to stay as it was.
const QColor DarkRed(128, 0, 0);

// Appends a run of `text` with the given font, size, colour and weight.
void addRun(QTextCursor& cursor, const QString& text, const QString& font, qreal size, const QColor& colour,
            bool bold = false)
{
    QTextCharFormat format;
    // The family is set as a list because the tests read it back through fontFamilies().
    format.setFontFamilies({font});
    format.setFontPointSize(size);
    format.setForeground(colour);
    // The weight is written even for a plain run, so text inserted after a bold run states Normal
    // instead of leaving the property unset.
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.insertText(text, format);
}

// Common fixture for the editor tests. The parameterised fixtures below derive from it, so they
// get the same settings file, sample document and control helpers.
class QuizFormTest : public ScreenTest {
protected:
    // The settings are written before the test body runs, and so before an editor is opened.
    void SetUp() override { dir.writeSettings(); }

    // A document of four runs: "black12 " and "blue12 " in Times New Roman 12, "big16 " 16 point,
    // "dark12" 12 point dark red; the last three are bold up to "big".
    static std::unique_ptr<QTextDocument> sample()
    {
        // The caller owns the document. The editor works on its own copy, so the caller may
        // destroy the sample once it has been handed over.
        auto document = std::make_unique<QTextDocument>();
        QTextCursor cursor(document.get());
        const QString times = QStringLiteral("Times New Roman");
        addRun(cursor, QStringLiteral("black12 "), times, 12, Qt::black);
        addRun(cursor, QStringLiteral("blue12 "), times, 12, QColor(0, 0, 255), true);
        addRun(cursor, QStringLiteral("big16 "), times, 16, Qt::black, true);
        addRun(cursor, QStringLiteral("dark12"), times, 12, DarkRed);
        return document;
    }

    // Hands the documents to the editor and waits until its window is exposed, because the tests
    // go on to check geometry, visibility and focus and send mouse clicks. A null `key` means the
    // worksheet comes without an answer key. A timeout is recorded as a failure, but the test
    // carries on.
    QuizForm* open(const QTextDocument& worksheet, const QTextDocument* key = nullptr)
    {
        QuizForm* editor = ShowInEditor(context, worksheet, key);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        return editor;
    }

    // Puts the anchor at `from` and the caret at `to`; equal values give a bare caret without a
    // selection. Positions count characters, and a paragraph break takes one position too.
    static void select(QuizForm* editor, int from, int to)
    {
        QTextCursor cursor(editor->activeBox()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor built above is separate from the one on screen, so the box sees the selection
        // only once it is set here. This is also what makes the form refresh its format lists.
        editor->activeBox()->setTextCursor(cursor);
    }
    // Controls are looked up by object name, so the names used in these tests must match those the
    // form gives its widgets and actions.
    static QComboBox* list(QuizForm* editor, const char* name) { return child<QComboBox>(editor, QLatin1String(name)); }
    static QAction* item(QuizForm* editor, const char* name) { return child<QAction>(editor, QLatin1String(name)); }
    static QMenu* editMenu(QuizForm* editor) { return child<QMenu>(editor, QStringLiteral("EditMenu")); }
    static void click(QuizForm* editor, const char* button)
    {
        // Sends a press and a release to the button itself instead of calling its slot, so the
        // focus moves as it would for a user.
        QTest::mouseClick(child<QPushButton>(editor, QLatin1String(button)), Qt::LeftButton);
    }
};

TEST_F(QuizFormTest, OpensWithTheFormatListsAndAllButtons)
{
    const QTextDocument empty;
    QuizForm* editor = open(empty);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Grammar Worksheet"));
    EXPECT_TRUE(editor->isMaximized());
    QComboBox* sizes = list(editor, "cmbFontSize");
    EXPECT_EQ(sizes->currentText(), QStringLiteral("12"));
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("10"));
    // The sizes are not in numeric order: "10" comes first and "8" last, which is the order
    // sorting them as text would give.
    EXPECT_EQ(sizes->itemText(sizes->count() - 1), QStringLiteral("8"));
    EXPECT_EQ(sizes->count(), 33);
    EXPECT_EQ(list(editor, "cmbFontName")->currentText(), QStringLiteral("Courier New"));
    QComboBox* colours = list(editor, "cmbFontColor");
    EXPECT_EQ(colours->currentText(), QStringLiteral("Black"));
    EXPECT_EQ(colours->itemText(3), QStringLiteral("Green"));
    for (QAction* button : child<QToolBar>(editor, QStringLiteral("Toolbar1"))->actions())
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(editor->quizBox()->isVisible());
    EXPECT_FALSE(editor->answerBox()->isVisible());
    EXPECT_FALSE(editor->showingAnswerKey());
    // With an empty worksheet there is no run to take a font from, so the document's default font
    // has to agree with the name the font list shows.
    EXPECT_EQ(editor->quizBox()->document()->defaultFont().family(), QStringLiteral("Courier New"));
}

TEST_F(QuizFormTest, ShowInEditorReplacesBothBoxesWithCopiesAndPutsCaretsAtTheStart)
{
    auto worksheet = sample();
    QTextDocument key;
    QTextCursor(&key).insertText(QStringLiteral("key text"));
    QuizForm* editor = open(*worksheet, &key);
    // The description is taken now because the worksheet is destroyed before the comparison.
    const QStringList shown = describeParagraphs(*worksheet);
    worksheet.reset();  // the editor holds its own copy
    EXPECT_EQ(describeParagraphs(*editor->quizBox()->document()), shown);
    EXPECT_EQ(editor->answerBox()->toPlainText(), QStringLiteral("key text"));
    // Leaves a selection behind, so the caret checks at the end can tell a real reset from a caret
    // that had not moved.
    select(editor, 3, 5);

    // A report: a second hand-over into the open editor, without an answer key.
    QTextDocument report;
    QTextCursor cursor(&report);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    addRun(cursor, QStringLiteral("Class Report"), QStringLiteral("Arial"), 14, Qt::black, true);
    // Getting the same pointer back shows that the open editor is reused and no second window is
    // made.
    EXPECT_EQ(ShowInEditor(context, report), editor);
    EXPECT_EQ(describeParagraphs(*editor->quizBox()->document()), describeParagraphs(report));
    // Leaving out the key must empty the answer box; otherwise "key text" would remain beside a
    // report it does not belong to.
    EXPECT_TRUE(editor->answerBox()->document()->isEmpty());
    EXPECT_EQ(editor->quizBox()->textCursor().position(), 0);
    EXPECT_FALSE(editor->quizBox()->textCursor().hasSelection());
    EXPECT_EQ(editor->answerBox()->textCursor().position(), 0);
}

// One selection in the sample, from `from` to `to`, and the texts the three lists must show
// afterwards. "20", "Arial" or "Green" in an expected field means that list was left alone.
struct RefreshCase {
    std::string name;
    int from;
    int to;
    QString size;
    QString font;
    QString colour;
};

class RefreshFormatControlsTest : public QuizFormTest, public ::testing::WithParamInterface<RefreshCase> {};

// Before each selection the lists read "20", "Arial" and "Green", so a list that a mixed
// selection leaves alone still reads that.
TEST_P(RefreshFormatControlsTest, ListsShowWhatTheWholeSelectionAgreesOn)
{
    auto worksheet = sample();
    QuizForm* editor = open(*worksheet);
    // Setting the text from code does not emit textActivated, which is sent for a user's choice,
    // so these lines change what the lists read without formatting the document. They must come
    // before the selection, whose refresh is being tested.
    list(editor, "cmbFontSize")->setCurrentText(QStringLiteral("20"));
    list(editor, "cmbFontName")->setCurrentText(QStringLiteral("Arial"));
    list(editor, "cmbFontColor")->setCurrentText(QStringLiteral("Green"));
    select(editor, GetParam().from, GetParam().to);
    // Each list is judged separately. Selection 10 to 18 covers "ue12 " in blue at 12 points and
    // "big" in black at 16: size and colour differ, so "20" and "Green" stay, while the shared
    // font replaces "Arial". A bare caret at 17 stands after "bi" and takes the 16 points of the
    // "i".
    EXPECT_EQ(list(editor, "cmbFontSize")->currentText(), GetParam().size);
    EXPECT_EQ(list(editor, "cmbFontName")->currentText(), GetParam().font);
    EXPECT_EQ(list(editor, "cmbFontColor")->currentText(), GetParam().colour);
}

// Positions in the sample: "black12 " 0-8, "blue12 " 8-15, "big16 " 15-21, "dark12" 21-27.
INSTANTIATE_TEST_SUITE_P(
    Selections, RefreshFormatControlsTest,
    ::testing::Values(RefreshCase{"BlackTimes12", 0, 5, "12", "Times New Roman", "Black"},
                      RefreshCase{"Blue", 8, 12, "12", "Times New Roman", "Blue"},
                      RefreshCase{"DarkRedLeavesTheColour", 22, 25, "12", "Times New Roman", "Green"},
                      RefreshCase{"SizesTwelveAndSixteenLeaveTheSize", 10, 18, "20", "Times New Roman", "Green"},
                      RefreshCase{"BlackAndBlueLeaveTheColour", 2, 10, "12", "Times New Roman", "Green"},
                      RefreshCase{"CaretTakesTheCharacterBeforeIt", 17, 17, "16", "Times New Roman", "Black"}),
    ParamName());

// One style button: its object name, how to tell that a character format has the style, and how to
// give a format that style. The functions are plain pointers, so the lambdas in the table must not
// capture anything.
struct StyleCase {
    std::string name;
    const char* button;
    bool (*isOn)(const QTextCharFormat&);
    void (*turnOn)(QTextCharFormat&);
};

class StyleButtonTest : public QuizFormTest, public ::testing::WithParamInterface<StyleCase> {};

// Checks the toggle rule: if part of the selection lacks the style, the first click gives it to
// the whole selection, and a second click removes it from the whole selection.
TEST_P(StyleButtonTest, MixedSelectionBecomesAllOnThenAllOff)
{
    QTextDocument worksheet;
    QTextCursor cursor(&worksheet);
    cursor.insertText(QStringLiteral("plain "));
    QTextCharFormat on;
    GetParam().turnOn(on);
    cursor.insertText(QStringLiteral("styled"), on);
    QuizForm* editor = open(worksheet);
    // Walks the fragments of the first paragraph. Neighbouring runs with equal formats can merge
    // into one fragment, so the check does not depend on how many there are.
    const auto allOn = [&](bool expected) {
        for (auto it = editor->quizBox()->document()->begin().begin(); !it.atEnd(); ++it)
            EXPECT_EQ(GetParam().isOn(it.fragment().charFormat()), expected) << it.fragment().text().toStdString();
    };

    // "plain " and "styled" have six characters each, so 0 to 12 takes in both runs and the
    // selection starts out mixed.
    select(editor, 0, 12);
    click(editor, GetParam().button);
    allOn(true);
    click(editor, GetParam().button);
    allOn(false);
    // The style buttons keep the focus after a click, unlike the format lists, which hand it back
    // to the text box.
    EXPECT_TRUE(child<QPushButton>(editor, QLatin1String(GetParam().button))->hasFocus());
}

// Bold is tested with >= so that heavier weights count as bold too.
INSTANTIATE_TEST_SUITE_P(
    Buttons, StyleButtonTest,
    ::testing::Values(
        StyleCase{"Bold", "BoldButton", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; },
                  [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }},
        StyleCase{"Italic", "ItalicButton", [](const QTextCharFormat& f) { return f.fontItalic(); },
                  [](QTextCharFormat& f) { f.setFontItalic(true); }},
        StyleCase{"Underline", "UnderlineButton", [](const QTextCharFormat& f) { return f.fontUnderline(); },
                  [](QTextCharFormat& f) { f.setFontUnderline(true); }}),
    ParamName());

TEST_F(QuizFormTest, ListChoicesFormatTheSelectionAndGiveTheFocusBack)
{
    auto worksheet = sample();
    QuizForm* editor = open(*worksheet);
    select(editor, 0, 5);
    // Emitting textActivated stands in for a user picking an entry; setCurrentText would not send
    // it.
    emit list(editor, "cmbFontColor")->textActivated(QStringLiteral("Red"));
    emit list(editor, "cmbFontSize")->textActivated(QStringLiteral("24"));
    emit list(editor, "cmbFontName")->textActivated(QStringLiteral("Courier New"));
    emit list(editor, "cmbFontSize")->textActivated(QStringLiteral("huge"));  // not a size: nothing changes
    // Only "black" was selected, so it splits off from "12 " and becomes the first fragment. The
    // text check below confirms that the formatting stopped at the end of the selection.
    const QTextCharFormat format = editor->quizBox()->document()->begin().begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    // Still 24 after "huge", so a text that is not a number neither clears nor changes the size.
    EXPECT_EQ(format.fontPointSize(), 24);
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(editor->quizBox()->document()->begin().begin().fragment().text(), QStringLiteral("black"));
    EXPECT_TRUE(editor->quizBox()->hasFocus());
}

TEST_F(QuizFormTest, AlignmentButtonsAlignTheSelectedParagraphs)
{
    QTextDocument worksheet;
    worksheet.setPlainText(QStringLiteral("one\ntwo\nthree"));
    QuizForm* editor = open(worksheet);
    // "one" takes positions 0 to 2, its paragraph break 3, and "two" starts at 4. The selection
    // covers both paragraphs only in part, yet each is aligned as a whole.
    select(editor, 1, 5);  // "one" and "two"
    click(editor, "Command2");
    const auto alignments = [&] {
        QList<Qt::Alignment> found;
        for (QTextBlock b = editor->quizBox()->document()->begin(); b.isValid(); b = b.next())
            found.append(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        return found;
    };
    // The parentheses around the list keep its commas from being read as separators between macro
    // arguments.
    EXPECT_EQ(alignments(), (QList<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft}));
    click(editor, "Command1");
    EXPECT_EQ(alignments().first(), Qt::AlignRight);
    click(editor, "Command3");
    EXPECT_EQ(alignments().first(), Qt::AlignLeft);
}

TEST_F(QuizFormTest, AnswerKeyTakesTheWorksheetsPlaceAndTheFormatControls)
{
    // This flag decides whether the Answers button may show the key; the next test hands over a
    // key but clears the flag, and is refused.
    state.AnswerKeyAvailable = true;
    QTextDocument worksheet;
    worksheet.setPlainText(QStringLiteral("sheet"));
    QTextDocument key;
    key.setPlainText(QStringLiteral("key"));
    QuizForm* editor = open(worksheet, &key);
    QAction* answers = item(editor, "AnswersButton");
    // Taken while the worksheet is showing, because the answer box must later appear in exactly
    // this rectangle.
    const QRect place = editor->quizBox()->geometry();
    // The caption grows to "Worksheet": Quit beside it must stay where the pointer was.
    const auto quitPlace = [editor] {
        QApplication::processEvents();  // the toolbar lays its buttons out anew
        return editor->findChild<QWidget*>(QStringLiteral("ToolbarButton_Quit"))->geometry();
    };
    const QRect quitBefore = quitPlace();

    answers->trigger();
    EXPECT_EQ(quitPlace(), quitBefore);
    EXPECT_TRUE(editor->showingAnswerKey());
    EXPECT_EQ(answers->text(), QStringLiteral("Worksheet"));
    EXPECT_TRUE(answers->isChecked());
    EXPECT_TRUE(editor->answerBox()->isVisible());
    EXPECT_FALSE(editor->quizBox()->isVisible());
    EXPECT_EQ(editor->answerBox()->geometry(), place);
    EXPECT_FALSE(editMenu(editor)->isEnabled());
    // The answer box is the active one now, so both the selection and the Bold click must reach
    // the key and leave the worksheet as it was.
    select(editor, 0, 3);
    click(editor, "BoldButton");
    EXPECT_EQ(editor->answerBox()->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(editor->quizBox()->document()->begin().begin().fragment().charFormat().fontWeight(), QFont::Bold);

    // The same action leads back: caption, check mark, visible box and Edit menu must all return
    // to their worksheet state.
    answers->trigger();
    EXPECT_FALSE(editor->showingAnswerKey());
    EXPECT_EQ(answers->text(), QStringLiteral("Answers"));
    EXPECT_FALSE(answers->isChecked());
    EXPECT_TRUE(editor->quizBox()->isVisible());
    EXPECT_FALSE(editor->answerBox()->isVisible());
    EXPECT_TRUE(editMenu(editor)->isEnabled());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(QuizFormTest, AnswerKeyIsRefusedWhenNotAvailable)
{
    state.AnswerKeyAvailable = false;
    QTextDocument worksheet;
    worksheet.setPlainText(QStringLiteral("sheet"));
    // The worksheet doubles as its own key, so the refusal cannot come from a missing document.
    QuizForm* editor = open(worksheet, &worksheet);
    QAction* answers = item(editor, "AnswersButton");
    answers->trigger();
    // Stops the test if there is no message, since the lines below read the first entry.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Lessons which require the students to do more than one thing (circle this, underline "
                             "that, etc.) do not generate a teacher answer key. To check the correct answers, you can go "
                             "to the <Grammar Review> button on the title screen and choose this lesson."));
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(platform.messages[0].caption, ProgramName);
    EXPECT_FALSE(editor->showingAnswerKey());
    // Triggering a checkable action flips its check mark before the handler runs, so a refusal has
    // to end with the mark cleared again.
    EXPECT_FALSE(answers->isChecked());
    EXPECT_EQ(answers->text(), QStringLiteral("Answers"));
    EXPECT_FALSE(editor->answerBox()->isVisible());
    EXPECT_TRUE(editMenu(editor)->isEnabled());
}

TEST_F(QuizFormTest, ResizeRuleAppliesOnlyAboveItsThresholds)
{
    QTextDocument worksheet;
    QuizForm* editor = open(worksheet);
    // The editor opens maximised, so it is brought back to a normal window before sizes are set.
    editor->showNormal();
    const int boxTop = editor->quizBox()->y();
    // 300 x 1800 twips: width 300 - 100, height 1800 - 870 - 600
    editor->resize(20, 120);
    // A pixel is 15 twips here. Width: 300 - 100 = 200 twips, or 13 pixels after dropping the
    // fraction. Height: 1800 - 870 - 600 = 330 twips, or 22 pixels.
    EXPECT_EQ(editor->quizBox()->size(), QSize(13, 22));
    // 90 twips wide, 600 twips high: neither rule applies
    editor->resize(6, 40);
    EXPECT_EQ(editor->quizBox()->size(), QSize(13, 22));
    // 1500 twips high is less than the toolbar and the margin: no room left (the box keeps only its frame)
    editor->resize(6, 100);
    // Width and height are handled separately: the window is still too narrow for the width rule,
    // so 13 stays from the first resize while the height changes.
    EXPECT_EQ(editor->quizBox()->width(), 13);
    EXPECT_LE(editor->quizBox()->height(), 2);
    editor->resize(600, 400);
    // 600 pixels are 9000 twips, less 100 gives 8900, or 593 pixels. 400 pixels are 6000 twips,
    // less 1470 gives 4530, or 302 pixels.
    EXPECT_EQ(editor->quizBox()->size(), QSize(593, 302));
    // The hidden answer box is resized along with the worksheet box, so switching views later
    // needs no new layout, and the box's position does not move.
    EXPECT_EQ(editor->answerBox()->size(), editor->quizBox()->size());
    EXPECT_EQ(editor->quizBox()->pos(), QPoint(0, boxTop));
}

TEST_F(QuizFormTest, EditMenuMovesPlainTextOnly)
{
    auto worksheet = sample();
    QuizForm* editor = open(*worksheet);
    // The clipboard is shared by the whole application, so text left by another test would enable
    // Paste and break the check below.
    QApplication::clipboard()->clear();
    select(editor, 0, 0);
    // Raises the signal the menu sends before it opens, so the items are brought up to date
    // without showing a popup.
    editMenu(editor)->aboutToShow();
    EXPECT_FALSE(item(editor, "CutItem")->isEnabled());
    EXPECT_FALSE(item(editor, "CopyItem")->isEnabled());
    EXPECT_FALSE(item(editor, "DeleteItem")->isEnabled());
    EXPECT_FALSE(item(editor, "PasteItem")->isEnabled());
    EXPECT_TRUE(item(editor, "SelectAllItem")->isEnabled());

    select(editor, 8, 15);  // "blue12 ", bold and blue
    EXPECT_TRUE(item(editor, "CopyItem")->isEnabled());
    item(editor, "CutItem")->trigger();
    // The exact list matters: QTextEdit's own copy would also offer rich formats such as HTML.
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("blue12 "));
    EXPECT_EQ(editor->quizBox()->toPlainText(), QStringLiteral("black12 big16 dark12"));

    select(editor, 0, 0);
    // The cut has just put text on the clipboard, so after this refresh Paste must have become
    // available.
    editMenu(editor)->aboutToShow();
    EXPECT_TRUE(item(editor, "PasteItem")->isEnabled());
    item(editor, "PasteItem")->trigger();
    EXPECT_EQ(editor->quizBox()->toPlainText(), QStringLiteral("blue12 black12 big16 dark12"));
    // The pasted text takes the format at the caret, not the one it was cut with.
    const QTextCharFormat pasted = editor->quizBox()->document()->begin().begin().fragment().charFormat();
    // Pasted and old text form one fragment because their formats are equal, which shows that the
    // bold and blue of the cut run did not come along.
    EXPECT_EQ(editor->quizBox()->document()->begin().begin().fragment().text(), QStringLiteral("blue12 black12 "));
    EXPECT_NE(pasted.fontWeight(), QFont::Bold);

    // Copying with the keyboard is plain text too.
    select(editor, 0, 4);
    // The shortcut goes to the text box directly and not through the menu action, so this covers a
    // second path to the clipboard.
    QTest::keyClick(editor->quizBox(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("blue"));

    // "blue" is still selected after copying, so Delete removes those four characters and leaves
    // "12 " at the front.
    item(editor, "DeleteItem")->trigger();
    EXPECT_EQ(editor->quizBox()->toPlainText(), QStringLiteral("12 black12 big16 dark12"));
    item(editor, "SelectAllItem")->trigger();
    // The comparison works because the text is a single paragraph; selectedText() would put a
    // special separator character between paragraphs where toPlainText() has a newline.
    EXPECT_EQ(editor->quizBox()->textCursor().selectedText(), editor->quizBox()->toPlainText());
}

TEST_F(QuizFormTest, ToolbarQuitEmptiesTheClipboardAndFileQuitKeepsIt)
{
    QTextDocument worksheet;
    QuizForm* editor = open(worksheet);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // File Quit comes first, while "kept" is on the clipboard, because the toolbar's Quit empties
    // it.
    item(editor, "FileQuitItem")->trigger();
    // The test platform counts the request and the application keeps running, so both ways of
    // quitting can be tried in one test.
    EXPECT_EQ(platform.quitRequests, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    item(editor, "QuitButton")->trigger();
    EXPECT_EQ(platform.quitRequests, 2);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
}

TEST_F(QuizFormTest, BackToMainScreenOpensANewMainMenuAndClosesTheEditor)
{
    QTextDocument worksheet;
    QuizForm* editor = open(worksheet);
    item(editor, "BackToMainItem")->trigger();
    // Pending events are handled before the windows are looked up. The `editor` pointer must not
    // be used from here on, since the form is expected to be gone.
    QCoreApplication::processEvents();
    EXPECT_NE(window(QStringLiteral("Title")), nullptr);
    EXPECT_EQ(window(QStringLiteral("QuizForm")), nullptr);
}

}  // namespace
