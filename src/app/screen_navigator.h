#pragma once
// The program's navigator: the one place that knows every screen. It shows the next window before
// the old one goes, and keeps the rule of how the program ends: a window closing in a hand-over,
// a hidden form or a timer never ends it; Quit does, and so does the user closing the last window.
#include "shell/app_context.h"
#include "shell/navigator.h"

#include <QObject>

class ScreenNavigator : public QObject, public Navigator {
public:
    ScreenNavigator() = default;
    // Takes over the program's windows: from now on only Quit, or the user closing the program's
    // last window, ends the event loop.
    void attach(AppContext& context);

    bool showMainMenu(QWidget* from) override;
    bool showQuestChooser(QWidget* from) override;
    bool showReviewChooser(QWidget* from) override;
    bool showWorksheetChooser(QWidget* from) override;
    void showTeacherMenu(QWidget* from) override;
    void showStudentManagement(QWidget* from) override;
    void showRoster(QWidget* from) override;
    void showLessonMaker(QWidget* from) override;
    void showInEditor(const QTextDocument& document, const QTextDocument* answerKey, QWidget* from) override;
    void showGlossary() override;
    void showLessonText(const QString& topic) override;
    void showAbout(QWidget* over) override;
    void showPasswordPrompt(QWidget* opener) override;
    void showClassChooser(QWidget* opener, std::function<void()> signedIn) override;
    void showSoundOptions(QWidget* opener) override;
    void showPasswordChange(QWidget* opener) override;
    void showProgressChart(const QString& className, QWidget* over) override;
    QWidget* makeUnlockExercise(QWidget* map, UnlockClosed closed) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endIfNoWindowIsLeft();

    AppContext* context_ = nullptr;
};
