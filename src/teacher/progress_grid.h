#pragma once
// A class's progress at a glance: one row per student in the roster's order, one column per lesson
// that anyone in the class has a result for, grouped by topic in the catalogue's order, each cell the
// student's latest percentage. The last row holds each lesson's class average, the last column each
// student's average. Pure data: the chart (teacher/progress_chart.h) draws it.
#include "teacher/class_reports.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A percentage 0 to 100, or nothing where the student has no result.
using ChartCell = std::optional<int>;

struct ChartColumn {
    QString topic;
    QString lesson;
};

struct ChartRow {
    QString name;           // first name, blank, last name
    QList<ChartCell> cells; // one per column
    ChartCell average;      // over the cells that hold a result
};

struct ProgressGrid {
    QString className;
    QString date;
    QList<ChartColumn> columns;
    QList<ChartRow> rows;
    QList<ChartCell> lessonAverages; // one per column, over the students with a result
    ChartCell classAverage;          // over every cell that holds a result
    qsizetype unreadable = 0;        // record files that could not be read and are left out
};

// The topics in catalogue order, each with its lessons in the order the lesson chooser lists them.
struct CatalogueTopic {
    QString topic;
    QStringList lessons;
};
using CatalogueOrder = QList<CatalogueTopic>;

CatalogueOrder loadCatalogueOrder(const ProgramFolder& folder);

// "85%" as 85; anything that is not a whole percentage from 0 to 100 is no result.
ChartCell parsePercentage(const QString& resultLine);

// The mean of the cells that hold a result, in whole percent with halves rounded up; nothing when
// none does.
ChartCell averageOf(const QList<ChartCell>& cells);

// The grid of a class. Topics and lessons are matched with the catalogue without regard to letter
// case, as the data folder's names are; those the catalogue no longer lists follow the others in
// the order the records first name them.
ProgressGrid buildProgressGrid(const QString& className, const ClassRecords& records, const CatalogueOrder& catalogue,
                               const QString& today);

// Reads the catalogue and the class's records.
ProgressGrid loadProgressGrid(const ProgramFolder& folder, const QString& className, const QString& today);

inline const QString ProgressChartCaption = QStringLiteral("Progress Chart");
