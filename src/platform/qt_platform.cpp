#include "platform/qt_platform.h"

#include <QApplication>
#include <QDate>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>


MessageAnswer QtPlatform::messageBox(const QString& text, MessageButtons buttons, const QString& caption, QWidget* parent)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text,
                    buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    const int answer = box.exec();
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::optional<QString> QtPlatform::inputBox(const QString& prompt, const QString& caption, const QString& initialText,
                                            QWidget* parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initialText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPlatform::passwordBox(const QString& prompt, const QString& caption, QWidget* parent)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtPlatform::beep() { QApplication::beep(); }

QString QtPlatform::shortDateText() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

twips::Size QtPlatform::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twips::fromPixels(screen->size()) : twips::Size{};
}

int QtPlatform::colourBitsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void QtPlatform::quitProgram()
{
    // Leaves every event loop at once; no screen's closing steps run and nothing is saved.
    QCoreApplication::exit(0);
}
