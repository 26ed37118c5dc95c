#pragma once
// The platform as the tests drive it: dialogs answer from a script and every request is recorded,
// so a screen test runs without a modal window ever blocking it.
#include "platform/platform.h"

#include <QStringList>
#include <deque>
#include <vector>

class ScriptedPlatform : public Platform {
public:
    struct Message {
        QString text;
        MessageButtons buttons;
        QString caption;
    };

    // Every answer scripted here must be used by the time the platform goes: one left over fails the test.
    ~ScriptedPlatform() override;

    // Answers for the next Yes/No boxes, in order; an unscripted question fails the test (and is
    // answered No, the answer that changes nothing).
    std::deque<MessageAnswer> nextAnswers;
    // Answers for the next input boxes; nothing stands for Cancel; an unscripted one cancels.
    std::deque<std::optional<QString>> nextInputs;

    struct FileDialog {
        QString title;
        QString filter;
    };
    struct PrinterDialog {
        QString title;
        bool offerSelection;
    };
    // Answers for the next open and save dialogs, in order; nothing, or an unscripted one, cancels.
    std::deque<std::optional<QString>> nextFileNames;
    // The next printer dialogs print to these PDF files (with the selection choice when the flag is
    // set); nothing, or an unscripted one, cancels.
    struct PrinterAnswer {
        QString pdfPath;
        bool selectionOnly = false;
    };
    std::deque<std::optional<PrinterAnswer>> nextPrinters;
    // Whether the desktop opens a document; every request is recorded.
    bool defaultApplicationOpens = true;

    std::vector<Message> messages;
    std::vector<FileDialog> fileDialogs;
    std::vector<PrinterDialog> printerDialogs;
    QStringList openedDocuments;
    QStringList inputPrompts;
    QStringList passwordPrompts;  // masked input boxes; they take their answers from nextInputs too
    int beeps = 0;
    int quitRequests = 0;

    twips::Size screen{15360, 11520};  // 1024 x 768 pixels
    int bitsPerPixel = 24;
    QString today = QStringLiteral("12/15/2026");
    QDateTime now{QDate(2026, 12, 15), QTime(10, 30)};
    QStringList listPrompts;

    MessageAnswer messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                    QWidget* parent) override;
    std::optional<QString> passwordBox(const QString& prompt, const QString& caption, QWidget* parent) override;
    std::optional<QString> openFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<QString> saveFileDialog(const QString& title, const QString& filter, QWidget* parent) override;
    std::optional<PrinterChoice> printerDialog(const QString& title, bool offerSelection, QWidget* parent) override;
    bool printSucceeded(PrinterChoice& printer) override;
    bool openWithDefaultApplication(const QString& path) override;
    void beep() override { ++beeps; }
    // Answers from nextInputs, which must be one of the items; every prompt is recorded.
    std::optional<QString> chooseFromList(const QString& prompt, const QString& caption, const QStringList& items,
                                          QWidget* parent) override;
    QString shortDateText() override { return today; }
    QDateTime currentDateTime() override { return now; }
    twips::Size screenSize() override { return screen; }
    int colourBitsPerPixel() override { return bitsPerPixel; }
    void quitProgram() override { ++quitRequests; }

private:
    std::optional<QString> nextInput();
    std::optional<QString> nextFileName(const QString& title, const QString& filter);
};
