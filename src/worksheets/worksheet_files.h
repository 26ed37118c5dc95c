#pragma once
// Saved worksheets: the worksheet as an RTF file wherever the teacher chooses it, its answer key
// beside it under a name made from the chosen one, and the hand-off file for the word processor.
// Writes are atomic, so a failed save leaves the old file or none, never half of one.
#include <QString>

class QTextDocument;

namespace worksheets {

inline const QString WorksheetFileFilter = QStringLiteral("Worksheets (*.rtf)");

// The chosen name without its last four characters, then "(Answer Key).rtf": "Nouns.rtf" gives
// "Nouns(Answer Key).rtf" and "Nouns" gives "N(Answer Key).rtf". Only the file's own name is
// shortened: a short name never eats into its folder.
QString AnswerKeyFileName(const QString& chosen);

struct FileResult {
    bool ok = true;
    QString error;  // for the user: names the file and what went wrong
};

// Replaces the document's content with the RTF file; on an error the document is left as it was. A
// save of this worksheet and its key that was cut off is finished first (see platform/file_pair.h).
FileResult readWorksheet(const QString& path, QTextDocument& worksheet);

// Writes the worksheet and, when given, the answer key under AnswerKeyFileName(path), as one change:
// a save that fails or is cut off leaves both as they were or both new (see platform/file_pair.h).
FileResult writeWorksheet(const QString& path, const QTextDocument& worksheet, const QTextDocument* answerKey);

struct HandOffFile {
    QString path;   // the file written, empty when none could be
    QString error;  // when no file could be written
};

// The folder the word processor's copy goes to: "Syntavo" in the user's private runtime folder
// ($XDG_RUNTIME_DIR), never the program folder, which every account of a classroom share can read.
QString handOffFolder();

// Writes the worksheet for the word processor as ".rtf" in `privateFolder`, replacing that file. The
// folder is made if missing and kept readable by its owner only (the copy may be a class report with
// names and results), as is the file.
HandOffFile writeHandOffFile(const QTextDocument& worksheet, const QString& privateFolder);

}  // namespace worksheets
