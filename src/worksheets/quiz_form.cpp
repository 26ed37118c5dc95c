/*
 * Builds the worksheet editor window and handles what happens inside it: menus, toolbar, format
 * controls, clipboard commands and layout. Two boxes share one place in the window, and
 * showingAnswerKey_ decides which of them the format controls change, while the Edit commands and
 * the format shown in the lists follow the worksheet box. The constructor builds menus, toolbar,
 * controls and boxes in that order and then connects the worksheet box's signals, because their
 * slots use the menu items and lists. Content comes in through setContent, which leaves both boxes
 * marked unchanged. Closing and leaving first ask maySetDocumentAside, then set leaving_ so that
 * the question is not put twice.
 */
#include "worksheets/quiz_form.h"

#include "platform/twips.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"
#include "worksheets/selection_format.h"
#include "worksheets/worksheet_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <algorithm>

namespace {

// Used both to make the toolbar and, in applyResizeRule, to work out the height left for the
// boxes, so a change here moves both together.
constexpr double ToolbarHeight = 870;
// The boxes' size before the resize rule first applies.
constexpr double BoxWidth = 11880;
constexpr double BoxHeight = 7200;
// Format controls, in twips from the toolbar's left and top edges.
constexpr double CaptionTop = 180;
constexpr double CaptionHeight = 270;
// The captions end at 180 + 270 = 450, so the lists begin directly below them.
constexpr double ListTop = 450;
constexpr double ListHeight = 330;
// The style buttons end at 525 + 240 = 765 and the align buttons at 510 + 240 = 750, both within
// the toolbar's height of 870.
constexpr double StyleTop = 525;
constexpr double AlignTop = 510;
constexpr double ButtonWidth = 375;
constexpr double ButtonHeight = 240;

const QString AnswersText = QStringLiteral("Answers");
const QString WorksheetText = QStringLiteral("Worksheet");
const QString NoAnswerKeyText = QStringLiteral(
    "Lessons which require the students to do more than one thing (circle this, underline that, etc.) do not "
    "generate a teacher answer key. To check the correct answers, you can go to the <Grammar Review> button on the "
    "title screen and choose this lesson.");

// Known in this file alone, which is why toggleStyle is declared with an int and casts it back.
enum class Style { Bold, Italic, Underline };

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    return item;
}

// Replaces the box's content with a copy of the document (none: empty), caret at the start.
void fillBox(QTextEdit* box, const QTextDocument* content)
{
    // The clearing and the insertion would otherwise be undoable, and Undo could bring back the
    // previous document; the stacks are therefore emptied once the new content is in. Filling also
    // marks the document as modified, which the caller has to reset.
    QTextDocument* document = box->document();
    document->clear();
    if (content) {
        QTextCursor end(document);
        end.insertFragment(QTextDocumentFragment(content));
    }
    document->clearUndoRedoStacks();
    box->setTextCursor(QTextCursor(document));
}

// The installed fonts, and the names of the classroom fonts that are mapped to installed twins.
QStringList screenFontNames()
{
    QStringList names = QFontDatabase::families();
    // Kept apart from the list being extended, so that a twin counts when it is really installed
    // and not when it is itself a mapped name added a moment earlier.
    const QStringList installed = names;
    for (const QString& name : QFont::substitutions()) {
        const QStringList twins = QFont::substitutes(name);
        if (std::any_of(twins.begin(), twins.end(), [&](const QString& twin) { return installed.contains(twin); }))
            names.append(name);
    }
    // A font that is installed and also has a mapping would otherwise be listed twice.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

QComboBox* makeList(QWidget* parent, const QString& name, double left, double width, bool editable)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(editable);
    // Text typed into an editable list is used once and does not become a new entry.
    list->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(list, left, ListTop, width, ListHeight);
    return list;
}

void addCaption(QWidget* parent, const QString& text, double left)
{
    QFont font = timesFont(12);
    font.setUnderline(true);
    QLabel* caption = makeLabel(parent, QString(), text, font);
    placeTwips(caption, left, CaptionTop, 1000, CaptionHeight);
}

