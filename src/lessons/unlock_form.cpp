/*
 * Runs one unlock-the-chest exercise as a fixed-size dialog: it draws the sentence, passes clicks
 * to exercise_, and shows what exercise_ decides. The constructor builds the controls once, and
 * showSentence fills them, both at the start and after Reset. A click goes through clickToken or
 * chooseAnswer to exercise_, and then to wrongAnswer, which leaves Reset and Skip as the ways on,
 * or to showEnd, which starts the flashing closing button. Closing goes through leave, which
 * reports the outcome to onClose_ and sets leaving_, without which closeEvent and reject refuse.
 */
#include "lessons/unlock_form.h"

#include "shell/keyboard_play.h"

#include "lessons/answer_button.h"
#include "lessons/read_to_me_button.h"
#include "lessons/token_label.h"
#include "lessons/token_layout.h"
#include "lessons/tokens.h"
#include "platform/twips.h"
#include "shell/announce.h"
#include "shell/number_text.h"
#include "shell/screen_style.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {

constexpr double FormWidth = 8940;
constexpr double FormHeight = 6750;
constexpr double FrameLeft = 30;
constexpr double FrameTop = 3990;
constexpr double FrameWidth = 8895;
constexpr double FrameHeight = 945;
constexpr double FirstRowTop = 210;
constexpr double SecondRowTop = 495;
constexpr double AnswerTop = 5220;
constexpr double AnswerWidth = 1580;
constexpr double AnswerHeight = 500;
// The order is by button number, not from left to right: 0 and 1 are the middle pair, 2 is the far
// left and 3 the far right. So two choices stand centred (2825 to 6115, middle 4470, half of
// FormWidth) and four fill the row from 1115 to 7825, without moving a button.
constexpr std::array<double, 4> AnswerLefts = {2825, 4535, 1115, 6245};
constexpr int FlashMilliseconds = 10;

const QColor Red(255, 0, 0);
const QColor FlashColour(0, 192, 192);

QWidget* filledBox(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    setBackgroundColour(box, colour);
    return box;
}

QString graphic(const AppContext& context, const char* name)
{
    return context.folder.path(QStringLiteral("\\graphics\\") + QLatin1String(name));
}

}  // namespace

