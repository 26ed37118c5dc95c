#include "app/screen_navigator.h"
#include "teacher/progress_chart_form.h"
#include "teacher/stu_list.h"
#include "teacher/stu_manage_form.h"

#include "lessons/lesson_maker_form.h"
#include "lessons/review_options.h"
#include "lessons/unlock_form.h"
#include "quest/quest_options.h"
#include "shell/about_form.h"
#include "shell/glossary_form.h"
#include "shell/lesson_form.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "shell/sound_options.h"
#include "teacher/change_options.h"
#include "teacher/change_password.h"
#include "teacher/choose_class_form.h"
#include "teacher/password_form.h"
#include "worksheets/show_in_editor.h"
#include "worksheets/work_sheet_options.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Closes the screen that handed over, once its successor shows. A screen may ask from inside its
// own slot: close() only hides it and deletes it later.
void closeScreen(QWidget* from)
{
    if (from)
        from->close();
}

}  // namespace

void ScreenNavigator::attach(AppContext& context)
{
    context_ = &context;
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

bool ScreenNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // Only the user closes a window with a spontaneous close event (the close box, the window
    // manager's keys); whether it was the last one is known once the close has been handled.
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        QTimer::singleShot(0, this, &ScreenNavigator::endIfNoWindowIsLeft);
    return QObject::eventFilter(watched, event);
}

void ScreenNavigator::endIfNoWindowIsLeft()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool anyShown = std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) { return w->isVisible(); });
    if (!anyShown && context_)
        context_->platform.quitProgram();
}

bool ScreenNavigator::showMainMenu(QWidget* from)
{
    Title* title = ::showMainMenu(*context_);
    if (!title)
        return false;
    // The main menu starts a new round: nothing of the last one stays open beside it (a lesson
    // text offered before a quest that could not start, an exercise of a map that went away).
    // Dialogs in their own event loop close themselves when it returns.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != title && window->isVisible() && !window->isModal() && window != QApplication::activeModalWidget())
            window->close();
    }
    closeScreen(from);
    return true;
}

bool ScreenNavigator::showQuestChooser(QWidget* from)
{
    if (!showQuestOptions(*context_, from))
        return false;
    closeScreen(from);
    return true;
}

bool ScreenNavigator::showReviewChooser(QWidget* from)
{
    if (!showReviewOptions(*context_, from))
        return false;
    closeScreen(from);
    return true;
}

bool ScreenNavigator::showWorksheetChooser(QWidget* from)
{
    if (!showWorkSheetOptions(*context_, from))
        return false;
    closeScreen(from);
    return true;
}

void ScreenNavigator::showTeacherMenu(QWidget* from)
{
    showChangeOptions(*context_);
    closeScreen(from);
}

void ScreenNavigator::showStudentManagement(QWidget* from)
{
    showStuManageForm(*context_);
    closeScreen(from);
}

void ScreenNavigator::showRoster(QWidget* from)
{
    showStuList(*context_);
    closeScreen(from);
}

void ScreenNavigator::showLessonMaker(QWidget* from)
{
    showLessonMakerForm(*context_);
    closeScreen(from);
}

void ScreenNavigator::showInEditor(const QTextDocument& document, const QTextDocument* answerKey, QWidget* from)
{
    ShowInEditor(*context_, document, answerKey);
    closeScreen(from);
}

void ScreenNavigator::showGlossary() { ::showGlossary(*context_); }

void ScreenNavigator::showLessonText(const QString& topic) { ::showLessonText(*context_, topic); }

void ScreenNavigator::showAbout(QWidget* over) { (new AboutForm(*context_, over))->show(); }

void ScreenNavigator::showPasswordPrompt(QWidget* opener) { showPasswordForm(*context_, opener); }

void ScreenNavigator::showClassChooser(QWidget* opener, std::function<void()> signedIn)
{
    ChooseClassForm* chooser = ::showClassChooser(*context_, opener);
    if (signedIn)
        QObject::connect(chooser, &ChooseClassForm::signedIn, chooser, std::move(signedIn));
}

void ScreenNavigator::showSoundOptions(QWidget* opener) { ::showSoundOptions(*context_, opener); }

void ScreenNavigator::showPasswordChange(QWidget* opener) { showChangePassword(*context_, opener); }

void ScreenNavigator::showProgressChart(const QString& className, QWidget* over)
{
    openProgressChart(*context_, className, over);
}

QWidget* ScreenNavigator::makeUnlockExercise(QWidget* map, UnlockClosed closed)
{
    return new UnlockForm(*context_, std::move(closed), map);
}
