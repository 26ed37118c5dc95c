#pragma once
#include "platform/platform.h"

// The real dialogs, beep, date and display through Qt Widgets.
class QtPlatform : public Platform {
public:
    MessageAnswer messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                    QWidget* parent) override;
    std::optional<QString> passwordBox(const QString& prompt, const QString& caption, QWidget* parent) override;
    void beep() override;
    QString shortDateText() override;
    twips::Size screenSize() override;
    int colourBitsPerPixel() override;
    void quitProgram() override;
};