UnlockForm::UnlockForm(AppContext& context, Navigator::UnlockClosed onClose, QWidget* over)
    : QDialog(over, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      onClose_(std::move(onClose)),
      exercise_(context.state)
{
    setObjectName(QStringLiteral("UnlockForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Unlock the Chest!"));
    setBackgroundColour(this, QColor(255, 128, 255));
    setFixedSize(twips::size(FormWidth, FormHeight));
    const QPointF place = placeOnScreen(context_.platform.screenSize());
    move(twips::toPixels(place.x()), twips::toPixels(place.y()));
    buildControls();
    takeOnlyFreshKeys(this);
    showSentence();
    directions_->setText(context_.state.DirectionsText);
    // This comes after the directions are set, because showEnd writes the result into the same
    // label and would otherwise be overwritten.
    if (!exercise_.canBeAnswered()) {
        exercise_.openEmpty();
        showEnd();
    }
}

// Centres the form by halving the room left over: a screen of 15360 by 11520 twips gives 3210 and
// 2385.
QPointF UnlockForm::placeOnScreen(const twips::Size& screen)
{
    return {(screen.width - FormWidth) / 2, (screen.height - FormHeight) / 2};
}

void UnlockForm::buildControls()
{
    // Made first because Qt draws later siblings on top: this picture covers the whole form and
    // would hide controls made before it.
    QLabel* background = stretchedPicture(this, QStringLiteral("Image2"), graphic(context_, "colorback.jpg"));
    placeTwips(background, 0, 0, FormWidth, FormHeight);
    chestImage_ = stretchedPicture(this, QStringLiteral("Image1"), graphic(context_, "chest.gif"));
    placeTwips(chestImage_, 2843, 225, 3180, 2835);
    lockImage_ = stretchedPicture(this, QStringLiteral("LockImage"), graphic(context_, "locked.gif"));
    placeTwips(lockImage_, 3563, 1215, 660, 945);
    spinImage_ = stretchedPicture(this, QStringLiteral("SpinImage"), QString());
    placeTwips(spinImage_, 2573, 45, 3795, 3210);
    spinImage_->hide();

    directions_ = makeLabel(this, QStringLiteral("DirectionsLabel"), QString(), timesFont(12));
    directions_->setAlignment(Qt::AlignCenter);
    directions_->setWordWrap(true);
    placeTwips(directions_, 1253, 3330, 6435, 630);

    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    setBackgroundColour(frame_, QColor(255, 255, 192));
    placeTwips(frame_, FrameLeft, FrameTop, FrameWidth, FrameHeight);
    // The 24 labels are made once and reused for each showing of the sentence. As children of
    // frame_ they vanish with it, which is how wrongAnswer takes them out of reach.
    for (int i = 0; i < 24; ++i) {
        auto* token = new TokenLabel(i, frame_);
        connect(token, &TokenLabel::clicked, this, &UnlockForm::clickToken);
        connect(token, &TokenLabel::hovered, this, &UnlockForm::hoverToken);
        tokens_[static_cast<std::size_t>(i)] = token;
    }

    wrongLabel_ = makeLabel(this, QStringLiteral("WrongLabel"), WrongChoiceText, timesFont(18));
    wrongLabel_->setAlignment(Qt::AlignCenter);
    wrongLabel_->setWordWrap(true);
    setBackgroundColour(wrongLabel_, QColor(255, 255, 0));
    setTextColour(wrongLabel_, Red);
    placeTwips(wrongLabel_, 2280, 4080, 4380, 825);
    wrongLabel_->hide();

    arrow_ = stretchedPicture(this, QStringLiteral("Arrow"), graphic(context_, "arrow.gif"));
    placeTwips(arrow_, 1530, 4290, 780, 1605);
    arrow_->hide();

    totRem_ = makeLabel(this, QStringLiteral("TotRem"), QString(), timesFont(12));
    totRem_->setAlignment(Qt::AlignCenter);
    totRem_->setFrameShape(QFrame::Box);
    setBackgroundColour(totRem_, QColor(0, 255, 0));
    setTextColour(totRem_, QColor(0, 0, 128));
    placeTwips(totRem_, 2513, 5400, 3915, 375);
    totRem_->hide();

    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        QPushButton* answer = makeButton(this, QStringLiteral("AnswerButton_%1").arg(i), QString(), timesFont(9.75));
        placeTwips(answer, AnswerLefts[slot], AnswerTop, AnswerWidth, AnswerHeight);
        answer->hide();
        connect(answer, &QPushButton::clicked, this, [this, i] { chooseAnswer(i); });
        answers_[slot] = answer;
        // Saved here as well as in arrangeThreeChoices, because chooseAnswer restores these places
        // whatever the number of choices.
        savedButtonLefts_[slot] = answer->x();
    }

    // The box is made before its button so that it lies behind it. It starts 90 twips further left
    // and higher, and so shows as a red border.
    resetFrame_ = filledBox(this, QStringLiteral("Shape2"), Red);
    placeTwips(resetFrame_, 1470, 5985, 1455, 510);
    reset_ = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Reset"), timesFont(12));
    placeTwips(reset_, 1560, 6075, 1275, 345);
    // The exercise must rebuild its sentence before the form draws it, since showSentence here
    // reads tokens and choices from exercise_. A wrong answer stays recorded there, so the chest
    // still ends empty after a Reset.
    connect(reset_, &QPushButton::clicked, this, [this] {
        readToMe_->stopReading();
        context_.platform.beep();
        exercise_.showSentence();
        showSentence();
        arrow_->hide();
        wrongLabel_->hide();
    });

    skipFrame_ = filledBox(this, QStringLiteral("Shape3"), Red);
    placeTwips(skipFrame_, 6015, 5985, 1455, 510);
    skip_ = makeButton(this, QStringLiteral("Command3"), QStringLiteral("Skip"), timesFont(12));
    placeTwips(skip_, 6105, 6075, 1275, 345);
    connect(skip_, &QPushButton::clicked, this, [this] { leave(false); });

    greatFrame_ = filledBox(this, QStringLiteral("Shape1"), FlashColour);
    placeTwips(greatFrame_, 3270, 5895, 2445, 735);
    greatFrame_->hide();
    great_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Great!"), timesFont(18));
    setBackgroundColour(great_, QColor(128, 128, 255));
    placeTwips(great_, 3352, 6000, 2310, 555);
    great_->hide();
    connect(great_, &QPushButton::clicked, this, [this] { leave(true); });

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("Timer1"));
    flashTimer_->setInterval(FlashMilliseconds);
    connect(flashTimer_, &QTimer::timeout, this, &UnlockForm::flash);

    // The text is gathered when the callback runs, not now, so it follows whatever the labels and
    // buttons show at that moment.
    readToMe_ = new ReadToMeButton(
        context_, [this] { return readAloudOfScreen(directions_->text(), tokens_, answers_); }, this);
    placeTwips(readToMe_, 150, 240, 2400, 510);
}

