#pragma once
// Text as RTF: the characters that are RTF syntax escaped, Windows-1252 characters as \'hh, and
// every other character as \uN followed by a Windows-1252 fallback for readers without Unicode
// (the letter without its accent where there is one, else '?').
#include <QByteArray>
#include <QStringView>

namespace rtf {

void appendEscaped(QByteArray& out, QStringView text);

}  // namespace rtf
