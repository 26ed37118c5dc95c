// syntavo-tool convert IN OUT: converts a document between RTF, HTML and plain text, or prints it
// to PDF as the program prints, choosing the formats by the files' extensions.
#include "app/tool/tool_command.h"
#include "platform/atomic_file.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <optional>

namespace {

// Pdf is a result format only: formatOf accepts it for either file, and load turns it down as
// input.
enum class Format { Rtf, Html, Text, Pdf };

// Only the part after the last dot counts, in any letter case: "Unit.2.RTF" gives "rtf" and so
// Format::Rtf. A name with another ending, or none, gives nullopt, which run treats as a usage
// mistake.
std::optional<Format> formatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf"))
        return Format::Rtf;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return Format::Html;
    if (suffix == QLatin1String("txt"))
        return Format::Text;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    return std::nullopt;
}

// Empty when the document was read; else what went wrong.
QString load(const QString& path, Format format, QTextDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const QByteArray bytes = file.readAll();
    switch (format) {
    case Format::Rtf:
        if (!rtf::readDocument(bytes, document))
            return QStringLiteral("%1 is not an RTF document").arg(path);
        return {};
    case Format::Html: {
        // The encoding comes from the byte order mark or the charset the page declares; a page
        // with neither is read as UTF-8.
        QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
        // Relative picture names resolve against this address, and the closing slash makes its
        // last part count as a folder: "pic.png" beside /home/a/page.html becomes /home/a/pic.png,
        // while without the slash it would become /home/pic.png.
        document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
        document.setHtml(decoder.decode(bytes));
        return {};
    }
    case Format::Text: document.setPlainText(textcodec::decode(bytes)); return {};
    case Format::Pdf: return QStringLiteral("PDF can only be written, not read");
    }
    return {};
}

// HTML that carries its pictures inside it, so the file stands alone.
QByteArray htmlWithPictures(const QTextDocument& document)
{
    QString html = document.toHtml();
    QStringList done;
    // The chain of blocks also runs through table cells and lists, so pictures there are found
    // too. Only the html string is changed along the way, never the document, so the iterators
    // stay valid.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            // The replacement below changes every use of a name at once, so a picture shown twice
            // is encoded only once.
            if (done.contains(name))
                continue;
            done << name;
            const QImage image = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
            // A picture that cannot be loaded keeps its original src, and the conversion goes on.
            if (image.isNull())
                continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            // The name is escaped to match what toHtml wrote: "a&b.png" stands there as
            // "a&amp;b.png" and would not be found otherwise.
            html.replace(QStringLiteral("src=\"") + name.toHtmlEscaped() + QLatin1Char('"'),
                         QStringLiteral("src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
                             QLatin1Char('"'));
        }
    }
    return html.toUtf8();
}

// Letter paper where the locale uses it, A4 elsewhere.
QPageSize paperForLocale()
{
    switch (QLocale::system().territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines: return QPageSize(QPageSize::Letter);
    default: return QPageSize(QPageSize::A4);
    }
}

QByteArray pdf(QTextDocument& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a scope of its own, so it is gone before the bytes are returned and
        // nothing writes to the buffer after that.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Syntavo"));
        writer.setPageSize(paperForLocale());
        // QTextDocument::print() keeps its own 2 cm margins inside the page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        document.print(&writer);
    }
    return bytes;
}

QByteArray save(QTextDocument& document, Format format)
{
    switch (format) {
    case Format::Rtf: return rtf::writeDocument(document);
    case Format::Html: return htmlWithPictures(document);
    case Format::Text: {
        // A picture has no text: Qt marks its place with the object replacement character.
        QString plain = document.toPlainText();
        plain.remove(QChar::ObjectReplacementCharacter);
        // An export for people and the desktop's own programs, not one of the program's data files:
        // UTF-8 with the desktop's line ends.
#ifdef Q_OS_WIN
        const QString lineEnd = QStringLiteral("\r\n");
#else
        const QString lineEnd = QStringLiteral("\n");
#endif
        QString text = textfile::splitLines(plain).join(lineEnd);
        if (!text.isEmpty())
            text += lineEnd;
        return text.toUtf8();
    }
    case Format::Pdf: return pdf(document);
    }
    return {};
}

// Ends with 2 for a wrong call (argument count or file extensions, both checked before a file is
// opened) and with 1 when reading or writing fails. The two formats are chosen independently, so
// IN and OUT may share one.
int run(const QStringList& args, ToolIo& io)
{
    if (args.size() != 2) {
        io.err << "usage: syntavo-tool convert IN OUT\n";
        return 2;
    }
    const QString& in = args[0];
    const QString& out = args[1];
    const std::optional<Format> inFormat = formatOf(in);
    const std::optional<Format> outFormat = formatOf(out);
    if (!inFormat || !outFormat) {
        io.err << "syntavo-tool convert: use .rtf, .html, .htm or .txt files, or .pdf for the result\n";
        return 2;
    }
    QTextDocument document;
    if (const QString error = load(in, *inFormat, document); !error.isEmpty()) {
        io.err << "syntavo-tool convert: " << error << '\n';
        return 1;
    }
    // The whole result is built in memory before OUT is written, and load has already read and
    // closed IN, so both may name the same file. When load fails, this point is not reached and
    // OUT stays as it was.
    const atomicfile::WriteResult written = atomicfile::writeFileAtomically(out, save(document, *outFormat));
    if (!written.ok) {
        io.err << "syntavo-tool convert: " << written.error << '\n';
        return 1;
    }
    return 0;
}

const ToolCommand convert("convert", "IN OUT",
                          "Converts a document between RTF, HTML and plain text by the files' extensions (.rtf, "
                          ".html or .htm, .txt), or prints it to PDF (.pdf).",
                          run);

}  // namespace
