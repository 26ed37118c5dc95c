#include "worksheets/worksheet_printing.h"

#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>

namespace worksheets {
namespace {

// The selected part as a document of its own, with the pictures it shows.
void copySelection(const QTextCursor& selection, QTextDocument& part)
{
    const QTextDocument& source = *selection.document();
    part.setDefaultFont(source.defaultFont());
    part.setDocumentMargin(source.documentMargin());
    QTextCursor(&part).insertFragment(selection.selection());
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            part.addResource(QTextDocument::ImageResource, name, source.resource(QTextDocument::ImageResource, name));
        }
    }
}

}  // namespace

void printDocument(const QTextDocument& document, const QTextCursor* selection, QPagedPaintDevice& device)
{
    // QTextDocument::print() keeps its own margins inside the page; the device's would add to them.
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (selection && selection->hasSelection() && selection->document() == &document) {
        QTextDocument part;
        copySelection(*selection, part);
        part.print(&device);
        return;
    }
    document.print(&device);
}

}  // namespace worksheets
