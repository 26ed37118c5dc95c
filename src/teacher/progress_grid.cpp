/*
 * Turns a class's records into the table behind the progress chart. Each record is reduced to its
 * valid results, and ColumnOrder gives each result a sortable place, with the catalogue's topics
 * and lessons numbered first. Columns are known only once all records are read, so
 * buildProgressGrid first collects places and results, then fills the rows and works out the
 * averages. The numbering grows as unlisted names turn up, so the records must be walked in their
 * own order.
 */
#include "teacher/progress_grid.h"

#include "quest/catalogue.h"
#include "teacher/student_records.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The one key form for names: whatever is looked up or stored by name has to pass through here, or
// "Fractions" and "fractions" would become two columns.
QString folded(const QString& name)
{
    return name.toCaseFolded();
}

// Where a topic and a lesson stand: catalogue topics first in their order, then the others in the
// order the records first name them; the same within a topic for its lessons.
struct Place {
    qsizetype topic = 0;
    qsizetype lesson = 0;
    // Topic decides before lesson, so (0, 5) comes before (1, 0) and a topic's columns stay side
    // by side.
    friend bool operator<(const Place& a, const Place& b)
    {
        return std::tie(a.topic, a.lesson) < std::tie(b.topic, b.lesson);
    }
};

class ColumnOrder {
public:
    explicit ColumnOrder(const CatalogueOrder& catalogue)
    {
        for (const CatalogueTopic& entry : catalogue) {
            const QString topicKey = folded(entry.topic);
            // A topic listed twice keeps its first position and spelling; the later entry is
            // passed over together with its lessons.
            if (topics_.contains(topicKey))
                continue;
            Topic& topic = topics_[topicKey];
            // The line above has already inserted the topic, so its index is the new size less
            // one: 0 for the first.
            topic.index = topics_.size() - 1;
            topic.name = entry.topic;
            for (const QString& lesson : entry.lessons) {
                if (!topic.lessons.contains(folded(lesson)))
                    topic.lessons.insert(folded(lesson), {topic.lessons.size(), lesson});
            }
        }
    }

    // The column's place and its names as the catalogue spells them, where it lists them.
    std::pair<Place, ChartColumn> place(const QString& topicName, const QString& lessonName)
    {
        // An unknown name is added with the current count as its number: after a catalogue of 5
        // topics, numbered 0 to 4, the first unlisted one gets 5. Asking again gives the same
        // place, so a place stands for one column.
        auto topic = topics_.find(folded(topicName));
        if (topic == topics_.end())
            topic = topics_.insert(folded(topicName), Topic{topics_.size(), topicName, {}});
        auto lesson = topic->lessons.find(folded(lessonName));
        if (lesson == topic->lessons.end())
            lesson = topic->lessons.insert(folded(lessonName), {topic->lessons.size(), lessonName});
        return {Place{topic->index, lesson->first}, ChartColumn{topic->name, lesson->second}};
    }

private:
    struct Topic {
        qsizetype index = 0;
        QString name;
        QHash<QString, std::pair<qsizetype, QString>> lessons; // folded name: place, spelling
    };
    QHash<QString, Topic> topics_;
};

struct Result {
    QString topic;
    QString lesson;
    int percentage = 0;
};

// The results of one record in its order. A lesson named twice keeps its upper entry: a lesson
// recorded anew goes to the top of its group, so the upper one is the later.
QList<Result> resultsOf(const QStringList& record)
{
    QList<Result> results;
    QSet<std::pair<QString, QString>> seen;
    for (const RecordResult& entry : recordResults(record)) {
        // Checked before the lesson is marked as seen, so an upper entry without a valid
        // percentage does not hide a lower one: "absent" above "70%" counts as 70.
        const ChartCell percentage = parsePercentage(entry.result);
        if (!percentage)
            continue;
        const std::pair<QString, QString> key{folded(entry.topic), folded(entry.lesson)};
        if (seen.contains(key))
            continue;
        seen.insert(key);
        results.append({entry.topic, entry.lesson, *percentage});
    }
    return results;
}

} // namespace

