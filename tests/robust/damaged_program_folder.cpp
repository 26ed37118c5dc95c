/*
 * Builds a program folder, damages a single file in it and reads the whole folder back as a map.
 * The folder has to be filled before apply runs, because apply reads the file it is to change. No
 * state is kept between calls: everything lives in the folder on disk, so two snapshots can be
 * compared directly.
 */
#include "damaged_program_folder.h"

#include "platform/text_codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace damage {
namespace {

void copyFromContent(const TempProgramFolder& dir, const QString& from, const QString& to)
{
    QFile source(QStringLiteral(SYNTAVO_CONTENT "/") + from);
    if (!source.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing content file");
    // The copy may get another name: the lesson text ends up as Adventure Verbs/Adventure
    // Verbs.rtf.
    dir.write(to, source.readAll());
}

}  // namespace

void fillProgramFolder(const TempProgramFolder& dir)
{
    dir.copyFixture(QStringLiteral("quest"));
    for (const char* name : {"desert.jpg", "desertback.jpg", "chest.gif", "openchest.gif", "unlocked.gif", "locked.gif",
                             "arrow.gif", "burst.gif", "titlescreen.jpg", "stvbackground.jpg", "questbanner.jpg",
                             "colorback.jpg", "previewleft.gif", "previewright.gif"}) {
        const QString picture = QStringLiteral("graphics/") + QLatin1String(name);
        copyFromContent(dir, picture, picture);
    }
    for (const char* name : {"arctic.wav", "gong.wav", "harp.wav", "lock.wav"}) {
        const QString sound = QStringLiteral("sounds/") + QLatin1String(name);
        copyFromContent(dir, sound, sound);
    }
    copyFromContent(dir, QStringLiteral("Verbs/Verbs.rtf"), Topic + QLatin1Char('/') + Topic + QStringLiteral(".rtf"));
    dir.write(RecordFile, "12/01/2026\r\nAnn\r\nLee\r\n*Nouns\r\nPlurals\r\n85%\r\n");
}

void apply(const TempProgramFolder& dir, const QString& relative, Kind kind, const char* from, const char* to)
{
    QByteArray bytes = dir.read(relative);
    switch (kind) {
    case Kind::Missing:
        QFile::remove(dir.path(relative));
        return;
    case Kind::Empty:
        bytes.clear();
        break;
    case Kind::OneLineShort: {
        // A final line end belongs to the last line, so the search starts before it. For
        // "a\r\nb\r\n" (6 bytes) lastEnd is 5, the line end found is at 2, and 3 bytes stay:
        // "a\r\n". A file of one line finds none (-1) and becomes empty.
        const qsizetype lastEnd = bytes.endsWith('\n') ? bytes.size() - 1 : bytes.size();
        bytes.truncate(bytes.lastIndexOf('\n', lastEnd - 1) + 1);
        break;
    }
    case Kind::JunkBytes:
        // The length is passed because the literal starts with a zero byte, where a constructor
        // without it would stop.
        bytes.insert(bytes.size() / 2, QByteArray("\x00\x81\xff\r\x8d\x1a\xc3(\x90\r\r\n\xfe", 14));
        break;
    case Kind::LfLineEnds:
        bytes.replace("\r\n", "\n");
        break;
    case Kind::Utf8:
    case Kind::Windows1252: {
        QString text = textcodec::decode(bytes);
        // Throwing here keeps a test from running on a file that was never damaged.
        if (!text.contains(QString::fromUtf8(from)))
            throw std::runtime_error("the text to replace is not in the file");
        text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
        bytes = kind == Kind::Utf8 ? text.toUtf8() : textcodec::encodeWindows1252(text);
        break;
    }
    }
    dir.write(relative, bytes);
}

QMap<QString, QByteArray> snapshot(const TempProgramFolder& dir)
{
    QMap<QString, QByteArray> files;
    // Without the Hidden flag, hidden leftovers would not show up in a comparison. Folders are not
    // listed, so an empty one leaves no trace.
    QDirIterator it(dir.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(dir.root()).relativeFilePath(path), dir.read(QDir(dir.root()).relativeFilePath(path)));
    }
    return files;
}

}  // namespace damage
