/*
 * Runs the review window: it builds its controls once, then refills them from a ReviewExercise for
 * each sentence. The exercise holds the lesson position, the choices and the state of the answer
 * box; a click is passed to it, and what it returns decides looks, beep and flashing. After each
 * accepted click the answer box is redrawn and a finished outcome, if there is one, is recorded as
 * an attempt. Moving between sentences needs the answer buttons reset before showSentence, because
 * showSentence shows buttons but hides none. A failed load leaves loadError_ filled and no
 * sentence shown, which createReview turns into a message and the main menu.
 */
#include "lessons/review.h"

#include "shell/keyboard_play.h"

#include "history/attempt_recording.h"
#include "lessons/answer_button.h"
#include "lessons/read_to_me_button.h"
#include "lessons/token_label.h"
#include "lessons/token_layout.h"
#include "lessons/translation_table.h"
#include "platform/twips.h"
#include "shell/announce.h"
#include "shell/screen_style.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

namespace {

// Lengths and positions here are in twips and pass through placeTwips or twips::toPixels before
// they reach a widget. The two row tops count from the top of the sentence frame, because the
// tokens are its children; the other tops count from the window.
constexpr double ToolbarHeight = 870;
constexpr double DirectionWidth = 6975;
constexpr double DirectionHeight = 780;
constexpr double DirectionTop = 945;
constexpr double FrameLeft = 30;
constexpr double FrameTop = 2070;
constexpr double FrameHeight = 1455;
constexpr double FirstRowTop = 285;
constexpr double SecondRowTop = 675;
constexpr double TokenGap = 10;
constexpr double AnswerWidth = 2850;
constexpr double AnswerHeight = 585;
constexpr double AnswerTop = 3780;
constexpr double SmallLabelWidth = 3420;
constexpr double SmallLabelHeight = 345;
constexpr double AnswerBoxWidth = 3705;
constexpr double AnswerBoxHeight = 645;
constexpr double MoveWidth = 2955;
constexpr double MoveHeight = 645;
constexpr double ReadToMeGap = 180;
constexpr double ReadToMeWidth = 2200;
constexpr double ReadToMeHeight = 510;

const QColor Brown(128, 64, 0);
const TokenLabel::Style ReviewTokenStyle{16, QColor(255, 192, 192)};

QLabel* boxedLabel(QWidget* parent, const QString& name, qreal points, const QColor& back, const QColor& text)
{
    QLabel* label = makeLabel(parent, name, QString(), timesFont(points));
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    setBackgroundColour(label, back);
    setTextColour(label, text);
    return label;
}

// Leaves `error` untouched when the lesson can be reviewed, so a caller's empty string stays empty
// and serves as the sign of success. A lesson is returned in every case, also beside an error,
// because the exercise has to be constructed from something.
Lesson loadLesson(const AppContext& context, QString& error)
{
    const ProgramState& state = context.state;
    LessonLoad load = LoadLesson(context.folder, state.TopicName, state.LessonName);
    if (!load.ok())
        error = load.error;
    else if (load.lesson.size() == 0)
        error = QStringLiteral("The lesson \"%1\" of \"%2\" has no sentences to review.")
                    .arg(state.LessonName, state.TopicName);
    // The lesson is a member of `load`, not a local of its own, so a plain return would copy it;
    // the move avoids that.
    return std::move(load.lesson);
}

} // namespace

// loadLesson writes to loadError_ while exercise_ is being initialised. That works because the
// class declares loadError_ before exercise_, so the string already exists; with the two
// declarations swapped, the write would hit an unconstructed string and its own initialisation
// would then follow.
Review::Review(AppContext& context)
    : context_(context), exercise_(context.state, loadLesson(context, loadError_),
                                   {TranslationTable::of(context.folder), RandomSource::program()})
{
    setUp();
}

// Nothing is loaded here, so loadError_ stays empty and setUp goes on to the first sentence.
Review::Review(AppContext& context, Lesson lesson)
    : context_(context), exercise_(context.state, std::move(lesson),
                                   {TranslationTable::of(context.folder), RandomSource::program()})
{
    setUp();
}

