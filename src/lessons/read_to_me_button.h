#pragma once
// The "Read to Me" button of the unlock exercise and the review: it reads the directions, the
// sentence and the answers aloud (Alt+R does the same). It is offered only where a voice is there
// and the program's sound is on, and only while a sentence is on the screen; whatever it was
// saying stops when the screen moves on or closes.
#include "shell/app_context.h"

#include <QPushButton>
#include <array>
#include <functional>

class TokenLabel;

class ReadToMeButton : public QPushButton {
    Q_OBJECT
public:
    // `whatToRead` gives the text as the screen shows it at the moment of the click.
    ReadToMeButton(AppContext& context, std::function<QString()> whatToRead, QWidget* parent);
    ~ReadToMeButton() override;

    // Shows the button while a sentence is on the screen (when speech is offered at all), and
    // silences what it said when the sentence goes.
    void sentenceShown(bool shown);
    // Silences what this button began, at once.
    void stopReading();

protected:
    // The screen closing, or the button going with its sentence.
    void hideEvent(QHideEvent* event) override;

private:
    void read();

    AppContext& context_;
    std::function<QString()> whatToRead_;
    bool spoke_ = false;
};

inline const QString ReadToMeText = QStringLiteral("Read to Me");

// What "Read to Me" reads on an exercise screen: the directions, the sentence as its token labels
// show it now, and the answers shown, left to right.
QString readAloudOfScreen(const QString& directions, const std::array<TokenLabel*, 24>& tokens,
                          const std::array<QPushButton*, 4>& answers);
