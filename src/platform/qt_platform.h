/*
 * Declares the Platform implementation that talks to the real desktop. It has no data members, so
 * its calls do not depend on each other, except that printSucceeded() takes the choice
 * printerDialog() handed out.
 */
#pragma once
#include "platform/platform.h"

// The real dialogs, printers, beep, date and display through Qt Widgets and Qt Print Support.
class QtPlatform : public Platform {
public:
    // The overrides do not repeat the default arguments: they apply in calls through Platform,
    // while a call on a QtPlatform must give every argument.
    MessageAnswer messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                    QWidget* parent) override;
    std::optional<QString> passwordBox(const QString& prompt, const QString& caption, QWidget* parent) override;
    std::optional<QString> openFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<QString> saveFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<PrinterChoice> printerDialog(const QString& title, bool offerSelection, QWidget* parent) override;
    // To be asked after painting has ended, as it reads the state the printer is in at that
    // moment.
    bool printSucceeded(PrinterChoice& printer) override;
    bool openWithDefaultApplication(const QString& path) override;
    void beep() override;
    QString shortDateText() override;
    twips::Size screenSize() override;
    int colourBitsPerPixel() override;
    void quitProgram() override;
};
