#pragma once
#include "platform/platform.h"

#include <QString>

#include <functional>

// The real dialogs, printers, beep, date and display through Qt Widgets and Qt Print Support.
// The file dialogs start in the user's documents folder, then, for the rest of the run, in the
// folder last chosen; a print to a file offers the last file printed to.
class QtPlatform : public Platform {
public:
    MessageAnswer messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                    QWidget* parent) override;
    std::optional<QString> passwordBox(const QString& prompt, const QString& caption, QWidget* parent) override;
    std::optional<QString> openFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<QString> saveFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<PrinterChoice> printerDialog(const QString& title, bool offerSelection, QWidget* parent) override;
    bool printSucceeded(PrinterChoice& printer) override;
    bool openWithDefaultApplication(const QString& path) override;
    void beep() override;
    std::optional<QString> chooseFromList(const QString& prompt, const QString& caption, const QStringList& items,
                                          QWidget* parent) override;
    QString shortDateText() override;
    QDateTime currentDateTime() override;
    twips::Size screenSize() override;
    int colourBitsPerPixel() override;
    void quitProgram() override;

    // The folder the next file dialog starts in.
    const QString& dialogFolder() const { return dialogFolder_; }
    // Tests only: run while the printers are looked up (the slow part of the first printer dialog).
    static void setPrinterLookupProbeForTesting(std::function<void()> probe);

private:
    std::optional<QString> runFileDialog(class QFileDialog& dialog);

    QString dialogFolder_;
    QString lastPrintFile_;
};