CatalogueOrder loadCatalogueOrder(const ProgramFolder& folder)
{
    CatalogueOrder order;
    for (const QString& topic : LoadQuestCatalogue(folder).topics)
        order.append({topic, ListLessons(folder, topic)});
    return order;
}

ChartCell parsePercentage(const QString& resultLine)
{
    // Blanks may stand around the number and the sign, so " 85 %" gives 85, while "7.5%" and "-5%"
    // do not match.
    static const QRegularExpression percent(QStringLiteral("^\\s*(\\d{1,3})\\s*%\\s*$"));
    const QRegularExpressionMatch match = percent.match(resultLine);
    if (!match.hasMatch())
        return std::nullopt;
    const int value = match.captured(1).toInt();
    // Three digits let through numbers up to 999, so the upper limit is checked here.
    return value <= 100 ? ChartCell(value) : std::nullopt;
}

// Empty cells are left out and do not count as zero. For 80, nothing and 85 the sum is 165 and the
// count 2, so (330 + 2) / 4 gives 83, the half of 82.5 rounded up.
ChartCell averageOf(const QList<ChartCell>& cells)
{
    int sum = 0;
    int count = 0;
    for (const ChartCell& cell : cells) {
        if (cell) {
            sum += *cell;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    // Whole percent, halves rounded up: floor(sum / count + 1/2) for sums that are never negative.
    return (2 * sum + count) / (2 * count);
}

ProgressGrid buildProgressGrid(const QString& className, const ClassRecords& records, const CatalogueOrder& catalogue,
                               const QString& today)
{
    ProgressGrid grid;
    grid.className = className;
    grid.date = today;
    grid.unreadable = records.unreadable();

    ColumnOrder order(catalogue);
    // Runs parallel to grid.rows: entry r holds the results of row r, so both must grow together,
    // even for a record without results.
    QList<QList<std::pair<Place, int>>> studentResults;
    // The map drops repeated places and keeps the rest sorted, which gives the column order.
    std::map<Place, ChartColumn> columns;
    for (const QStringList& record : records.readable) {
        grid.rows.append({recordLine(record, 2) + QLatin1Char(' ') + recordLine(record, 3), {}, std::nullopt});
        QList<std::pair<Place, int>>& placed = studentResults.emplace_back();
        for (const Result& result : resultsOf(record)) {
            const auto [place, column] = order.place(result.topic, result.lesson);
            columns.emplace(place, column);
            placed.append({place, result.percentage});
        }
    }

    QList<Place> places;
    for (const auto& [place, column] : columns) {
        places.append(place);
        grid.columns.append(column);
    }
    QList<ChartCell> everyCell;
    for (qsizetype r = 0; r < grid.rows.size(); ++r) {
        ChartRow& row = grid.rows[r];
        row.cells.fill(std::nullopt, places.size());
        for (const auto& [place, percentage] : studentResults[r]) {
            // The search needs places sorted, as the map left them, and finds an exact match
            // because each placed result also put its place into the map. Places have gaps where
            // nobody has a result: among (0,0), (0,2) and (3,1), place (0,2) is column 1.
            const auto at = std::lower_bound(places.begin(), places.end(), place);
            row.cells[at - places.begin()] = percentage;
        }
        row.average = averageOf(row.cells);
        // The class average is taken over single results, not over the students' averages: 100 and
        // 100 for one student and 40 for another give 80, not 70.
        everyCell.append(row.cells);
    }
    for (qsizetype c = 0; c < places.size(); ++c) {
        QList<ChartCell> column;
        for (const ChartRow& row : grid.rows)
            column.append(row.cells[c]);
        grid.lessonAverages.append(averageOf(column));
    }
    grid.classAverage = averageOf(everyCell);
    return grid;
}

ProgressGrid loadProgressGrid(const ProgramFolder& folder, const QString& className, const QString& today)
{
    return buildProgressGrid(className, readClassRecords(StudentsFolder(folder), className), loadCatalogueOrder(folder),
                             today);
}
