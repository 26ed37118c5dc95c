/*
 * A push button that speaks text fetched through a callback at the moment of the click, and falls
 * silent when it is hidden, destroyed or told that the sentence has gone. The flag spoke_ ties the
 * two halves together: read() sets it and stopReading() clears it. A free function at the end
 * gathers the text from an exercise screen's labels.
 */
#include "lessons/read_to_me_button.h"

#include "lessons/answer_button.h"
#include "lessons/read_aloud.h"
#include "lessons/token_label.h"
#include "platform/pictures.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"

#include <QIcon>

ReadToMeButton::ReadToMeButton(AppContext& context, std::function<QString()> whatToRead, QWidget* parent)
    : QPushButton(parent), context_(context), whatToRead_(std::move(whatToRead))
{
    setObjectName(QStringLiteral("ReadToMeButton"));
    // The mnemonic makes Alt+R the key; a screen reader names the button without the ampersand.
    setText(QStringLiteral("&") + ReadToMeText);
    setFont(timesFont(12));
    setIcon(QIcon(pictures::load(context_.folder.path(QStringLiteral("\\graphics\\speaker.png")))));
    setIconSize(QSize(24, 24));
    setAccessibleDescription(QStringLiteral("Reads the directions, the sentence and the answers aloud"));
    setCursor(Qt::PointingHandCursor);
    clickOnEnter(this);
    connect(this, &QPushButton::clicked, this, &ReadToMeButton::read);
    hide();
}

ReadToMeButton::~ReadToMeButton()
{
    // Needed besides hideEvent(): once this destructor has finished, a hide during the base
    // class's destruction no longer reaches the override here.
    stopReading();
}

void ReadToMeButton::sentenceShown(bool shown)
{
    if (!shown)
        stopReading();
    setVisible(shown && context_.speech.hasVoice() && context_.state.SoundEnabled);
}

void ReadToMeButton::hideEvent(QHideEvent* event)
{
    stopReading();
    QPushButton::hideEvent(event);
}

void ReadToMeButton::stopReading()
{
    // Speech comes from the shared context, so stop() is sent only for what this button began; a
    // second call does nothing.
    if (!spoke_)
        return;
    spoke_ = false;
    context_.speech.stop();
}

void ReadToMeButton::read()
{
    if (!isVisible())
        return;
    spoke_ = true;
    context_.speech.say(whatToRead_());
}

QString readAloudOfScreen(const QString& directions, const std::array<TokenLabel*, 24>& tokens,
                          const std::array<QPushButton*, 4>& answers)
{
    QStringList captions;
    for (const TokenLabel* token : tokens) {
        // isHidden() looks at the label's own flag, so a label counts even while its window is not
        // on the screen yet.
        if (!token->isHidden() && !token->text().isEmpty())
            captions << token->text();
    }
    return readAloudText(directions, captions, choicesOnScreen(answers));
}