QPushButton* makeToolButton(QWidget* parent, const QString& name, const QString& text, double left, double top,
                            const QFont& font)
{
    QPushButton* button = makeButton(parent, name, text, font, false);
    placeTwips(button, left, top, ButtonWidth, ButtonHeight);
    return button;
}

}  // namespace

QuizForm::QuizForm(AppContext& context) : context_(context)
{
    setObjectName(QStringLiteral("QuizForm"));
    // Closing deletes the window, so it has to be created with new, and a pointer kept elsewhere
    // is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the window itself is blue: the toolbar, lists and boxes keep their usual colours.
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 255));
    setPalette(blue);

    // The order matters: buildToolbar sets the menu bar's palette, and buildFormatControls places
    // its controls on the toolbar.
    buildMenus();
    buildToolbar();
    buildFormatControls();
    quizBox_ = new WorksheetBox(this, QStringLiteral("QuizBox"));
    quizBox_->setAccessibleName(QStringLiteral("Worksheet"));
    answerBox_ = new WorksheetBox(this, QStringLiteral("AnswerBox"));
    answerBox_->setContextMenuPolicy(Qt::NoContextMenu);
    answerBox_->hide();
    quizBox_->resize(twips::size(BoxWidth, BoxHeight));
    answerBox_->resize(quizBox_->size());

    quizBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click opens the same Edit menu as the menu bar. A scrolling text box reports the
    // position relative to its viewport, so the viewport, not the box, converts it to screen
    // coordinates.
    connect(quizBox_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        refreshEditMenu();
        editMenu_->popup(quizBox_->viewport()->mapToGlobal(at));
    });
    // Both signals are needed: the caret can move without a selection, and a selection can change
    // or vanish in ways the other signal does not report.
    connect(quizBox_, &QTextEdit::cursorPositionChanged, this, &QuizForm::RefreshFormatControls);
    connect(quizBox_, &QTextEdit::selectionChanged, this, &QuizForm::RefreshFormatControls);

    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    for (QAction* button : toolbar_->actions())
        button->setEnabled(true);
    colourList_->setCurrentText(QStringLiteral("Black"));
    setWindowTitle(QStringLiteral("Grammar Worksheet"));
    // Brings the lists and the Edit items into line with the still empty box before the user has
    // moved the caret.
    RefreshFormatControls();
}

void QuizForm::buildMenus()
{
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));

    QMenu* file = menuBar_->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    connect(addMenuItem(file, QStringLiteral("OpenFileItem"), QStringLiteral("Open File")), &QAction::triggered, this,
            &QuizForm::openWorksheetFileCommand);
    connect(addMenuItem(file, QStringLiteral("SaveFileItem"), QStringLiteral("Save File")), &QAction::triggered, this,
            &QuizForm::saveWorksheetFileCommand);
    file->addSeparator();
    connect(addMenuItem(file, QStringLiteral("PrintItem"), QStringLiteral("Print")), &QAction::triggered, this,
            &QuizForm::printWorksheetCommand);
    file->addSeparator();
    // Every way into the editor is through the teacher area; it goes back there without the password again.
    connect(addMenuItem(file, QStringLiteral("BackToTeacherItem"), QStringLiteral("Back to Teacher Toolbox")),
            &QAction::triggered, this, [this] { leave([this] { context_.navigator.showTeacherMenu(this); }); });
    connect(addMenuItem(file, QStringLiteral("BackToMainItem"), QStringLiteral("Back to Main Screen")),
            &QAction::triggered, this, [this] { leave([this] { context_.navigator.showMainMenu(this); }); });
    connect(addMenuItem(file, QStringLiteral("FileQuitItem"), QuitText), &QAction::triggered, this,
            [this] { leave([this] { context_.platform.quitProgram(); }); });

    editMenu_ = menuBar_->addMenu(QStringLiteral("Edit"));
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    cutItem_ = addMenuItem(editMenu_, QStringLiteral("CutItem"), QStringLiteral("Cut"));
    copyItem_ = addMenuItem(editMenu_, QStringLiteral("CopyItem"), QStringLiteral("Copy"));
    pasteItem_ = addMenuItem(editMenu_, QStringLiteral("PasteItem"), QStringLiteral("Paste"));
    deleteItem_ = addMenuItem(editMenu_, QStringLiteral("DeleteItem"), QStringLiteral("Delete"));
    editMenu_->addSeparator();
    selectAllItem_ = addMenuItem(editMenu_, QStringLiteral("SelectAllItem"), QStringLiteral("Select All"));
    connect(cutItem_, &QAction::triggered, this, &QuizForm::cut);
    connect(copyItem_, &QAction::triggered, this, &QuizForm::copy);
    connect(pasteItem_, &QAction::triggered, this, &QuizForm::paste);
    connect(deleteItem_, &QAction::triggered, this, &QuizForm::deleteSelection);
    connect(selectAllItem_, &QAction::triggered, this, [this] { quizBox_->selectAll(); });
    // The clipboard may have changed since the selection last did.
    connect(editMenu_, &QMenu::aboutToShow, this, &QuizForm::refreshEditMenu);

    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(addMenuItem(help, QStringLiteral("AboutItem"), QStringLiteral("About This Program")), &QAction::triggered,
            this, [this] { context_.navigator.showAbout(this); });
}

