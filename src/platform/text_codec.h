#pragma once
// The data files were written in the Windows ANSI code page (Windows-1252). Files we read may be
// that or UTF-8; files we write are Windows-1252 whenever every character fits, else UTF-8.
#include <QByteArray>
#include <QString>

namespace textcodec {

bool isValidUtf8(const QByteArray& bytes);
QString decodeWindows1252(const QByteArray& bytes);
// Every character has a Windows-1252 byte.
bool fitsWindows1252(const QString& text);
// Characters outside Windows-1252 come out as '?'; callers check fitsWindows1252 first.
QByteArray encodeWindows1252(const QString& text);

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else Windows-1252.
QString decode(const QByteArray& bytes);
// Windows-1252 when every character fits, else UTF-8; always bytes that decode() reads back as
// the same text.
QByteArray encode(const QString& text);

}  // namespace textcodec
