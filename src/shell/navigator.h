#pragma once
// Every change of screen goes through the navigator: a screen asks for the next one by what it is
// and never includes another part's window. The program's navigator shows the next window before
// the old one goes, so that no hand-over can leave the program without a window; the program ends
// only through its Quit commands, or when the user closes its last window.
#include "shell/item_outcome.h"

#include <QString>

#include <functional>
#include <optional>

class QTextDocument;
class QWidget;

class Navigator {
public:
    virtual ~Navigator() = default;

    // A new main menu; then `from` and every other window of the program close. False when the
    // main menu could not load (the program is ending then).
    virtual bool showMainMenu(QWidget* from) = 0;
    // Main screens that take the place of `from`. The choosers answer false, and `from` stays,
    // when there is nothing to choose (the student has been told why).
    virtual bool showQuestChooser(QWidget* from) = 0;
    virtual bool showReviewChooser(QWidget* from) = 0;
    virtual bool showWorksheetChooser(QWidget* from) = 0;
    virtual void showTeacherMenu(QWidget* from) = 0;
    // The teacher's student management, and the roster editor of the class the program state holds.
    virtual void showStudentManagement(QWidget* from) = 0;
    virtual void showRoster(QWidget* from) = 0;
    // The Lesson Maker of the teacher menu; `from` closes once it shows. The quest, review and
    // worksheet choosers read the lessons afresh each time, so what it saves is offered at once.
    virtual void showLessonMaker(QWidget* from) = 0;
    // The editor with a worksheet and its key, or with a report (no key); `from` closes once the
    // editor shows.
    virtual void showInEditor(const QTextDocument& document, const QTextDocument* answerKey, QWidget* from) = 0;

    // Windows that open over the current screen.
    virtual void showGlossary() = 0;
    virtual void showLessonText(const QString& topic) = 0;
    virtual void showAbout(QWidget* over) = 0;
    virtual void showPasswordPrompt(QWidget* opener) = 0;
    // The class chooser in the mode the program state holds; `signedIn` runs when a student signs in.
    virtual void showClassChooser(QWidget* opener, std::function<void()> signedIn) = 0;
    virtual void showSoundOptions(QWidget* opener) = 0;
    virtual void showPasswordChange(QWidget* opener) = 0;
    // The progress chart of a class, over the screen that asked for it.
    virtual void showProgressChart(const QString& className, QWidget* over) = 0;
    // The quest map's unlock exercise, made hidden over `map` (the map shows it after its zoom);
    // `closed` is told whether the chest was opened, and how the item went (nothing for a sentence
    // that could not be answered).
    using UnlockClosed = std::function<void(bool chestOpened, const std::optional<ItemOutcome>& outcome)>;
    virtual QWidget* makeUnlockExercise(QWidget* map, UnlockClosed closed) = 0;
};
