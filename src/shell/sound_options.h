#pragma once
// The sound options dialog over the teacher menu: the default sound setting on line 3 of the
// settings file. It changes only the file; the main menu follows it at its next creation.
#include "shell/app_context.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class CloseOnDeactivation;
class QLabel;
class QPushButton;
class QRadioButton;

class SoundOptions : public QWidget {
    Q_OBJECT
public:
    SoundOptions(AppContext& context, QWidget* opener);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void load();
    void save();

    AppContext& context_;
    std::optional<QStringList> lines_; // the settings lines read at load; nothing when unreadable
    QRadioButton* soundOn_ = nullptr;
    QRadioButton* soundOff_ = nullptr;
    QLabel* onLabel_ = nullptr;
    QLabel* offLabel_ = nullptr;
    CloseOnDeactivation* closer_ = nullptr;
};

SoundOptions* showSoundOptions(AppContext& context, QWidget* opener);

inline const QString SettingsUnreadableText =
    QStringLiteral("The settings file could not be read, so the sound setting was not saved.");
