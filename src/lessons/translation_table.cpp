/*
 * Answers what name belongs to a code by a linear search through a list of lines, loaded once for
 * each path and kept for the rest of the run.
 */
#include "lessons/translation_table.h"

#include "platform/text_file.h"

#include <map>

TranslationTable TranslationTable::read(const QString& path)
{
    return TranslationTable(textfile::readLines(path).value_or(QStringList()));
}

const TranslationTable& TranslationTable::of(const ProgramFolder& folder)
{
    // One table per program folder; std::map keeps the references it hands out valid.
    static std::map<QString, TranslationTable> tables;
    const QString path = folder.path(QStringLiteral("translate.dat"));
    auto found = tables.find(path);
    if (found == tables.end())
        found = tables.emplace(path, read(path)).first;
    return found->second;
}

std::optional<QString> TranslationTable::nameOf(const QString& code) const
{
    const qsizetype line = lines_.indexOf(code);
    // With the three lines N, Noun, V, the code V is found at index 2; 3 >= 3, so it has no name.
    if (line < 0 || line + 1 >= lines_.size())
        return std::nullopt;
    return lines_.at(line + 1);
}

QString LookUpTranslation(const TranslationTable& table, const QString& code)
{
    if (code.isEmpty())
        return {};
    return table.nameOf(code).value_or(code);
}
