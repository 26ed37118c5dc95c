#pragma once
// The editor's commands that reach outside its window: Open File, Save File, Print and QuickWord.
// They work on the editor's documents and ask through the platform's dialogs, so they run and are
// tested without a window; the editor adds only its own view changes.
#include <QTextCursor>
#include <functional>
#include <optional>

class Platform;
class ProgramFolder;
class QTextDocument;
class QWidget;

namespace worksheets {

inline const QString OpenDialogTitle = QStringLiteral("Open a Saved Worksheet");  // also the printer dialogs'
inline const QString SaveDialogTitle = QStringLiteral("Save Worksheet");

// Open File: the open dialog, then the chosen RTF file replaces the worksheet. The file's path when
// it did; nothing on Cancel (silently) or when the file could not be read (with a message naming it).
std::optional<QString> OpenWorksheetFile(Platform& platform, QWidget* parent, QTextDocument& worksheet);

// Save File: the save dialog, then the worksheet and, when given (the "Answers" button is
// enabled), the answer key as AnswerKeyFileName. A failed write is reported, naming the file.
// The path saved to; nothing on Cancel or failure.
std::optional<QString> SaveWorksheetFile(Platform& platform, QWidget* parent, const QTextDocument& worksheet,
                                         const QTextDocument* answerKey);

// What Print needs of the editor.
struct PrintSource {
    QTextDocument* worksheet = nullptr;
    QTextCursor cursor;                          // the worksheet box's cursor, with its selection
    const QTextDocument* answerKey = nullptr;    // only when "Answers" is enabled and the key is available
    std::function<void()> showWorksheetView;     // back to the worksheet view, as the answer-key switch does
    std::function<void(bool)> showAnswerBoxInPlace;  // the answer box in the worksheet box's place, or back
    std::function<void(const QTextCursor&)> setCursor;  // puts the (deselected) cursor back into the box
};

enum class PrintOutcome { Cancelled, Printed, Failed };

// Print: the worksheet view, the printer dialog, the worksheet (or its selection), then on request
// the answer key through a second dialog, and "Activity Printed".
PrintOutcome PrintWorksheet(Platform& platform, QWidget* parent, const PrintSource& source);

// QuickWord: writes the hand-off file and asks the desktop to open it.
void OpenInWordProcessor(Platform& platform, QWidget* parent, const ProgramFolder& folder,
                         const QTextDocument& worksheet);

}  // namespace worksheets
