#pragma once
// translate.dat: lines in pairs, a code (the code character alone) and then the code's name as the
// student sees it, such as "Noun".
#include "platform/program_folder.h"

#include <QStringList>

#include <optional>

class TranslationTable {
public:
    TranslationTable() = default;
    explicit TranslationTable(QStringList lines) : lines_(std::move(lines)) {}

    // The file's lines; a missing or unreadable file gives an empty table.
    static TranslationTable read(const QString& path);
    // The program folder's translate.dat, read the first time it is asked for and then kept: the
    // file does not change while the program runs.
    static const TranslationTable& of(const ProgramFolder& folder);

    const QStringList& lines() const { return lines_; }

    // The line after the first line, counted over the whole file, that equals `code` exactly.
    // Nothing when no line holds the code or the code stands on the last line.
    std::optional<QString> nameOf(const QString& code) const;

private:
    QStringList lines_;
};

// The name of a code for the directions and the review. A code the table lacks is shown as
// itself, so the student still sees what is asked for; a token without a code has no name.
QString LookUpTranslation(const TranslationTable& table, const QString& code);
