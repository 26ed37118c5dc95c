/*
 * Draws one word of an exercise sentence and turns mouse and keyboard input into the same two
 * signals, clicked and hovered, each carrying the label's index. It judges nothing itself; its
 * look is set from outside through setLook and movePointerLook. The keyboard frame is tracked
 * apart from the look, so a label can be framed in any colour.
 */
#include "lessons/token_label.h"

#include "lessons/tokens.h"
#include "shell/keyboard_play.h"
#include "shell/screen_style.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

QColor colourOf(TokenLabel::Look look, const TokenLabel::Style& style)
{
    switch (look) {
    case TokenLabel::Look::Pointer:
        return {192, 192, 255};
    case TokenLabel::Look::Clicked:
        return style.clicked;
    case TokenLabel::Look::Asked:
        return {255, 128, 128};
    case TokenLabel::Look::Plain:
        break;
    }
    return {255, 255, 192};
}

TokenLabel::TokenLabel(int index, QWidget* parent, const Style& style) : QLabel(parent), index_(index), style_(style)
{
    setObjectName(QStringLiteral("WordLabel_%1").arg(index));
    // Without tracking, Qt sends move events only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    clear();
}

void TokenLabel::setLook(Look look)
{
    look_ = look;
    setBackgroundColour(this, colourOf(look, style_));
}

void TokenLabel::clear()
{
    hide();
    setText(QString());
    setFont(timesFont(style_.points));
    setLook(Look::Plain);
}

void TokenLabel::setCaption(const QString& caption)
{
    setText(caption);
    // A gap where a mark may be missing has no text: a screen reader calls it a blank.
    setAccessibleName(IsBlankSlot(caption) ? BlankSlotName : caption.trimmed());
    // The caption is measured in the current font, so a font change has to come before the caption
    // is set.
    const QFontMetrics metrics(font());
    const int width = std::max(metrics.horizontalAdvance(caption),
                               IsBlankSlot(caption) ? metrics.horizontalAdvance(QLatin1Char('M')) : 0);
    resize(width + 1, metrics.height() + 2);
}

void TokenLabel::mousePressEvent(QMouseEvent* event)
{
    noteKeyboardInUse(false);
    // Using the mouse takes the keyboard frame away, although the label may keep the focus.
    if (focusFrame_) {
        focusFrame_ = false;
        update();
    }
    if (event->button() == Qt::LeftButton)
        emit clicked(index_);
}

void TokenLabel::mouseMoveEvent(QMouseEvent* /*event*/)
{
    emit hovered(index_);
}

void TokenLabel::enterEvent(QEnterEvent* /*event*/)
{
    emit hovered(index_);
}

void TokenLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    // The reason for the focus decides whether the frame appears; only then does the focus also
    // count as hovering.
    focusFrame_ = showsKeyboardFocus(event->reason());
    if (focusFrame_)
        emit hovered(index_);
    update();
}

void TokenLabel::focusOutEvent(QFocusEvent* event)
{
    QLabel::focusOutEvent(event);
    focusFrame_ = false;
    update();
}

void TokenLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!showsFocusFrame())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // With a one-pixel pen, drawRect reaches one pixel past the width and height, so both are
    // reduced by 1 to keep the right and bottom edges inside the label.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 220, 0), 1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TokenLabel::keyPressEvent(QKeyEvent* event)
{
    noteKeyboardInUse(true);
    // A label focused without a frame gets it at the first key press.
    if (!focusFrame_) {
        focusFrame_ = true;
        update();
    }
    switch (playKeyOf(event->key())) {
    case PlayKey::Click:
        emit clicked(index_);
        return;
    case PlayKey::Next:
        focusNextChild();
        return;
    case PlayKey::Previous:
        focusPreviousChild();
        return;
    case PlayKey::None:
        break;
    }
    QLabel::keyPressEvent(event);
}

// The index must lie within 0 to 23, as it subscripts the array directly; entries themselves may
// be null.
void movePointerLook(const std::array<TokenLabel*, 24>& tokens, int index, bool tokenReacts)
{
    for (TokenLabel* token : tokens) {
        // Only the pointer look is taken back, so clicked and asked words keep their colours.
        if (token && token->look() == TokenLabel::Look::Pointer)
            token->setLook(TokenLabel::Look::Plain);
    }
    TokenLabel* token = tokens[static_cast<std::size_t>(index)];
    if (tokenReacts && token && token->look() == TokenLabel::Look::Plain)
        token->setLook(TokenLabel::Look::Pointer);
}
