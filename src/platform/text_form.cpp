#include "platform/text_form.h"

#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace textform {
namespace {

const QByteArray ByteOrderMark("\xEF\xBB\xBF");

bool hasHighBytes(const QByteArray& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

Form::Encoding encodingOf(const QByteArray& bytes)
{
    // The bytes of a mark before bytes that are no UTF-8 are Windows-1252 text, as decode() reads them.
    if (!textcodec::isValidUtf8(bytes))
        return Form::Encoding::Windows1252;
    if (bytes.startsWith(ByteOrderMark))
        return Form::Encoding::Utf8WithMark;
    return hasHighBytes(bytes) ? Form::Encoding::Utf8 : Form::Encoding::Windows1252;
}

bool endsInCarriageReturn(const QString& line) { return line.endsWith(QLatin1Char('\r')); }

}  // namespace

Text parse(const QByteArray& bytes)
{
    Form form;
    form.encoding = encodingOf(bytes);
    const qsizetype firstLineEnd = bytes.indexOf('\n');
    form.crlf = firstLineEnd < 0 || (firstLineEnd > 0 && bytes.at(firstLineEnd - 1) == '\r');
    form.finalLineEnd = bytes.endsWith('\n');
    return {textfile::splitLines(textcodec::decode(bytes)), form};
}

QByteArray bytesOf(const Text& text)
{
    if (text.lines.isEmpty())
        return text.form.encoding == Form::Encoding::Utf8WithMark ? ByteOrderMark : QByteArray();
    // Reading takes a carriage return before LF for part of the line end: a line that ends in one
    // keeps it only with CR LF after it.
    const bool endsInReturn = std::any_of(text.lines.begin(), text.lines.end(), endsInCarriageReturn);
    const QString lineEnd = text.form.crlf || endsInReturn ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString joined = text.lines.join(lineEnd);
    if (text.form.finalLineEnd || text.lines.last().isEmpty() || endsInCarriageReturn(text.lines.last()))
        joined += lineEnd;
    switch (text.form.encoding) {
    case Form::Encoding::Windows1252:
        return textcodec::encode(joined);  // UTF-8 where the code page cannot give the text back
    case Form::Encoding::Utf8:
        // A text beginning with a byte-order mark character keeps it: reading drops one mark.
        return joined.startsWith(QChar(0xFEFF)) ? ByteOrderMark + joined.toUtf8() : joined.toUtf8();
    case Form::Encoding::Utf8WithMark:
        return ByteOrderMark + joined.toUtf8();
    }
    return {};
}

FileRead readFile(const QString& path)
{
    constexpr int Tries = 4;
    constexpr unsigned long PauseMs = 250;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(PauseMs);
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return {};
        QByteArray bytes = file.readAll();
        // The size of the open file, asked after the read: a client that cut the read short at a
        // stale size, or read past a new one, shows it here.
        if (file.error() == QFile::NoError && file.size() == bytes.size()) {
            Text text = parse(bytes);
            return {Read::Whole, std::move(bytes), std::move(text)};
        }
    }
    return {Read::Torn, {}, {}};
}

}  // namespace textform
