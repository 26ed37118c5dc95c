#pragma once
// Helpers for the worksheet tests: small documents, their pictures, and the text of a printed PDF.
#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QTextDocument;

namespace worksheettest {

std::unique_ptr<QTextDocument> documentWithText(const QString& text);

// The pictures a document shows, in document order.
QList<QImage> pictures(const QTextDocument& document);

// The text of a PDF file as pdftotext gives it; nothing when pdftotext is not installed.
std::optional<QString> pdfText(const QString& pdfPath);

}  // namespace worksheettest
