#pragma once
// The screens' one way to the outside world: message and input boxes, the beep, the date, the
// display, ending the program. The Qt implementation shows the real thing; the scripted one used by
// the tests answers from a script and records what was asked, so no modal window ever blocks a test.
#include "platform/twips.h"

#include <QString>
#include <optional>

class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

inline const QString ProgramName = QStringLiteral("Syntavo");

class Platform {
public:
    virtual ~Platform() = default;

    // A message box without an icon; the caption defaults to the program's name.
    virtual MessageAnswer messageBox(const QString& text, MessageButtons buttons = MessageButtons::Ok,
                                     const QString& caption = ProgramName, QWidget* parent = nullptr) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& caption = ProgramName,
                                            const QString& initialText = {}, QWidget* parent = nullptr) = 0;
    // An input box that masks what is typed, for passwords; nothing when the user cancels.
    virtual std::optional<QString> passwordBox(const QString& prompt, const QString& caption = ProgramName,
                                               QWidget* parent = nullptr) = 0;
    virtual void beep() = 0;
    // Today's date as the system's short date text.
    virtual QString shortDateText() = 0;
    // The whole screen in twips (logical pixels times 15).
    virtual twips::Size screenSize() = 0;
    // Bits per pixel of the display (colour planes times bits per plane).
    virtual int colourBitsPerPixel() = 0;
    // Ends the program at once, without the closing steps of any open screen.
    virtual void quitProgram() = 0;
};