// The controls are built even when the load failed, so the object is complete and can be deleted
// normally; just the steps that need a sentence are skipped.
void Review::setUp()
{
    setUpMainWindow(this, QStringLiteral("Review"), QStringLiteral("Grammar Review"), Brown);
    const twips::Size screen = context_.platform.screenSize();
    resize(twips::size(screen.width, screen.height));
    // Kept in twips, because showSentence needs the width again to spread fewer than four answer
    // buttons.
    windowWidth_ = screen.width;
    buildControls(screen.width, screen.height);
    takeOnlyFreshKeys(this);
    if (!loadError_.isEmpty())
        return;
    showSentence();
    leftLabel_->setText(exercise_.sentenceCountText());
}

// `W` and `H` are the screen size in twips. The background is made first, since Qt stacks later
// children of a window above earlier ones.
void Review::buildControls(double W, double H)
{
    const ProgramFolder& folder = context_.folder;
    QLabel* background =
        stretchedPicture(this, QStringLiteral("Image1"), folder.path(QStringLiteral("\\graphics\\stvbackground.jpg")));
    // The picture overlaps its borders so that no bare strip shows: it starts at 840, 30 twips
    // under the toolbar's lower edge of 870, and ends at 840 + H - 800, which is 40 below the
    // window.
    placeTwips(background, 0, 840, W + 200, H - 800);

    QToolBar* toolbar = makeToolbar(this, ToolbarHeight);
    toolbar->setGeometry(0, 0, twips::toPixels(W), twips::toPixels(ToolbarHeight));
    QAction* home = addToolbarButton(toolbar, folder, QStringLiteral("Back to Main Screen"), QStringLiteral("Go Back"),
                                     QStringLiteral("tb_back.png"));
    QAction* glossary =
        addToolbarButton(toolbar, folder, GlossaryText, QStringLiteral("View List of Glossary Lesson Topics"),
                         QStringLiteral("tb_glossary.png"));
    QAction* quit =
        addToolbarButton(toolbar, folder, QuitText, QStringLiteral("Exit Program"), QStringLiteral("tb_quit.png"));
    connect(home, &QAction::triggered, this, &Review::backToMainMenu);
    connect(glossary, &QAction::triggered, this, [this] { context_.navigator.showGlossary(); });
    connect(quit, &QAction::triggered, this, [this] {
        readToMe_->stopReading();
        context_.platform.quitProgram();
    });

    directionLabel_ =
        boxedLabel(this, QStringLiteral("DirectionLabel"), 15.75, QColor(0, 0, 255), QColor(255, 255, 128));
    directionLabel_->setWordWrap(true);
    placeTwips(directionLabel_, (W - DirectionWidth) / 2, DirectionTop, DirectionWidth, DirectionHeight);
    // The lambda reads the label, tokens and answers when it is called, not now, so it may be set
    // up before the two arrays are filled.
    readToMe_ = new ReadToMeButton(
        context_, [this] { return readAloudOfScreen(directionLabel_->text(), tokens_, answers_); }, this);
    // Right of the directions and centred on their height: with W = 15360 the left edge is (15360
    // + 6975) / 2 + 180 = 11347.5, and the top is 945 + (780 - 510) / 2 = 1080.
    placeTwips(readToMe_, (W + DirectionWidth) / 2 + ReadToMeGap, DirectionTop + (DirectionHeight - ReadToMeHeight) / 2,
               ReadToMeWidth, ReadToMeHeight);

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    setBackgroundColour(frame_, QColor(255, 255, 192));
    placeTwips(frame_, FrameLeft, FrameTop, W - 2 * FrameLeft, FrameHeight);
    for (int i = 0; i < 24; ++i) {
        auto* token = new TokenLabel(i, frame_, ReviewTokenStyle);
        token->setCursor(Qt::PointingHandCursor);
        connect(token, &TokenLabel::clicked, this, &Review::clickToken);
        connect(token, &TokenLabel::hovered, this, &Review::hoverToken);
        tokens_[static_cast<std::size_t>(i)] = token;
    }

    // The home places of the four buttons. showSentence may move the buttons away from them, and
    // resetAnswerButtons brings them back.
    savedButtonLefts_ = fourChoiceLefts(W, AnswerWidth);
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        QPushButton* answer = makeButton(this, QStringLiteral("AnswerButton_%1").arg(i), QString(), timesFont(14.25));
        placeTwips(answer, savedButtonLefts_[slot], AnswerTop, AnswerWidth, AnswerHeight);
        answer->hide();
        connect(answer, &QPushButton::clicked, this, [this, i] { chooseAnswer(i); });
        answers_[slot] = answer;
    }

    remainingLabel_ = boxedLabel(this, QStringLiteral("Label1"), 12, QColor(255, 128, 128), Qt::black);
    // Takes the middle of the answer buttons' row, so it stays hidden until showSentence asks the
    // exercise whether it is wanted.
    placeTwips(remainingLabel_, (W - SmallLabelWidth) / 2, AnswerTop, SmallLabelWidth, SmallLabelHeight);
    remainingLabel_->hide();

    answerBox_ = boxedLabel(this, QStringLiteral("AnswerBox"), 21.75, AnswerBox::Plain, QColor(0, 0, 192));
    placeTwips(answerBox_, (W - AnswerBoxWidth) / 2, 0.65 * H, AnswerBoxWidth, AnswerBoxHeight);

    // With W = 15360, backLeft is (15360 - 10342.5) / 2 = 2508.75 and the right button mirrors it
    // at 9896.25, which leaves one and a half button widths between them. The row ends 1.2 button
    // heights above the bottom.
    const double moveTop = H - 2.2 * MoveHeight;
    const double backLeft = (W - 3.5 * MoveWidth) / 2;
    QPushButton* back = makeButton(this, QStringLiteral("Command4"), QStringLiteral("<-Back"), timesFont(21.75));
    placeTwips(back, backLeft, moveTop, MoveWidth, MoveHeight);
    connect(back, &QPushButton::clicked, this, &Review::back);
    QPushButton* next = makeButton(this, QStringLiteral("Command3"), QStringLiteral("Next->"), timesFont(21.75));
    placeTwips(next, W - backLeft - MoveWidth, moveTop, MoveWidth, MoveHeight);
    connect(next, &QPushButton::clicked, this, &Review::next);

    leftLabel_ = boxedLabel(this, QStringLiteral("LeftLabel"), 12, QColor(128, 255, 128), QColor(255, 0, 0));
    placeTwips(leftLabel_, (W - SmallLabelWidth) / 2, moveTop - 2 * SmallLabelHeight, SmallLabelWidth,
               SmallLabelHeight);

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("Timer1"));
    connect(flashTimer_, &QTimer::timeout, this, &Review::flashTick);
}

