#pragma once
// Reads RTF, as word processors write it, into a QTextDocument: fonts, sizes, bold, italic,
// underline, strike-through, colours, paragraph alignment, indents, spacing, tabs, tables,
// pictures, list numbers and field results. Anything unknown is skipped; damaged input (truncated,
// unbalanced, binary junk) gives what could be read, never a crash.
#include <QByteArrayView>

class QTextCursor;
class QTextDocument;

namespace rtf {

// The data begins as an RTF document does ("{\rtf", after optional white space).
bool looksLikeRtf(QByteArrayView data);

// Replaces the whole content of the document with the RTF document. When the data is not RTF the
// document is left as it was and the result is false.
bool readDocument(QByteArrayView data, QTextDocument& document);

// Inserts the RTF at the cursor as one undoable edit, replacing the selection (the editor's paste
// and "replace the selection with RTF"); the cursor ends after the inserted content. A trailing
// paragraph mark in the data becomes a paragraph break. False, and nothing changed, when the
// data is not RTF.
bool insertAtCursor(QByteArrayView data, QTextCursor& cursor);

}  // namespace rtf
