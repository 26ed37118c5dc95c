#include "platform/text_file.h"

#include "platform/text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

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

namespace {

struct RawRead {
    bool opened = false;
    bool sizeMatches = false;
    QByteArray bytes;
};

RawRead readRaw(const QString& path)
{
    RawRead raw;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return raw;
    raw.opened = true;
    raw.bytes = file.readAll();
    // The size of the open file, asked after the read: a client that cut the read short at a
    // stale size, or read past a new one, shows it here.
    raw.sizeMatches = file.error() == QFile::NoError && file.size() == raw.bytes.size();
    return raw;
}

bool endsWithLineEnd(const QByteArray& bytes) { return bytes.isEmpty() || bytes.endsWith('\n'); }

}  // namespace

CheckedLines readWholeLines(const QString& path)
{
    constexpr int Tries = 4;
    constexpr unsigned long PauseMs = 250;
    std::optional<QByteArray> previous;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(PauseMs);
        const RawRead raw = readRaw(path);
        if (!raw.opened)
            return {WholeRead::Missing, {}};
        if (!raw.sizeMatches) {
            previous.reset();
            continue;
        }
        if (endsWithLineEnd(raw.bytes) || (previous && *previous == raw.bytes))
            return {WholeRead::Whole, splitLines(textcodec::decode(raw.bytes))};
        previous = raw.bytes;
    }
    return {WholeRead::Torn, {}};
}

atomicfile::WriteResult writeLines(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return atomicfile::writeFileAtomically(path, textcodec::encode(text));
}

}  // namespace textfile
