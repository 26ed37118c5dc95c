#include "lessons/answer_button.h"

#include <QPushButton>

void showAnswerChoice(QPushButton* button, int index, const QString& choice)
{
    button->setText(choice);
    button->setAccessibleName(QStringLiteral("Answer %1: %2").arg(index + 1).arg(choice));
}
