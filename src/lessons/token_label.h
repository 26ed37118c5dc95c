#pragma once
// One clickable token of an exercise sentence: an auto-sized label whose colour tells its state.
// The unlock exercise and the review differ in the font size of a cleared label and the colour of
// a clicked one.
#include <QColor>
#include <QLabel>

#include <array>

inline const QString BlankSlotName = QStringLiteral("blank");

class TokenLabel : public QLabel {
    Q_OBJECT
public:
    enum class Look { Plain, Pointer, Clicked, Asked };

    struct Style {
        qreal points;
        QColor clicked;
    };
    static constexpr Style UnlockStyle{12, QColor(128, 128, 255)};

    TokenLabel(int index, QWidget* parent, const Style& style = UnlockStyle);

    int index() const { return index_; }
    Look look() const { return look_; }
    void setLook(Look look);
    // Empties and hides the label in its plain colour and font.
    void clear();
    // Sets the caption and sizes the label to it, trailing spaces included. A blank slot is made
    // as wide as a letter, so that a child can hit it.
    void setCaption(const QString& caption);

signals:
    void clicked(int index);
    void hovered(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    // Keyboard play: the focus acts as the pointer, Enter or Space as a click, the arrow keys move
    // the focus to the neighbouring token in reading order.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard focus is also framed (black and yellow, as the chests' focus), so that it shows on
    // a word whose colour already says something (asked, clicked).
    void paintEvent(QPaintEvent* event) override;

public:
    // Whether the label shows the keyboard focus's frame now.
    bool showsFocusFrame() const { return focusFrame_ && hasFocus(); }

private:
    bool focusFrame_ = false;
    int index_;
    Style style_;
    Look look_ = Look::Plain;
};

// The colour of a look; Clicked is the style's own.
QColor colourOf(TokenLabel::Look look, const TokenLabel::Style& style = TokenLabel::UnlockStyle);

// Moves the pointer colour to the token at index, when that token still reacts to clicks; every
// other token showing the pointer goes back to plain.
void movePointerLook(const std::array<TokenLabel*, 24>& tokens, int index, bool tokenReacts);
