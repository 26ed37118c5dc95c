/*
 * Builds and runs the main menu window. The constructor creates the controls, then the load places
 * them by the screen's size, reads the settings and clears the quest choices left in the shared
 * program state. Whether a student is signed in is also held in that state, where an empty
 * StudentFile means nobody; the yellow label and the sign-in button only mirror it. Buttons and
 * toolbar actions hand over to the navigator or the platform, so this window creates none of the
 * other screens itself.
 */
#include "shell/title.h"

#include "platform/pictures.h"
#include "platform/twips.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "shell/settings_file.h"
#include "shell/title_layout.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

const QColor Brown(128, 64, 0);
const QColor Yellow(255, 255, 0);
const QColor CreditColour(255, 255, 128);
const QString Credit = QStringLiteral("Syntavo grammar quests, made by the Syntavo team.");
constexpr int GongDelayMs = 1000;

QPushButton* menuButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    // A push button outside a QDialog is not auto-default, so Qt by itself presses it with Space
    // but not with Enter.
    clickOnEnter(button);
    return button;
}

void place(QWidget* widget, const QRectF& r) { widget->setGeometry(twips::rect(r.x(), r.y(), r.width(), r.height())); }

}  // namespace

Title::Title(AppContext& context) : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
                                    context_(context)
{
    setObjectName(QStringLiteral("Title"));
    // Closing the window also frees it, so it must be created with new, and a plain pointer to it
    // is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ProgramName);
    keepOnScreen(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Child widgets inherit this palette, which is why the log label and the credit set colours of
    // their own.
    pal.setColor(QPalette::Window, Brown);
    setPalette(pal);
    // The order matters: load() works through the control pointers, which are null until
    // buildControls() has run.
    buildControls();
    load();
}

void Title::buildControls()
{
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setScaledContents(true);

    toolbar_ = makeToolbar(this, TitleToolbarHeight);
    const ProgramFolder& folder = context_.folder;
    QAction* teacher = addToolbarButton(toolbar_, folder, TeacherToolboxText, QStringLiteral("Teacher Management Options"),
                                        QStringLiteral("tb_teacher.png"));
    QAction* glossary =
        addToolbarButton(toolbar_, folder, GlossaryText, QStringLiteral("List of Online Grammar Lessons"), QStringLiteral("tb_glossary.png"));
    QAction* about = addToolbarButton(toolbar_, folder, AboutText, QStringLiteral("About Syntavo"), QStringLiteral("tb_about.png"));
    QAction* quit = addToolbarButton(toolbar_, folder, QuitText, QStringLiteral("Exit Syntavo"), QStringLiteral("tb_quit.png"));
    connect(teacher, &QAction::triggered, this, [this] { context_.navigator.showPasswordPrompt(this); });
    connect(glossary, &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(about, &QAction::triggered, this, &Title::showAbout);
    connect(quit, &QAction::triggered, this, [this] { context_.platform.quitProgram(); });

    signIn_ = menuButton(this, QStringLiteral("Command2"), SignInText);
    beginQuest_ = menuButton(this, QStringLiteral("Command1"), QStringLiteral("Begin A Quest"));
    review_ = menuButton(this, QStringLiteral("Command4"), QStringLiteral("Grammar Review"));
    quit_ = menuButton(this, QStringLiteral("Command3"), QStringLiteral("Quit"));
    connect(signIn_, &QPushButton::clicked, this, &Title::signInOrOff);
    connect(beginQuest_, &QPushButton::clicked, this, [this] { context_.navigator.showQuestChooser(this); });
    connect(review_, &QPushButton::clicked, this, [this] { context_.navigator.showReviewChooser(this); });
    connect(quit_, &QPushButton::clicked, this, [this] { context_.platform.quitProgram(); });

    logLabel_ = new QLabel(this);
    logLabel_->setObjectName(QStringLiteral("LogLabel"));
    logLabel_->setAlignment(Qt::AlignCenter);
    logLabel_->setWordWrap(true);
    logLabel_->setAutoFillBackground(true);
    QPalette logPalette = logLabel_->palette();
    logPalette.setColor(QPalette::Window, Yellow);
    logPalette.setColor(QPalette::WindowText, Qt::black);
    logLabel_->setPalette(logPalette);
    QFont logFont(QStringLiteral("Times New Roman"));
    logFont.setPointSizeF(12);
    logFont.setBold(true);
    logLabel_->setFont(logFont);
    // Stays hidden until ShowSignedInStudent gives it a name to show.
    logLabel_->hide();

    credit_ = new QLabel(Credit, this);
    credit_->setObjectName(QStringLiteral("Label1"));
    QPalette creditPalette = credit_->palette();
    creditPalette.setColor(QPalette::WindowText, CreditColour);
    credit_->setPalette(creditPalette);

    gongTimer_ = new QTimer(this);
    gongTimer_->setObjectName(QStringLiteral("Timer1"));
    gongTimer_->setInterval(GongDelayMs);
    connect(gongTimer_, &QTimer::timeout, this, [this] {
        // The timer repeats by default; stopping it at its first timeout makes the gong sound once
        // for each window.
        gongTimer_->stop();
        // The setting is looked up when the timer fires, not when it is started.
        if (context_.state.SoundEnabled)
            context_.sound.PlaySoundOnce(context_.folder.path(QStringLiteral("\\sounds\\gong.wav")));
    });
}

// The layout is worked out in twips from the platform's screen size, and place() turns each
// rectangle into pixels. The toolbar is not part of TitleLayout: it spans the full width at the
// height it was made with.
void Title::placeControls()
{
    const twips::Size screen = context_.platform.screenSize();
    const QSize pixels = twips::size(screen.width, screen.height);
    resize(pixels);
    const TitleLayout layout = layoutTitle(screen.width, screen.height);
    toolbar_->setGeometry(0, 0, pixels.width(), twips::toPixels(TitleToolbarHeight));
    place(image_, layout.image);
    place(signIn_, layout.signIn);
    place(beginQuest_, layout.beginQuest);
    place(review_, layout.review);
    place(quit_, layout.quit);
    place(credit_, layout.credit);
    place(logLabel_, layout.loggedOn);
    // Puts the picture behind its siblings whatever order they were created in, so that it cannot
    // cover the buttons.
    image_->lower();
}

void Title::load()
{
    placeControls();
    image_->setPixmap(pictures::load(context_.folder.path(QStringLiteral("\\graphics\\titlescreen.jpg"))));

    EnsureSettingsFile(context_.folder);
    const SettingsReadResult settings = ReadSoundSetting(context_.folder, context_.state);
    if (!settings.ok) {
        // Without its settings the program cannot know the teacher password: stop in order.
        loadFailed_ = true;
        context_.platform.messageBox(settings.message);
        context_.platform.quitProgram();
        // The constructor still finishes, but the quest state is left as it was and the gong is
        // not started. The creator must ask loadFailed() before using the window.
        return;
    }

    ProgramState& state = context_.state;
    // The program state outlives this window, so a student who signed in earlier is still signed
    // in when the menu is made again; the new label and button have to be brought into line.
    if (!state.StudentFile.isEmpty())
        ShowSignedInStudent();
    // Only the choices for a quest are dropped here. The student fields stay, since returning to
    // the menu does not sign anyone off.
    state.ThemeName.clear();
    state.TopicName.clear();
    state.LessonName.clear();
    state.PracticeQuest = false;
    state.QuestName.clear();
    state.QuestRunning = false;

    QDir().mkdir(context_.folder.path(QStringLiteral("students")));  // already there, or cannot be made: ignored
    gongTimer_->start();
}

// Reads the name from the program state, so StudentName must be set before the call. Both the load
// and the sign-in callback use it.
void Title::ShowSignedInStudent()
{
    logLabel_->setText(LoggedOnPrefix + context_.state.StudentName);
    logLabel_->show();
    signIn_->setText(SignOffText);
}

void Title::signInOrOff()
{
    ProgramState& state = context_.state;
    if (!state.StudentFile.isEmpty()) {
        // The farewell needs StudentName, so it comes before the fields are cleared.
        context_.platform.messageBox(QStringLiteral("Goodbye ") + state.StudentName + QStringLiteral("!"), MessageButtons::Ok,
                                     ProgramName, this);
        logLabel_->hide();
        state.StudentName.clear();
        state.StudentFirstName.clear();
        state.StudentLastName.clear();
        state.StudentFile.clear();
        signIn_->setText(SignInText);
        return;
    }
    // The chooser reads the mode while it is being constructed, so it must be set before the
    // chooser is opened.
    state.ClassChooserMode = SignInMode;
    context_.navigator.showClassChooser(this, [this] { ShowSignedInStudent(); });
}

void Title::showAbout()
{
    context_.navigator.showAbout(this);
}