// Draws the exercise's current sentence from scratch. Tokens are cleared first, as the new
// sentence may have fewer captions than the last; the exercise must give no more captions than
// there are labels. Answer buttons of an earlier sentence must already be hidden by
// resetAnswerButtons.
void Review::showSentence()
{
    restartFreshKeys(this);
    clearTokens();
    const QStringList& captions = exercise_.tokens();
    const Qt::CursorShape pointer = exercise_.isWordFinding() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        TokenLabel* token = tokens_[static_cast<std::size_t>(i)];
        token->setCaption(captions.at(i));
        // Tab skips the tokens that take no click, so the keyboard goes straight to what can be answered.
        token->setFocusPolicy(exercise_.tokenReacts(i) ? Qt::StrongFocus : Qt::NoFocus);
        token->show();
    }
    for (TokenLabel* token : tokens_)
        token->setCursor(pointer);
    // Has to follow the captions, because the layout is worked out from the texts and widths of
    // the labels.
    layOutTokens();

    if (exercise_.isChoice()) {
        const QStringList& choices = exercise_.choices().choices;
        const ChoiceLefts lefts = arrangeChoices(choices.size(), windowWidth_, AnswerWidth, savedButtonLefts_);
        for (qsizetype c = 0; c < choices.size(); ++c) {
            QPushButton* answer = answers_[static_cast<std::size_t>(c)];
            // Just the left edge depends on the number of choices; the row stays where
            // buildControls put it.
            answer->move(twips::toPixels(lefts[static_cast<std::size_t>(c)]), answer->y());
            answer->show();
        }
        showAnswerChoices(answers_, choices);
        // A negative index means that this sentence names no word to ask about.
        const qsizetype asked = exercise_.highlightedLabel();
        if (asked >= 0)
            tokens_[static_cast<std::size_t>(asked)]->setLook(TokenLabel::Look::Asked);
    }

    remainingLabel_->setVisible(exercise_.remainingShown());
    remainingLabel_->setText(exercise_.remainingShown() ? exercise_.remainingText() : QString());
    directionLabel_->setText(context_.state.DirectionsText);
    showAnswerBox();
    readToMe_->sentenceShown(true);
}

