/*
 * Treats the directions file as a flat list of lines and edits it at three computed places, one
 * per block. The functions trust the lesson count they are given and do not check it, so a caller
 * tests the file with IsDirectionsFileFor first. The edits return a changed list, and the caller's
 * own lines stay as they were.
 */
#include "lessons/directions_blocks.h"

#include "quest/catalogue.h"

namespace {

// The line of lesson `index` in `block` of a file for `lessonCount` lessons.
qsizetype lineOf(DirectionsBlock block, qsizetype lessonCount, qsizetype index)
{
    return static_cast<qsizetype>(block) * (lessonCount + 1) + index;
}

} // namespace

bool IsDirectionsFileFor(const QStringList& lines, qsizetype lessonCount)
{
    return lines.size() == DirectionsLineCount(lessonCount);
}

DirectionsEntry DirectionsEntryAt(const QStringList& lines, qsizetype lessonCount, qsizetype index)
{
    return {DirectionsLine(lines, lessonCount, index, DirectionsBlock::Worksheet),
            DirectionsLine(lines, lessonCount, index, DirectionsBlock::Review),
            DirectionsLine(lines, lessonCount, index, DirectionsBlock::Quest)};
}

QStringList WithDirectionsEntryInserted(QStringList lines, qsizetype lessonCount, qsizetype index,
                                        const DirectionsEntry& entry)
{
    // From the last block back, so that the places of the blocks before stay where they were.
    lines.insert(lineOf(DirectionsBlock::Quest, lessonCount, index), entry.quest);
    // `lessonCount` stays the old count for all three inserts. An index equal to it adds the
    // lesson last in its block, before the separator.
    lines.insert(lineOf(DirectionsBlock::Review, lessonCount, index), entry.review);
    lines.insert(lineOf(DirectionsBlock::Worksheet, lessonCount, index), entry.worksheet);
    return lines;
}

QStringList WithDirectionsEntryRemoved(QStringList lines, qsizetype lessonCount, qsizetype index)
{
    // Also from the back: taking out the worksheet line first would move the two other lines up by
    // one.
    lines.removeAt(lineOf(DirectionsBlock::Quest, lessonCount, index));
    lines.removeAt(lineOf(DirectionsBlock::Review, lessonCount, index));
    lines.removeAt(lineOf(DirectionsBlock::Worksheet, lessonCount, index));
    return lines;
}

QStringList WithDirectionsEntryMoved(const QStringList& lines, qsizetype lessonCount, qsizetype from, qsizetype to)
{
    // The entry is read from the untouched `lines`, while the insert works on a file that is
    // already one lesson shorter.
    return WithDirectionsEntryInserted(WithDirectionsEntryRemoved(lines, lessonCount, from), lessonCount - 1, to,
                                       DirectionsEntryAt(lines, lessonCount, from));
}

QStringList DirectionsFileWithoutLessons()
{
    return {QString(), QString()};
}