void QuizForm::buildToolbar()
{
    const ProgramFolder& folder = context_.folder;
    toolbar_ = makeToolbar(this, ToolbarHeight);
    QPalette plain = toolbar_->palette();
    // A child widget takes over its parent's palette, so the window's blue would show in the
    // toolbar and menu bar; the application's own window colour is put back for both.
    plain.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    toolbar_->setPalette(plain);
    menuBar_->setPalette(plain);
    QAction* clipart = addToolbarButton(toolbar_, folder, QStringLiteral("Clipart"), QStringLiteral("Add Clipart"),
                                        QStringLiteral("tb_clipart.png"));
    clipart->setObjectName(QStringLiteral("ClipartButton"));
    QAction* quickWord = addToolbarButton(toolbar_, folder, QStringLiteral("QuickWord"),
                                          QStringLiteral("Open in Your Word Processor"), QStringLiteral("tb_quickword.png"));
    quickWord->setObjectName(QStringLiteral("QuickWordButton"));
    answersButton_ = addToolbarButton(toolbar_, folder, AnswersText, QStringLiteral("View Answer Sheet/Worksheet"),
                                      QStringLiteral("tb_answers.png"));
    answersButton_->setObjectName(QStringLiteral("AnswersButton"));
    // A click flips the checked state before triggered arrives, so switchAnswerKey has to set the
    // state itself on each of its paths.
    answersButton_->setCheckable(true);
    // The caption changes between these two texts while the window is open, so both are named
    // here.
    keepWidthForCaptions(toolbar_, answersButton_, {AnswersText, WorksheetText});
    QAction* quit = addToolbarButton(toolbar_, folder, QuitText, QuitText, QStringLiteral("tb_quit.png"));
    quit->setObjectName(QStringLiteral("QuitButton"));

    connect(clipart, &QAction::triggered, this, &QuizForm::addClipartCommand);
    connect(quickWord, &QAction::triggered, this, &QuizForm::openInWordProcessorCommand);
    connect(answersButton_, &QAction::triggered, this, &QuizForm::switchAnswerKey);
    connect(quit, &QAction::triggered, this, [this] {
        // The clipboard is cleared inside the function given to leave, so a quit that the user
        // cancels keeps its contents.
        leave([this] {
            QApplication::clipboard()->clear();
            context_.platform.quitProgram();
        });
    });
}