// Passes one width for each label, with 0 for an empty one, so that the places returned line up
// with tokens_ index by index. Punctuation sentences go in a single row, others in up to two.
void Review::layOutTokens()
{
    QList<double> widths;
    for (const TokenLabel* token : tokens_)
        widths.append(token->text().isEmpty() ? 0.0 : twips::fromPixels(token->width()));
    const double frameWidth = twips::fromPixels(frame_->width());
    const QList<QPointF> places = context_.state.PunctuationMode
                                      ? layoutTokensInOneRow(widths, frameWidth, FirstRowTop)
                                      : layoutTokensInTwoRows(widths, frameWidth, FirstRowTop, SecondRowTop, TokenGap);
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const QPointF& place = places[static_cast<qsizetype>(i)];
        tokens_[i]->move(twips::toPixels(place.x()), twips::toPixels(place.y()));
    }
}

void Review::clearTokens()
{
    for (TokenLabel* token : tokens_)
        token->clear();
}

// Run between two sentences: a sentence with fewer choices, or with none, would otherwise keep
// buttons of the one before.
void Review::resetAnswerButtons()
{
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        answers_[i]->hide();
        answers_[i]->move(twips::toPixels(savedButtonLefts_[i]), answers_[i]->y());
    }
}

void Review::showAnswerBox()
{
    const AnswerBox& box = exercise_.answerBox();
    answerBox_->setText(box.text());
    setBackgroundColour(answerBox_, box.colour());
}

void Review::answerShown()
{
    showAnswerBox();
    announce(answerBox_, exercise_.answerBox().text());
}

// An ignored click returns before anything is touched, so it changes no colour and records
// nothing. Any other result colours the token, reacts to the result, then updates the answer box
// and records.
void Review::clickToken(int index)
{
    const ReviewExercise::TokenClick click = exercise_.clickToken(index);
    if (click.result == ReviewExercise::TokenClick::Result::Ignored)
        return;
    TokenLabel* token = tokens_[static_cast<std::size_t>(index)];
    if (click.clearColoursFirst) {
        for (TokenLabel* each : tokens_)
            each->setLook(TokenLabel::Look::Plain);
    }
    token->setLook(TokenLabel::Look::Clicked);

    switch (click.result) {
    case ReviewExercise::TokenClick::Result::Right:
        // A slot that was answered rightly now shows its mark, in the size the exercise gives. No
        // new layout follows, so the neighbouring tokens keep their places.
        if (!click.slotMark.isEmpty()) {
            QFont font = token->font();
            font.setPointSizeF(click.slotMarkPoints);
            token->setFont(font);
            token->setCaption(click.slotMark);
        }
        announce(remainingLabel_, exercise_.remainingText());
        context_.platform.beep();
        break;
    case ReviewExercise::TokenClick::Result::Wrong:
        // This also takes back the clicked look given to the token just above, so a wrong click
        // leaves no token coloured.
        for (TokenLabel* each : tokens_)
            each->setLook(TokenLabel::Look::Plain);
        startFlash();
        break;
    // A named token keeps its clicked look, without beep or flash. Ignored has already returned
    // and is listed to cover the remaining value.
    case ReviewExercise::TokenClick::Result::Named:
    case ReviewExercise::TokenClick::Result::Ignored:
        break;
    }
    answerShown();
    recordOutcome();
}

