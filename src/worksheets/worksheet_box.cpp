/*
 * Formatting is stopped on the way in by setAcceptRichText(false) and on the way out by offering
 * the selection as plain text only, which Qt uses for copy, cut and drag alike.
 */
#include "worksheets/worksheet_box.h"

#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>

WorksheetBox::WorksheetBox(QWidget* parent, const QString& objectName) : QTextEdit(parent)
{
    setObjectName(objectName);
    setAcceptRichText(false);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(12);
    document()->setDefaultFont(font);
}

QMimeData* WorksheetBox::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    mime->setText(textCursor().selection().toPlainText());
    return mime;
}