void QuizForm::buildFormatControls()
{
    addCaption(toolbar_, QStringLiteral("Color:"), 4440);
    addCaption(toolbar_, QStringLiteral("Font:"), 5610);
    addCaption(toolbar_, QStringLiteral("Size:"), 7770);
    addCaption(toolbar_, QStringLiteral("Style:"), 8880);
    addCaption(toolbar_, QStringLiteral("Align:"), 10320);

    colourList_ = makeList(toolbar_, QStringLiteral("cmbFontColor"), 4440, 1095, false);
    colourList_->addItems(ColourNames);
    fontList_ = makeList(toolbar_, QStringLiteral("cmbFontName"), 5610, 2040, true);
    fontList_->addItems(screenFontNames());
    fontList_->setCurrentText(QStringLiteral("Courier New"));
    sizeList_ = makeList(toolbar_, QStringLiteral("cmbFontSize"), 7740, 870, true);
    sizeList_->addItems(FontSizeEntries());
    // The entries are sorted as text, "10", "12", "14" and so on, so index 1 is "12".
    sizeList_->setCurrentIndex(1);

    // textActivated reports a choice made by the user and stays silent when code sets the list.
    // RefreshFormatControls can therefore update the three lists without reformatting the text
    // under the caret.
    connect(colourList_, &QComboBox::textActivated, this, [this](const QString& name) {
        QTextCharFormat format;
        format.setForeground(ColourOfName(name));
        applyCharFormat(format, true);
    });
    connect(fontList_, &QComboBox::textActivated, this, [this](const QString& name) {
        if (name.trimmed().isEmpty())
            return;
        QTextCharFormat format;
        format.setFontFamilies(QStringList{name});
        applyCharFormat(format, true);
    });
    connect(sizeList_, &QComboBox::textActivated, this, [this](const QString& text) {
        // Spaces around the number are dropped and fractions are accepted: " 12.5 " gives 12.5.
        // The limits 1 and 1638 themselves are valid, while "0" and "abc" leave the text as it is.
        bool ok = false;
        const double size = text.trimmed().toDouble(&ok);
        if (!ok || size < 1 || size > 1638)  // a typed size that is no font size changes nothing
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        applyCharFormat(format, true);
    });

    // One font object is restyled between the calls so that the letter on each button shows its
    // own style. Italic is switched off again before underline is switched on, or the "U" would be
    // slanted too.
    QFont styleFont = timesFont(9.75);
    connect(makeToolButton(toolbar_, QStringLiteral("BoldButton"), QStringLiteral("B"), 8895, StyleTop, styleFont),
            &QPushButton::clicked, this, [this] { toggleStyle(static_cast<int>(Style::Bold)); });
    styleFont.setItalic(true);
    connect(makeToolButton(toolbar_, QStringLiteral("ItalicButton"), QStringLiteral("I"), 9345, StyleTop, styleFont),
            &QPushButton::clicked, this, [this] { toggleStyle(static_cast<int>(Style::Italic)); });
    styleFont.setItalic(false);
    styleFont.setUnderline(true);
    connect(makeToolButton(toolbar_, QStringLiteral("UnderlineButton"), QStringLiteral("U"), 9795, StyleTop, styleFont),
            &QPushButton::clicked, this, [this] { toggleStyle(static_cast<int>(Style::Underline)); });

    const QFont alignFont = timesFont(9.75);
    connect(makeToolButton(toolbar_, QStringLiteral("Command3"), QStringLiteral("<"), 10335, AlignTop, alignFont),
            &QPushButton::clicked, this, [this] { setAlignment(Qt::AlignLeft); });
    connect(makeToolButton(toolbar_, QStringLiteral("Command2"), QStringLiteral("C"), 10770, AlignTop, alignFont),
            &QPushButton::clicked, this, [this] { setAlignment(Qt::AlignHCenter); });
    connect(makeToolButton(toolbar_, QStringLiteral("Command1"), QStringLiteral(">"), 11235, AlignTop, alignFont),
            &QPushButton::clicked, this, [this] { setAlignment(Qt::AlignRight); });
}

QTextEdit* QuizForm::activeBox() const
{
    return showingAnswerKey_ ? answerBox_ : quizBox_;
}

