/*
 * Builds plain documents, collects the images they show and turns a PDF into text through an
 * outside program, so that tests can compare results in memory.
 */
#include "worksheet_test_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

namespace worksheettest {

std::unique_ptr<QTextDocument> documentWithText(const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setPlainText(text);
    return document;
}

QList<QImage> pictures(const QTextDocument& document)
{
    QList<QImage> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                // The fragment holds only the picture's name, and the pixels come from the
                // document's resources. A name that yields no image adds a null QImage, so the
                // count still holds.
                found.append(document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()))
                                 .value<QImage>());
            }
        }
    }
    return found;
}

std::optional<QString> pdfText(const QString& pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    // A timeout, a failed start or a failing exit code gives an empty string, which callers can
    // tell from the nullopt of a missing tool.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace worksheettest
