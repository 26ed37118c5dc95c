// The catalogue (directory.dat, QuestNames.dat, themes.dat), a topic's directions file and
// translate.dat are edited by hand: any bytes must read through the real file readers without a
// crash, and every lookup the screens make must stay inside what was read.
#include "fuzz_support.h"
#include "lessons/translation_table.h"
#include "quest/catalogue.h"

using fuzzsupport::require;

namespace {

const QString Topic = QStringLiteral("Topic");

// A program folder with one topic of three lessons; the catalogue files come from the input.
const ProgramFolder& programFolder()
{
    static const ProgramFolder folder = [] {
        const QString root = fuzzsupport::scratchFolder();
        QDir(root).mkpath(Topic);
        for (const char* lesson : {"A.que", "b.QUE", "c.que", "d.ans", ".hidden.que"})
            fuzzsupport::writeFile(root + QLatin1Char('/') + Topic + QLatin1Char('/') + QLatin1String(lesson), {});
        return ProgramFolder(root);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ProgramFolder& folder = programFolder();
    const QByteArray bytes = fuzzsupport::bytesOf(data, size);
    for (const char* name : {"directory.dat", "QuestNames.dat", "themes.dat", "translate.dat"})
        fuzzsupport::writeFile(folder.root() + QLatin1Char('/') + QLatin1String(name), bytes);
    fuzzsupport::writeFile(folder.root() + QLatin1Char('/') + Topic + QLatin1Char('/') + Topic + QStringLiteral(".dir"),
                           bytes);

    const QuestCatalogue catalogue = LoadQuestCatalogue(folder);
    require(catalogue.questNames == catalogue.topics && catalogue.themes == catalogue.topics);
    for (qsizetype k = -1; k <= catalogue.size(); ++k) {
        const bool inside = k >= 0 && k < catalogue.size();
        require(inside || (catalogue.topic(k).isEmpty() && catalogue.theme(k).isEmpty()));
        const ThemeFiles files = ThemeFilesOf(catalogue.theme(k));
        require(files.chestCoordinates.endsWith(QStringLiteral(".cor")) && files.sound.endsWith(QStringLiteral(".wav")));
        if (k < 8)  // every topic the first pages show; each lists a folder
            ListLessons(folder, catalogue.topic(k));
    }

    const QStringList lessons = ListLessons(folder, Topic);
    require(lessons == QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    const QStringList directions = ReadDirectionsFile(folder, Topic);
    require(directions == catalogue.topics);
    for (qsizetype count = 0; count <= lessons.size() + 1; ++count) {
        for (qsizetype i = -1; i <= count; ++i) {
            for (const DirectionsBlock block : {DirectionsBlock::Worksheet, DirectionsBlock::Review, DirectionsBlock::Quest}) {
                const QString line = DirectionsLine(directions, count, i, block);
                require(line.isEmpty() || (i >= 0 && i < count && directions.contains(line)));
            }
        }
    }

    const TranslationTable translations = TranslationTable::read(folder.path(QStringLiteral("translate.dat")));
    for (const QString& code : translations.lines()) {
        const std::optional<QString> name = translations.nameOf(code);
        const qsizetype at = translations.lines().indexOf(code);
        require(name == (at + 1 < translations.lines().size() ? std::optional(translations.lines().at(at + 1)) : std::nullopt));
    }
    return 0;
}