void QuizForm::applyCharFormat(const QTextCharFormat& format, bool focusBox)
{
    QTextEdit* box = activeBox();
    // Merging changes just the properties set in the given format: choosing a colour keeps font,
    // size and bold as they were. With nothing selected, the change applies to what is typed next.
    box->mergeCurrentCharFormat(format);
    if (focusBox)
        box->setFocus();
}

void QuizForm::toggleStyle(int style)
{
    // A style is removed when the whole selection already has it and set otherwise. If one word of
    // two is bold, allBold is false and the first click makes both bold; a second click makes both
    // normal.
    const SelectionFormat current = DescribeSelection(activeBox()->textCursor());
    QTextCharFormat format;
    switch (static_cast<Style>(style)) {
    case Style::Bold:
        format.setFontWeight(current.allBold ? QFont::Normal : QFont::Bold);
        break;
    case Style::Italic:
        format.setFontItalic(!current.allItalic);
        break;
    case Style::Underline:
        format.setFontUnderline(!current.allUnderlined);
        break;
    }
    // The lists pass true, so that typing continues in the box after a choice; the style buttons
    // leave the focus where it is.
    applyCharFormat(format, false);
}

void QuizForm::setAlignment(Qt::Alignment alignment)
{
    activeBox()->setAlignment(alignment);
}

void QuizForm::RefreshFormatControls()
{
    // A value on which the selection disagrees comes back empty, and its list then keeps what it
    // showed before. With 12 and 14 point text selected, for instance, the size list is not
    // touched.
    const SelectionFormat format = DescribeSelection(quizBox_->textCursor());
    if (format.pointSize)
        sizeList_->setCurrentText(QString::number(*format.pointSize));
    if (format.fontName)
        fontList_->setCurrentText(*format.fontName);
    if (format.colour) {
        // A colour outside the list gives the index -1, and the entry shown stays.
        const qsizetype entry = ColourNames.indexOf(NameOfColour(*format.colour));
        if (entry >= 0)
            colourList_->setCurrentIndex(static_cast<int>(entry));
    }
    refreshEditMenu();
}

void QuizForm::refreshEditMenu()
{
    const bool selected = quizBox_->textCursor().hasSelection();
    cutItem_->setEnabled(selected);
    copyItem_->setEnabled(selected);
    deleteItem_->setEnabled(selected);
    // Pasting inserts plain text, so a clipboard that holds a picture and no text leaves the item
    // disabled.
    pasteItem_->setEnabled(!QApplication::clipboard()->text().isEmpty());
    selectAllItem_->setEnabled(!quizBox_->document()->isEmpty());
}

void QuizForm::cut()
{
    // The copy has to come first, since deleting removes the selection it reads.
    copy();
    deleteSelection();
}

void QuizForm::copy()
{
    // With nothing selected the clipboard keeps its contents instead of being emptied. Fonts and
    // colours are not copied.
    const QTextCursor cursor = quizBox_->textCursor();
    if (cursor.hasSelection())
        QApplication::clipboard()->setText(cursor.selection().toPlainText());
}

void QuizForm::paste()
{
    QString text = QApplication::clipboard()->text();
    // The pairs are replaced before the single carriage returns. In the other order "a\r\nb" would
    // become "a\n\nb" and gain an empty paragraph.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor cursor = quizBox_->textCursor();
    // The edit block joins the removal of the selection and the insertion, so one Undo takes back
    // the whole paste.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(text);
    cursor.endEditBlock();
    // textCursor() returns a copy, so the caret in the box moves to the end of the pasted text
    // when the copy is handed back.
    quizBox_->setTextCursor(cursor);
}

void QuizForm::deleteSelection()
{
    QTextCursor cursor = quizBox_->textCursor();
    cursor.removeSelectedText();
    quizBox_->setTextCursor(cursor);
}

