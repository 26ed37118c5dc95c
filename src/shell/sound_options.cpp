/*
 * Shows the default sound setting as two radio buttons and writes the chosen one back to the
 * settings file. The constructor builds the controls first, because load then ticks one of them,
 * and load keeps the lines it read in lines_ for save to use. Clicks on the labels reach the radio
 * buttons through eventFilter. Saving changes the file but not the running program's SoundEnabled.
 */
#include "shell/sound_options.h"

#include "platform/twips.h"
#include "shell/close_on_deactivation.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"
#include "shell/settings_file.h"
#include "shell/sound_choice.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// In twips, as are all positions passed to placeTwips below.
constexpr double FormWidth = 7770;
constexpr double FormHeight = 3255;
const QColor Lilac(128, 128, 255);
const QColor White(255, 255, 255);

} // namespace

// Qt::Dialog makes this a window of its own although it has a parent. The context is kept by
// reference and must outlive the dialog.
SoundOptions::SoundOptions(AppContext& context, QWidget* opener)
    : QWidget(opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("SoundOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Sound Options"));
    setFixedSize(twips::size(FormWidth, FormHeight));
    setBackgroundColour(this, Lilac);
    buildControls();
    closer_ = new CloseOnDeactivation(this);
    load();
}

void SoundOptions::buildControls()
{
    auto* frame = new QGroupBox(QStringLiteral("Choose the default sound setting"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    QFont frameFont = timesFont(14.25);
    frameFont.setUnderline(true);
    frame->setFont(frameFont);
    setBackgroundColour(frame, Lilac);
    setTextColour(frame, White);
    placeTwips(frame, 240, 120, 7290, 1935);

    // The option buttons' own captions stay empty: the labels beside them name them and take clicks.
    soundOn_ = new QRadioButton(frame);
    soundOn_->setObjectName(QStringLiteral("SoundOn"));
    // Positions count from the parent's corner. The frame stands at 240, 120, so this button is at
    // 480, 720 in the window.
    placeTwips(soundOn_, 240, 600, 300, 300);
    soundOff_ = new QRadioButton(frame);
    soundOff_->setObjectName(QStringLiteral("SoundOff"));
    placeTwips(soundOff_, 240, 1200, 300, 300);
    // Buttons with the same parent exclude each other, so ticking one clears the other. "On" is
    // preset here, and load only has to act when the setting is off.
    soundOn_->setChecked(true);
    // The dots stand on white with a black mark: in the window's lilac the chosen one was hard to see.
    for (QRadioButton* option : {soundOn_, soundOff_}) {
        QPalette dot = option->palette();
        dot.setColor(QPalette::Base, Qt::white);
        dot.setColor(QPalette::Text, Qt::black);
        dot.setColor(QPalette::WindowText, Qt::black);
        option->setPalette(dot);
    }

    QFont labelFont = timesFont(11.25);
    // Setting the underline explicitly matters even though the font has none: Qt lets a child
    // inherit from its parent's font whatever attributes were not set.
    labelFont.setUnderline(false);  // not the frame's underline
    onLabel_ = makeLabel(frame, QStringLiteral("Label1"),
                         QStringLiteral("Sound is  ON  by default. (Best for stand-alone computers)"), labelFont);
    offLabel_ = makeLabel(frame, QStringLiteral("Label2"),
                          QStringLiteral("Sound is  OFF  by default. (Best for running over networks)"), labelFont);
    for (QLabel* label : {onLabel_, offLabel_}) {
        label->setCursor(Qt::PointingHandCursor);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // Without a colour of their own the labels would inherit the frame's white.
        setTextColour(label, Qt::black);
        // A QLabel has no clicked signal, so the dialog watches the labels' mouse events itself.
        label->installEventFilter(this);
    }
    // A screen reader names each option by its own label, not by the frame round both.
    soundOn_->setAccessibleName(onLabel_->text());
    soundOff_->setAccessibleName(offLabel_->text());
    placeTwips(onLabel_, 660, 570, 6480, 360);
    placeTwips(offLabel_, 660, 1170, 6480, 360);

    auto* saveButton = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Save"), timesFont(15.75));
    placeTwips(saveButton, 1245, 2385, 2265, 525);
    connect(saveButton, &QPushButton::clicked, this, &SoundOptions::save);
    auto* cancel = makeButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), timesFont(15.75));
    placeTwips(cancel, 4260, 2385, 2265, 525);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    clickOnEscape(cancel);
}

void SoundOptions::load()
{
    const twips::Size screen = context_.platform.screenSize();
    // Centred in twips and converted last: on a screen 15360 twips wide the left edge is 7680 -
    // 3885 = 3795.
    move(twips::toPixels(screen.width / 2 - FormWidth / 2), twips::toPixels(screen.height / 2 - FormHeight / 2));
    // Stays empty when the file cannot be read. The dialog then opens on "on", and save refuses to
    // write.
    lines_ = ReadSettingsLines(context_.folder);
    if (soundChoiceOf(lines_.value_or(QStringList())) == SoundChoice::Off)
        soundOff_->setChecked(true);
}

bool SoundOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == onLabel_)
            soundOn_->setChecked(true);
        else if (watched == offLabel_)
            soundOff_->setChecked(true);
    }
    // The base class lets the event through, so the label still receives its own click.
    return QWidget::eventFilter(watched, event);
}

void SoundOptions::save()
{
    // Lives until save returns and so spans the message boxes, which take the activation away from
    // this dialog.
    const CloseOnDeactivation::Hold hold(*closer_);
    // Without the lines as they were, writing would put an empty teacher password in the new file.
    if (!lines_) {
        context_.platform.messageBox(SettingsUnreadableText, MessageButtons::Ok, ProgramName, this);
        return;
    }
    const QString setting = settingTextOf(soundOn_->isChecked() ? SoundChoice::On : SoundChoice::Off);
    // Index 2 is the third line. The lines in lines_ may be out of date by now, but they are used
    // only if the file can no longer be read; otherwise the other lines come from the file as it
    // stands.
    const atomicfile::WriteResult written = ReplaceSettingsLine(context_.folder, *lines_, 2, setting);
    // The dialog stays open after a failure with the choice still ticked, so the user can press
    // Save again.
    if (!written.ok) {
        context_.platform.messageBox(written.error, MessageButtons::Ok, ProgramName, this);
        return;
    }
    // WA_DeleteOnClose deletes the dialog later, from the event loop, so closer_ still exists when
    // `hold` is released at the end of this function.
    close();
}

// Returns at once, without waiting for an answer. The dialog frees itself on closing, so the
// caller must not delete the pointer or use it after that.
SoundOptions* showSoundOptions(AppContext& context, QWidget* opener)
{
    auto* dialog = new SoundOptions(context, opener);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}
