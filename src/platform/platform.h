#pragma once
// The screens' one way to the outside world: message and input boxes, the file and printer dialogs,
// opening a document with the desktop's application for it, the beep, the date, the display,
// ending the program. The Qt implementation shows the real thing; the scripted one used by
// the tests answers from a script and records what was asked, so no modal window ever blocks a test.
#include "platform/twips.h"

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// YesNoDefaultNo is for questions that delete or overwrite: Enter answers No. SaveDiscardCancel is
// the question before unsaved work would go.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo, SaveDiscardCancel };
enum class MessageAnswer { Ok, Yes, No, Save, Discard, Cancel };

inline const QString ProgramName = QStringLiteral("Syntavo");

// A printer chosen in a printer dialog, set up as the user left it (on Linux possibly a PDF file).
struct PrinterChoice {
    std::unique_ptr<QPagedPaintDevice> device;
    bool selectionOnly = false;  // the user chose to print the selection
    QString target;              // the printer's name or the output file, for messages
};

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
    // The open and save dialogs, with a file filter in Qt's form ("Worksheets (*.rtf)"). The save
    // dialog adds no extension and never asks about an existing file. Nothing when cancelled.
    virtual std::optional<QString> openFileDialog(const QString& title, const QString& filter, QWidget* parent) = 0;
    virtual std::optional<QString> saveFileDialog(const QString& title, const QString& filter, QWidget* parent) = 0;
    // The printer dialog, one copy, no page range; the selection choice only when offered.
    // Nothing when cancelled.
    virtual std::optional<PrinterChoice> printerDialog(const QString& title, bool offerSelection, QWidget* parent) = 0;
    // After printing on a chosen printer: false when the printer or its output file failed.
    virtual bool printSucceeded(PrinterChoice& printer) = 0;
    // Opens the file with the desktop's default application for its type; false when none did.
    virtual bool openWithDefaultApplication(const QString& path) = 0;
    virtual void beep() = 0;
    // One of `items` chosen from a list; nothing when the user cancels.
    virtual std::optional<QString> chooseFromList(const QString& prompt, const QString& caption, const QStringList& items,
                                                  QWidget* parent = nullptr) = 0;
    // Today's date as the system's short date text.
    virtual QString shortDateText() = 0;
    // The local date and time now, to the second.
    virtual QDateTime currentDateTime() = 0;
    // The whole screen in twips (logical pixels times 15).
    virtual twips::Size screenSize() = 0;
    // Bits per pixel of the display (colour planes times bits per plane).
    virtual int colourBitsPerPixel() = 0;
    // Ends the program at once, without the closing steps of any open screen.
    virtual void quitProgram() = 0;
};