// Fills the existing controls from exercise_ and state. Captions must number at most 24 and
// choices at most 4, the sizes of the arrays they index. Labels are cleared first because a
// shorter sentence would otherwise leave old words behind.
void UnlockForm::showSentence()
{
    for (TokenLabel* token : tokens_)
        token->clear();
    frame_->hide();
    // Brings back the frame that wrongAnswer hid.
    frame_->show();
    const QStringList& captions = exercise_.tokens();
    for (qsizetype i = 0; i < captions.size(); ++i) {
        TokenLabel* token = tokens_[static_cast<std::size_t>(i)];
        token->setCaption(captions.at(i));
        token->setCursor(exercise_.isWordFinding() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Tab skips the tokens that take no click, so the keyboard goes straight to what can be answered.
        token->setFocusPolicy(exercise_.tokenReacts(i) ? Qt::StrongFocus : Qt::NoFocus);
        token->show();
    }
    // Has to follow the captions, because the rows are worked out from the labels' widths.
    layOutTokens();

    if (exercise_.isWordFinding()) {
        totRem_->setText(QStringLiteral("Total Left to Find: ") + NumberText(exercise_.remainingToFind()));
        totRem_->show();
    } else if (exercise_.isChoice()) {
        const QStringList& choices = exercise_.choices().choices;
        // Two or four choices fit the places the buttons were built in; three would stand off
        // centre there.
        if (choices.size() == 3)
            arrangeThreeChoices();
        showAnswerChoices(answers_, choices);
        // Shows as many buttons as there are choices; the others stay hidden from buildControls or
        // chooseAnswer.
        for (qsizetype c = 0; c < choices.size(); ++c)
            answers_[static_cast<std::size_t>(c)]->show();
        const qsizetype asked = exercise_.highlightedLabel();
        if (asked >= 0)
            tokens_[static_cast<std::size_t>(asked)]->setLook(TokenLabel::Look::Asked);
    }
    readToMe_->sentenceShown(true);
}

// Measures all 24 labels in twips, has the rows worked out, and moves the labels in pixels. An
// empty label counts as width 0, yet stays in the list so that places[i] still belongs to
// tokens_[i].
void UnlockForm::layOutTokens()
{
    QList<double> widths;
    for (const TokenLabel* token : tokens_)
        widths.append(token->text().isEmpty() ? 0.0 : twips::fromPixels(token->width()));
    const QList<QPointF> places = context_.state.PunctuationMode
                                      ? layoutTokensInOneRow(widths, FrameWidth, FirstRowTop)
                                      : layoutTokensInTwoRows(widths, FormWidth, FirstRowTop, SecondRowTop);
    for (std::size_t i = 0; i < tokens_.size(); ++i)
        tokens_[i]->move(twips::toPixels(places[static_cast<qsizetype>(i)].x()), twips::toPixels(places[static_cast<qsizetype>(i)].y()));
}

// Remembers where the buttons stand, then spreads the first three evenly; chooseAnswer moves them
// back.
void UnlockForm::arrangeThreeChoices()
{
    for (std::size_t i = 0; i < answers_.size(); ++i)
        savedButtonLefts_[i] = answers_[i]->x();
    // The 1000 is two gaps of 500. The row is 3 * 1580 + 1000 = 5740 wide, so left0 is (8940 -
    // 5740) / 2 = 1600 and the buttons start at 1600, 3680 and 5760, leaving 1600 free on the
    // right too.
    const double left0 = (FormWidth - (3 * AnswerWidth + 1000)) / 2;
    for (int i = 0; i < 3; ++i)
        answers_[static_cast<std::size_t>(i)]->move(twips::toPixels(left0 + i * (AnswerWidth + 500)), answers_[0]->y());
}

// Marks the label, lets exercise_ judge the click, then updates the screen. The guard keeps labels
// that take no click from getting the clicked look, and stops clicks after the end.
void UnlockForm::clickToken(int index)
{
    if (!exercise_.tokenReacts(index) || exercise_.ended())
        return;
    TokenLabel* token = tokens_[static_cast<std::size_t>(index)];
    token->setLook(TokenLabel::Look::Clicked);
    const UnlockExercise::Click click = exercise_.clickToken(index);
    if (click == UnlockExercise::Click::Wrong) {
        wrongAnswer();
    } else if (click == UnlockExercise::Click::Found && IsBlankSlot(token->text())) {
        // A blank slot that was found is filled with the mark asked for. The row is not laid out
        // again, so the other tokens keep their places.
        const QString mark = context_.state.TargetCode;
        QFont font = token->font();
        font.setPointSizeF(mark == QStringLiteral("\"") ? 8 : 14);
        token->setFont(font);
        token->setCaption(mark);
    }
    announce(totRem_, QStringLiteral("Total Left to Find: ") + NumberText(exercise_.remainingToFind()));
    if (exercise_.ended())
        showEnd();
}

void UnlockForm::hoverToken(int index)
{
    if (!exercise_.isWordFinding() || exercise_.ended())
        return;
    movePointerLook(tokens_, index, exercise_.tokenReacts(index));
}

// Hides the buttons and puts them back in their saved places before judging, so that a later Reset
// starts from hidden buttons. A wrong choice returns early: the exercise goes on, and showEnd must
// not run.
void UnlockForm::chooseAnswer(int button)
{
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        answers_[i]->hide();
        answers_[i]->move(savedButtonLefts_[i], answers_[i]->y());
    }
    if (!exercise_.chooseAnswer(button)) {
        wrongAnswer();
        return;
    }
    showEnd();
}

