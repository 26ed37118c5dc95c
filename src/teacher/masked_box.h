#pragma once
// The password boxes of the teacher area: every character shown as "*", at most 10 characters.
#include <QString>

class QFont;
class QLineEdit;
class QWidget;

inline constexpr int MaskedBoxMaxLength = 10;

QLineEdit* makeMaskedBox(QWidget* parent, const QString& objectName, const QFont& font);
