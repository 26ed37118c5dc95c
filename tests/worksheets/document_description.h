#pragma once
// A document written out as one readable line per paragraph, so a test can hold what a document
// must look like against what was built: "center|[B U 16 Times New Roman]NOUNS".
#include <QStringList>

class QTextDocument;

namespace worksheettest {

// Each paragraph: its alignment ("left", "center", "right"), "|", then every run as
// "[flags size font]text" with the flags B, I, U for bold, italic and underline.
QStringList describeParagraphs(const QTextDocument& document);

// The paragraphs' plain texts.
QStringList paragraphTexts(const QTextDocument& document);

}  // namespace worksheettest
