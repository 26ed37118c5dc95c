/*
 * Turns a file's bytes into lines and back, leaving the encoding to textcodec and the replacement
 * of the file to atomicfile.
 */
#include "platform/text_file.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace textfile {

QStringList splitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // split() gives at least one element, even for an empty text, so last() is valid here. "a\n\n"
    // keeps one empty line after "a".
    if (lines.last().isEmpty())
        lines.removeLast();  // the line end of the last line, or an empty text
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

std::optional<QStringList> readLines(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return splitLines(textcodec::decode(file.readAll()));
}

atomicfile::WriteResult writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return atomicfile::writeFileAtomically(path, textcodec::encode(text));
}

}  // namespace textfile
