/*
 * Sets both texts before sending the event, so that a client reading the label in response finds
 * the new words.
 */
#include "shell/announce.h"

#include <QAccessible>
#include <QLabel>

void announce(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}
