// Every data file goes through the text decoder and the line splitter, and every file the program
// rewrites (settings, records) goes back through the encoder: any bytes must decode, and lines that
// were read must come back exactly when written and read again, or a rewrite would alter data it
// never meant to touch.
#include "fuzz_support.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QStringDecoder>

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);

    // Our UTF-8 test agrees with Qt's strict decoder.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decodedByQt = utf8.decode(bytes);
    require(textcodec::isValidUtf8(bytes) == !utf8.hasError());
    require(utf8.hasError() || textcodec::decode(bytes) == decodedByQt);

    // Windows-1252 gives every byte a character and takes each back to the same byte.
    require(textcodec::encodeWindows1252(textcodec::decodeWindows1252(bytes)) == bytes);

    const QStringList lines = textfile::splitLines(textcodec::decode(bytes));
    for (const QString& line : lines)
        require(!line.contains(QLatin1Char('\n')));

    // The write path of textfile::writeLines, without the disk.
    QString written;
    for (const QString& line : lines)
        written += line + QStringLiteral("\r\n");
    const QByteArray encoded = textcodec::encode(written);
    require(textfile::splitLines(textcodec::decode(encoded)) == lines);
    return 0;
}
