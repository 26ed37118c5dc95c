/*
 * Builds a line edit that hides its text; the style sheet fixes the mask character, which
 * otherwise depends on the style.
 */
#include "teacher/masked_box.h"

#include <QLineEdit>

QLineEdit* makeMaskedBox(QWidget* parent, const QString& objectName, const QFont& font)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setFont(font);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(MaskedBoxMaxLength);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    return box;
}