// Takes the sentence away and points to Reset, without ending the exercise. The arrow ends at 5895
// twips, just above the red box around Reset at 5985.
void UnlockForm::wrongAnswer()
{
    readToMe_->sentenceShown(false);
    for (TokenLabel* token : tokens_)
        token->clear();
    frame_->hide();
    arrow_->show();
    wrongLabel_->show();
    announce(wrongLabel_, WrongChoiceText);
    // The arrow reaches to 2310 and the label starts at 2280, so they overlap; the arrow has to be
    // on top.
    arrow_->raise();
}

// Swaps Reset and Skip for the one closing button and shows how the chest ended. It is reached
// from a right answer, from the last token found, and from the constructor when nothing can be
// answered.
void UnlockForm::showEnd()
{
    readToMe_->sentenceShown(false);
    reset_->hide();
    resetFrame_->hide();
    skip_->hide();
    skipFrame_->hide();
    greatFrame_->show();
    great_->show();
    great_->raise();
    flashTimer_->start();

    QFont big = directions_->font();
    big.setPointSizeF(24);
    directions_->setFont(big);
    const bool sound = context_.state.SoundEnabled;
    // One wrong answer is enough for this branch, even when a Reset and a right answer followed
    // it.
    if (exercise_.wrongAnswerGiven()) {
        setPicture(lockImage_, graphic(context_, "unlocked.gif"));
        announce(directions_, QStringLiteral("The chest was empty..."));
        great_->setText(QStringLiteral("Continue"));
        if (sound)
            context_.sound.PlaySoundOnce(context_.folder.path(QStringLiteral("\\sounds\\lock.wav")));
    } else {
        lockImage_->hide();
        setPicture(chestImage_, graphic(context_, "openchest.gif"));
        announce(directions_, QStringLiteral("Treasure recovered!"));
        setPicture(spinImage_, graphic(context_, "burst.gif"));
        spinImage_->show();
        // The harp is left to the first tick of flashTimer_, which comes once control is back in
        // the event loop.
        harpPending_ = true;
    }
}

// Runs on each tick while the end is shown. flashRed_ starts false and the box starts in
// FlashColour, so the first tick turns it red. harpPending_ is cleared at once, so the harp plays
// a single time.
void UnlockForm::flash()
{
    flashRed_ = !flashRed_;
    setBackgroundColour(greatFrame_, flashRed_ ? Red : FlashColour);
    if (harpPending_) {
        harpPending_ = false;
        if (context_.state.SoundEnabled)
            context_.sound.PlaySoundOnce(context_.folder.path(QStringLiteral("\\sounds\\harp.wav")));
    }
}

// The one way out. chestOpened tells which button was pressed, not whether there was treasure:
// "Continue" on an empty chest passes true as well.
void UnlockForm::leave(bool chestOpened)
{
    // Must be set before close(), or closeEvent would refuse it.
    leaving_ = true;
    flashTimer_->stop();
    readToMe_->stopReading();
    // The map is told before close(), because WA_DeleteOnClose has the form deleted once it
    // closes.
    if (onClose_)
        onClose_(chestOpened, exercise_.outcome());
    close();
}

// A close event arrives accepted, so doing nothing lets it through. The base class is not called,
// so closing does not go through reject.
void UnlockForm::closeEvent(QCloseEvent* event)
{
    // Only Skip and "Great!"/"Continue" close the exercise; the close box is refused.
    if (!leaving_)
        event->ignore();
}

// QDialog calls this when Escape is pressed, so until leave has run Escape does nothing.
void UnlockForm::reject()
{
    if (leaving_)
        QDialog::reject();
}
