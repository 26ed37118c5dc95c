/*
 * Puts choices on the answer buttons and reads them back from left to right, going by each
 * button's x position and not by its place in the array, so the buttons must already be laid out.
 */
#include "lessons/answer_button.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <vector>

void showAnswerChoices(const std::array<QPushButton*, 4>& buttons, const QStringList& choices)
{
    std::array<QPushButton*, 4> shown{};
    const auto count = static_cast<std::size_t>(std::min<qsizetype>(choices.size(), 4));
    for (std::size_t c = 0; c < count; ++c) {
        buttons[c]->setText(choices.at(static_cast<qsizetype>(c)));
        shown[c] = buttons[c];
    }
    // Sorts the filled part only: with 3 choices the fourth entry is still null, and the
    // comparison would dereference it.
    std::stable_sort(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    for (std::size_t n = 0; n < count; ++n) {
        shown[n]->setAccessibleName(QStringLiteral("Answer %1: %2").arg(n + 1).arg(shown[n]->text()));
        if (n > 0)
            QWidget::setTabOrder(shown[n - 1], shown[n]);
    }
}

QStringList choicesOnScreen(const std::array<QPushButton*, 4>& buttons)
{
    std::vector<const QPushButton*> shown;
    for (const QPushButton* button : buttons) {
        // isHidden concerns the button itself, so one whose parent is not visible yet still
        // counts.
        if (button && !button->isHidden())
            shown.push_back(button);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    QStringList choices;
    for (const QPushButton* button : shown)
        choices << button->text();
    return choices;
}
