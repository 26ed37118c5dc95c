#pragma once
// Pictures added to a worksheet from the picture chooser.
#include <QStringList>

class QImage;
class QTextCursor;

namespace worksheets {

// The picture files the chooser lists: the classic clipart formats, then PNG and SVG.
QStringList pictureFilePatterns();

// Inserts the picture at the cursor, replacing its selection, as one undoable edit. The picture is
// embedded in the document (and so in the saved RTF). A large picture is shown at most a page's
// width and height (6.5 x 9 inches) and kept at twice that resolution for printing.
void insertPicture(QTextCursor& cursor, const QImage& picture);

}  // namespace worksheets