void Review::hoverToken(int index)
{
    if (!exercise_.isWordFinding())
        return;
    movePointerLook(tokens_, index, exercise_.tokenReacts(index));
}

void Review::chooseAnswer(int button)
{
    if (!exercise_.isChoice())
        return;
    // False means a wrong choice, which sets the answer box flashing; the box is shown and the
    // outcome recorded either way.
    if (!exercise_.chooseAnswer(button))
        startFlash();
    answerShown();
    recordOutcome();
}

void Review::recordOutcome()
{
    const std::optional<ItemOutcome> outcome = exercise_.takeOutcome();
    if (!outcome)
        return;
    ProgramState& state = context_.state;
    QString why;
    const Attempt attempt = currentAttempt(state, state.LessonName, state.SentenceNumber, AttemptMode::Review, *outcome,
                                           context_.platform.currentDateTime());
    // The recording stands left of && on purpose of order: it runs for each outcome, even after a
    // failure was shown, and the flag holds back just the message. With the operands swapped, one
    // failure would end all recording for this window.
    if (RecordSignedInAttempt(state, attempt, &why) != RecordUpdate::Saved && !attemptFailureShown_) {
        attemptFailureShown_ = true;  // once a review: the review goes on either way
        context_.platform.messageBox(attemptNotSavedText(why), MessageButtons::Ok, ProgramName, this);
    }
}

void Review::startFlash()
{
    // Starting a QTimer that is running restarts it, so a second wrong answer during a flash
    // begins a full interval anew.
    flashTimer_->start(AnswerBox::FlashIntervalMs);
}

// The answer box counts its own flashes; the timer just drives it. Drawing comes before the stop,
// so the colour of the last tick is the one that remains.
void Review::flashTick()
{
    exercise_.answerBox().tick();
    showAnswerBox();
    if (!exercise_.answerBox().flashing())
        flashTimer_->stop();
}

void Review::next()
{
    readToMe_->stopReading();
    // Checked before any control is reset: if the student answers No at the end, the last sentence
    // stays on the screen as it was.
    if (exercise_.next() == ReviewExercise::Move::PastTheEnd) {
        context_.platform.beep();
        const MessageAnswer answer = context_.platform.messageBox(
            QStringLiteral("You have completed this review topic. Would you like to return to the main screen now?"),
            MessageButtons::YesNo, QStringLiteral("Review complete."), this);
        if (answer == MessageAnswer::Yes)
            backToMainMenu();
        return;
    }
    resetAnswerButtons();
    leftLabel_->setText(exercise_.sentenceCountText());
    showSentence();
}

void Review::back()
{
    readToMe_->stopReading();
    resetAnswerButtons();
    // A beeped move does not return early; the sentence the exercise now holds is drawn afresh,
    // with its token colours cleared.
    if (exercise_.back() == ReviewExercise::Move::Beeped)
        context_.platform.beep();
    leftLabel_->setText(exercise_.sentenceCountText());
    showSentence();
}

void Review::backToMainMenu()
{
    // Flashing and speech end before the navigator takes over this window.
    flashTimer_->stop();
    readToMe_->stopReading();
    context_.navigator.showMainMenu(this);
}

Review* createReview(AppContext& context, QWidget* parent)
{
    // Made without a parent, so a successful result belongs to the caller, while a review that
    // failed to load has to be deleted here.
    auto* review = new Review(context);
    if (review->loadError().isEmpty())
        return review;
    context.platform.messageBox(review->loadError(), MessageButtons::Ok, ProgramName, parent);
    delete review;
    context.navigator.showMainMenu(parent);
    return nullptr;
}
