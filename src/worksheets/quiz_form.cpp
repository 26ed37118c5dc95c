#include "worksheets/quiz_form.h"

#include "platform/twips.h"
#include "shell/about_form.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>

namespace {

constexpr double ToolbarHeight = 870;

const QString AnswersText = QStringLiteral("Answers");
const QString WorksheetText = QStringLiteral("Worksheet");

QTextEdit* makeBox(QWidget* parent, const QString& name)
{
    auto* box = new QTextEdit(parent);
    box->setObjectName(name);
    box->setAcceptRichText(false);  // pasting and dropping carry plain text only
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(12);
    box->document()->setDefaultFont(font);
    return box;
}

QAction* addMenuItem(QMenu* menu, const QString& name, const QString& text)
{
    QAction* item = menu->addAction(text);
    item->setObjectName(name);
    return item;
}

// Replaces the box's content with a copy of the document (none: empty), caret at the start.
void fillBox(QTextEdit* box, const QTextDocument* content)
{
    QTextDocument* document = box->document();
    document->clear();
    if (content) {
        QTextCursor end(document);
        end.insertFragment(QTextDocumentFragment(content));
    }
    document->clearUndoRedoStacks();
    box->setTextCursor(QTextCursor(document));
}

}  // namespace

QuizForm::QuizForm(AppContext& context) : context_(context)
{
    setObjectName(QStringLiteral("QuizForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Grammar Worksheet"));
    setBackgroundColour(this, QColor(0, 0, 255));

    buildMenus();
    buildToolbar();
    quizBox_ = makeBox(this, QStringLiteral("QuizBox"));
    answerBox_ = makeBox(this, QStringLiteral("AnswerBox"));
    answerBox_->hide();

    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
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
    addMenuItem(file, QStringLiteral("BackToMainItem"), QStringLiteral("Back to Main Screen"));
    connect(addMenuItem(file, QStringLiteral("FileQuitItem"), QStringLiteral("Quit")), &QAction::triggered, this,
            [this] { context_.platform.quitProgram(); });

    editMenu_ = menuBar_->addMenu(QStringLiteral("Edit"));
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    addMenuItem(editMenu_, QStringLiteral("CutItem"), QStringLiteral("Cut"));
    addMenuItem(editMenu_, QStringLiteral("CopyItem"), QStringLiteral("Copy"));
    addMenuItem(editMenu_, QStringLiteral("PasteItem"), QStringLiteral("Paste"));
    addMenuItem(editMenu_, QStringLiteral("DeleteItem"), QStringLiteral("Delete"));
    editMenu_->addSeparator();
    addMenuItem(editMenu_, QStringLiteral("SelectAllItem"), QStringLiteral("Select All"));

    QMenu* help = menuBar_->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    connect(addMenuItem(help, QStringLiteral("AboutItem"), QStringLiteral("About This Program")), &QAction::triggered,
            this, [this] { (new AboutForm(context_, this))->show(); });
}

void QuizForm::buildToolbar()
{
    const ProgramFolder& folder = context_.folder;
    toolbar_ = makeToolbar(this, ToolbarHeight);
    QAction* clipart = addToolbarButton(toolbar_, folder, QStringLiteral("Clipart"), QStringLiteral("Add Clipart"),
                                        QStringLiteral("tb_clipart.png"));
    clipart->setObjectName(QStringLiteral("ClipartButton"));
    QAction* quickWord = addToolbarButton(toolbar_, folder, QStringLiteral("QuickWord"),
                                          QStringLiteral("Open in Your Word Processor"), QStringLiteral("tb_quickword.png"));
    quickWord->setObjectName(QStringLiteral("QuickWordButton"));
    answersButton_ = addToolbarButton(toolbar_, folder, AnswersText, QStringLiteral("View Answer Sheet/Worksheet"),
                                      QStringLiteral("tb_answers.png"));
    answersButton_->setObjectName(QStringLiteral("AnswersButton"));
    answersButton_->setCheckable(true);
    QAction* quit = addToolbarButton(toolbar_, folder, QuitText, QuitText, QStringLiteral("tb_quit.png"));
    quit->setObjectName(QStringLiteral("QuitButton"));

    connect(clipart, &QAction::triggered, this, &QuizForm::addClipartCommand);
    connect(quickWord, &QAction::triggered, this, &QuizForm::openInWordProcessorCommand);
    connect(answersButton_, &QAction::triggered, this, &QuizForm::switchAnswerKey);
    connect(quit, &QAction::triggered, this, [this] { context_.platform.quitProgram(); });
}

QTextEdit* QuizForm::activeBox() const
{
    return showingAnswerKey_ ? answerBox_ : quizBox_;
}

void QuizForm::switchAnswerKey()
{
    if (showingAnswerKey_) {
        showWorksheetView();
        return;
    }
    if (!answerKeyAvailable()) {
        answersButton_->setChecked(false);
        return;
    }
    answersButton_->setChecked(true);
    answersButton_->setText(WorksheetText);
    showAnswerBoxInPlace(true);
    editMenu_->setEnabled(false);
    showingAnswerKey_ = true;
}

void QuizForm::showWorksheetView()
{
    answersButton_->setChecked(false);
    answersButton_->setText(AnswersText);
    showAnswerBoxInPlace(false);
    editMenu_->setEnabled(true);
    showingAnswerKey_ = false;
}

void QuizForm::showAnswerBoxInPlace(bool answerBoxShown)
{
    if (answerBoxShown) {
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

void QuizForm::resetColourList() {}

void QuizForm::setContent(const QTextDocument& worksheet, const QTextDocument* answerKey)
{
    fillBox(quizBox_, &worksheet);
    fillBox(answerBox_, answerKey);
}

void QuizForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyResizeRule();
}

void QuizForm::applyResizeRule()
{
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), menuHeight);
    toolbar_->setGeometry(0, menuHeight, width(), toolbar_->height());
    quizBox_->move(0, menuHeight + toolbar_->height());
}
