#pragma once
// The worksheet editor: the worksheet box and, in its place on request, the answer box; a toolbar
// with the picture, word-processor and answer-key buttons and the text format controls; the File,
// Edit and Help menus. Worksheets and reports reach it through ShowInEditor.
#include "shell/app_context.h"

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;

class QuizForm : public QWidget {
    Q_OBJECT
public:
    explicit QuizForm(AppContext& context);

    AppContext& context() const { return context_; }

    // The worksheet box (the document being edited) and the answer box (the answer key).
    QTextEdit* quizBox() const { return quizBox_; }
    QTextEdit* answerBox() const { return answerBox_; }
    // The box the format controls act on: the answer box while the answer key is shown.
    QTextEdit* activeBox() const;

    // True while the answer box is shown in place of the worksheet box.
    bool showingAnswerKey() const { return showingAnswerKey_; }
    // Back to the worksheet view: button released and captioned "Answers", worksheet box shown,
    // Edit menu enabled.
    void showWorksheetView();
    // Shows the answer box in the worksheet box's place (or the worksheet box again) without
    // touching the button, the Edit menu or showingAnswerKey(): for printing the answer key.
    void showAnswerBoxInPlace(bool answerBoxShown);

    // Whether the "Answers" button is enabled: on when the editor opens; off once the answer box no
    // longer belongs to the document shown (after opening a saved worksheet).
    bool answersEnabled() const;
    void setAnswersEnabled(bool enabled);
    // Whether the answer key may be viewed and printed (set by worksheet generation).
    bool answerKeyAvailable() const { return context_.state.AnswerKeyAvailable; }

    // Sets the colour list's text to "Black" without changing any text.
    void resetColourList();

    // Empties both boxes and puts copies of the documents in, carets at the start.
    void setContent(const QTextDocument& worksheet, const QTextDocument* answerKey);

    // Shows the window maximised, lets pending window events run and applies the resize rule.
    void showEditor();

    // Before the document goes (Quit, the close box, Open File, back to another screen): true when it
    // may go, having asked "Save / Discard / Cancel" first if it was changed since it was made, opened
    // or last saved (Save saves it first; a save that is cancelled or fails keeps it).
    bool maySetDocumentAside();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    // The commands that reach outside the window: opening and saving files, printing, the word
    // processor and the picture chooser (quiz_form_commands.cpp).
    void openWorksheetFileCommand();
    void saveWorksheetFileCommand();
    void printWorksheetCommand();
    void openInWordProcessorCommand();
    void addClipartCommand();

private:
    void buildMenus();
    void buildToolbar();
    void buildFormatControls();
    void switchAnswerKey();
    void RefreshFormatControls();
    void refreshEditMenu();
    void applyResizeRule();
    void applyCharFormat(const QTextCharFormat& format, bool focusBox);
    void toggleStyle(int style);
    void setAlignment(Qt::Alignment alignment);

    bool saveDocument();
    void markUnchanged();
    // Leaves the editor for another screen or the end of the program, once the document may go.
    void leave(const std::function<void()>& to);

    void cut();
    void copy();
    void paste();
    void deleteSelection();

    AppContext& context_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QAction* answersButton_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QAction* cutItem_ = nullptr;
    QAction* copyItem_ = nullptr;
    QAction* pasteItem_ = nullptr;
    QAction* deleteItem_ = nullptr;
    QAction* selectAllItem_ = nullptr;
    QTextEdit* quizBox_ = nullptr;
    QTextEdit* answerBox_ = nullptr;
    QComboBox* colourList_ = nullptr;
    QComboBox* fontList_ = nullptr;
    QComboBox* sizeList_ = nullptr;
    bool showingAnswerKey_ = false;
    QString documentFile_;  // the file the document was opened from or last saved to
    bool leaving_ = false;  // the document may go: asked already, the editor is on its way out
};