void QuizForm::switchAnswerKey()
{
    if (showingAnswerKey_) {
        showWorksheetView();
        return;
    }
    if (!answerKeyAvailable()) {
        // The click has already pressed the button, so it is released again before the message
        // appears. setChecked does not emit triggered, so this does not call the method again.
        answersButton_->setChecked(false);
        context_.platform.messageBox(NoAnswerKeyText, MessageButtons::Ok, ProgramName, this);
        return;
    }
    answersButton_->setChecked(true);
    answersButton_->setText(WorksheetText);
    showAnswerBoxInPlace(true);
    // The Edit commands work on the worksheet box, which is hidden now, so they are blocked until
    // showWorksheetView enables them again.
    editMenu_->setEnabled(false);
    showingAnswerKey_ = true;
}

void QuizForm::showWorksheetView()
{
    // Sets the complete state instead of toggling it, so it may also be called while the worksheet
    // is already shown, as happens when a file is opened.
    answersButton_->setChecked(false);
    answersButton_->setText(AnswersText);
    showAnswerBoxInPlace(false);
    editMenu_->setEnabled(true);
    showingAnswerKey_ = false;
}

void QuizForm::showAnswerBoxInPlace(bool answerBoxShown)
{
    if (answerBoxShown) {
        // The answer box takes over the current place and size at the moment of the switch, so the
        // two match even if their sizes had drifted apart.
        answerBox_->setGeometry(quizBox_->geometry());
        quizBox_->hide();
        answerBox_->show();
    } else {
        quizBox_->show();
        answerBox_->hide();
    }
}

bool QuizForm::answersEnabled() const
{
    return answersButton_->isEnabled();
}

void QuizForm::setAnswersEnabled(bool enabled)
{
    answersButton_->setEnabled(enabled);
}

void QuizForm::resetColourList()
{
    colourList_->setCurrentText(QStringLiteral("Black"));
}

void QuizForm::setContent(const QTextDocument& worksheet, const QTextDocument* answerKey)
{
    fillBox(quizBox_, &worksheet);
    fillBox(answerBox_, answerKey);
    // Without a file name the question about unsaved changes speaks of "this document". The boxes
    // are marked unchanged last, because filling them counts as a change.
    documentFile_.clear();
    markUnchanged();
}

void QuizForm::leave(const std::function<void()>& to)
{
    if (!maySetDocumentAside())
        return;
    // Set before the call, because going to another screen or quitting may close this window, and
    // closeEvent would then ask a second time.
    leaving_ = true;
    to();
}

void QuizForm::closeEvent(QCloseEvent* event)
{
    if (!maySetDocumentAside()) {
        // Ignoring the event keeps the window open, with the document and its changes intact.
        event->ignore();
        return;
    }
    leaving_ = true;
    QWidget::closeEvent(event);
}

void QuizForm::showEditor()
{
    showMaximized();
    // The maximised size may arrive as an event after the call, so pending events run before the
    // rule reads width and height.
    QCoreApplication::processEvents();
    applyResizeRule();
}

void QuizForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyResizeRule();
}

void QuizForm::applyResizeRule()
{
    // The menu bar and toolbar are laid out by hand, since the window has no layout. Position,
    // width and height of the boxes are then set separately, so that a window too small in one
    // direction still follows the rule in the other.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    toolbar_->setGeometry(0, menuHeight, width(), toolbar_->height());
    quizBox_->move(0, menuHeight + toolbar_->height());
    answerBox_->move(quizBox_->pos());

    const double W = twips::fromPixels(width());
    const double H = twips::fromPixels(height());
    // A width of 12000 twips gives boxes of 11900. At 100 or less the boxes keep their last width.
    if (W > 100) {
        quizBox_->resize(twips::toPixels(W - 100), quizBox_->height());
        answerBox_->resize(quizBox_->width(), answerBox_->height());
    }
    // A height of 9000 twips gives 9000 - 870 - 600 = 7530; one of 1200 would give -270 and is
    // raised to 0. At 600 or less the last height stays. The menu bar is not subtracted
    // separately, so its height comes out of the 600.
    if (H > 600) {
        // A window lower than the toolbar and the margin leaves no room: the boxes shrink to nothing.
        quizBox_->resize(quizBox_->width(), twips::toPixels(std::max(0.0, H - ToolbarHeight - 600)));
        answerBox_->resize(answerBox_->width(), quizBox_->height());
    }
}
