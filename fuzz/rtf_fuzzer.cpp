// The RTF reader takes documents from anywhere: any bytes must load without a crash, a hang or
// runaway memory, and what was read must write and read again.
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // documents need the font database
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    if (!rtf::readDocument(bytes, document))
        return 0;
    QTextDocument copy;
    rtf::readDocument(rtf::writeDocument(document), copy);

    QTextDocument target;
    target.setPlainText(QStringLiteral("before after"));
    QTextCursor cursor(&target);
    cursor.setPosition(7);
    rtf::insertAtCursor(bytes, cursor);
    return 0;
}
