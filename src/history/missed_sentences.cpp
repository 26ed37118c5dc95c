/*
 * Works out which sentences of a topic a class missed at the first try and lays the result out as
 * a report. summariseMissedSentences goes once through the histories, collecting for each sentence
 * the students who tried and missed it and the picks they made, then turns these tallies into
 * sorted lessons and adds what each student still has to practise. BuildMissedSentencesReport only
 * formats that summary. Students are counted once per sentence however often they tried it, while
 * picks are counted once per missed attempt.
 */
#include "history/missed_sentences.h"

#include "history/practice.h"
#include "quest/catalogue.h"
#include "teacher/report_composer.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <tuple>

namespace {

// A word or an answer is quoted, so that a pick such as "is" or "a noun" reads as what was picked;
// a skip and a gap ("_ after ...") are named already.
QString pickText(const QString& pick)
{
    if (pick == SkippedPick || pick.startsWith(QStringLiteral("_ ")))
        return pick;
    return QLatin1Char('"') + pick + QLatin1Char('"');
}

// When a pick was first seen: its time, then the place of its attempt in the reading of the class.
using Seen = std::tuple<QDateTime, qsizetype>;

// The first time means nothing while the count is 0; the attempt that raises it to 1 sets it.
struct PickCount {
    qsizetype count = 0;
    Seen first;
};

// Sets make repeated tries by one student count once. If one student misses a sentence three times
// and another gets it right, it is missed by 1 of 2, yet its picks can add up to 3. A student in
// missedBy is also in triedBy.
struct SentenceTally {
    MissedSentence sentence;
    QSet<qsizetype> triedBy;  // students, by their row in the class records
    QSet<qsizetype> missedBy;
    QHash<QString, PickCount> picks;
};

// The hash gives a sentence's index in the list, which stays right when the list grows; the list
// must not be reordered while the hash is in use.
struct LessonTally {
    QString lesson;
    QList<SentenceTally> sentences;  // in the order first tried
    QHash<QString, qsizetype> bySentence;
};

// The hash has no fixed order, so a tie in the counts goes to the pick seen first. No two picks
// share a first attempt, which makes the answer the same on every run. Without picks the result is
// empty.
QString commonPickOf(const QHash<QString, PickCount>& picks)
{
    QString best;
    const PickCount* bestCount = nullptr;
    for (auto it = picks.cbegin(); it != picks.cend(); ++it) {
        if (!bestCount || it->count > bestCount->count ||
            (it->count == bestCount->count && it->first < bestCount->first)) {
            best = it.key();
            bestCount = &it.value();
        }
    }
    return best;
}

// Multiplying crosswise avoids rounding: 2 of 3 against 3 of 5 compares 2 * 5 = 10 with 3 * 3 = 9,
// so 2 of 3 comes first. Both tried counts are above 0, as a missed sentence has been tried.
bool moreMissed(const MissedSentence& a, const MissedSentence& b)
{
    // Shares compared exactly: a.missed / a.tried > b.missed / b.tried.
    const qsizetype left = a.missedBy * b.triedBy;
    const qsizetype right = b.missedBy * a.triedBy;
    if (left != right)
        return left > right;
    // With equal shares the larger number of students comes first, hence the swapped sides: 2 of 4
    // goes before 1 of 2. Then the lower line and the text decide.
    return std::tie(b.missedBy, a.line, a.sentence) < std::tie(a.missedBy, b.line, b.sentence);
}

QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString nameOf(const QStringList& record)
{
    return recordLine(record, 2) + QLatin1Char(' ') + recordLine(record, 3);
}

}  // namespace

MissedSentences summariseMissedSentences(const ProgramFolder& folder, const QString& topic,
                                         const ClassRecords& records)
{
    MissedSentences summary;
    const QStringList listed = ListLessons(folder, topic);
    QList<LessonTally> lessons;
    QHash<QString, qsizetype> lessonRow;  // by the lesson's name folded, as the data folder matches names
    // Listed lessons are entered before any attempt is read, so they keep their order and appear
    // even when nobody has tried them.
    for (const QString& lesson : listed) {
        lessonRow.insert(lesson.toCaseFolded(), lessons.size());
        lessons.append(LessonTally{lesson, {}, {}});
    }
    const qsizetype listedCount = lessons.size();

    // Counts the attempts of all students, those of other topics included. It only settles which
    // pick came first when two times are equal.
    qsizetype order = 0;
    for (qsizetype student = 0; student < records.readable.size(); ++student) {
        const QList<Attempt> history = records.histories.value(student);
        for (const Attempt& attempt : history) {
            ++order;
            if (attempt.topic != topic)
                continue;
            summary.anyAttempt = true;
            auto row = lessonRow.constFind(attempt.lesson.toCaseFolded());
            if (row == lessonRow.cend()) {
                row = lessonRow.insert(attempt.lesson.toCaseFolded(), lessons.size());
                lessons.append(LessonTally{attempt.lesson, {}, {}});
            }
            // Taken after the possible append above, which may move the list's elements and would
            // leave an earlier reference dangling.
            LessonTally& lesson = lessons[*row];
            // Sentences are told apart by their text, not their line. One that moved within the
            // lesson keeps a single tally, with the line of the first attempt read; one whose text
            // was edited starts a new tally.
            auto found = lesson.bySentence.constFind(attempt.sentence);
            if (found == lesson.bySentence.cend()) {
                found = lesson.bySentence.insert(attempt.sentence, lesson.sentences.size());
                SentenceTally tally;
                tally.sentence.sentence = attempt.sentence;
                tally.sentence.line = attempt.line;
                lesson.sentences.append(tally);
            }
            SentenceTally& tally = lesson.sentences[*found];
            tally.triedBy.insert(student);
            // A right first try on another attempt does not take the student out of missedBy: one
            // miss is enough to stay there.
            if (attempt.outcome.firstTryRight())
                continue;
            tally.missedBy.insert(student);
            const QString pick =
                attempt.outcome.result == ItemOutcome::Result::Skipped ? SkippedPick : attempt.outcome.wrongPick;
            // A wrong answer without a recorded pick still counts as a miss, but has nothing to
            // add to the picks.
            if (pick.isEmpty())
                continue;
            PickCount& count = tally.picks[pick];
            const Seen seen{attempt.when, order};
            // The count before the increment is 0 for a new entry, which takes this time
            // unconditionally. Later attempts are compared too, because histories are read student
            // by student and a later student may have made the pick earlier.
            if (count.count++ == 0 || seen < count.first)
                count.first = seen;
        }
    }

    // Lessons gone from the topic folder follow the listed ones, by name.
    std::sort(lessons.begin() + listedCount, lessons.end(), [](const LessonTally& a, const LessonTally& b) {
        return a.lesson.compare(b.lesson, Qt::CaseInsensitive) < 0;
    });
    for (const LessonTally& tally : std::as_const(lessons)) {
        LessonMisses lesson{tally.lesson, {}, 0};
        for (const SentenceTally& sentence : tally.sentences) {
            // Sentences nobody missed are only counted, so the missed list holds no entry with a
            // share of zero.
            if (sentence.missedBy.isEmpty()) {
                ++lesson.triedWithoutMiss;
                continue;
            }
            MissedSentence missed = sentence.sentence;
            missed.missedBy = sentence.missedBy.size();
            missed.triedBy = sentence.triedBy.size();
            missed.commonPick = commonPickOf(sentence.picks);
            lesson.missed.append(missed);
        }
        std::sort(lesson.missed.begin(), lesson.missed.end(), moreMissed);
        summary.lessons.append(lesson);
    }

    // Each readable record gets an entry here, even when the student has no attempt at this topic.
    for (qsizetype student = 0; student < records.readable.size(); ++student) {
        const QList<PracticeItem> items = SentencesToPractise(records.histories.value(student), topic);
        summary.students.append({nameOf(records.readable[student]), StillInLessons(folder, topic, items).size()});
    }
    return summary;
}

// With 1 of 8, (200 + 8) / 16 gives 13 in whole numbers, from 12.5 percent; with 2 of 3, (400 + 3)
// / 6 gives 67. When nobody tried, the percentage is 0 and the division is not made.
QString missedShareText(qsizetype missedBy, qsizetype triedBy)
{
    // Whole percent, halves rounded up: floor(100 * missed / tried + 1/2).
    const qsizetype percent = triedBy > 0 ? (200 * missedBy + triedBy) / (2 * triedBy) : 0;
    return QStringLiteral("%1 of %2 (%3%)")
        .arg(missedBy)
        .arg(counted(triedBy, QStringLiteral("student"), QStringLiteral("students")))
        .arg(percent);
}

void BuildMissedSentencesReport(QTextDocument& document, const QString& className, const QString& topic,
                                const MissedSentences& misses, const QString& today)
{
    ReportComposer report(document);
    report.align(Qt::AlignHCenter);
    report.font(ReportTitlePoints);
    report.bold(true);
    report.underline(true);
    report.append(QStringLiteral("Missed Sentences Report for ") + className + QStringLiteral("\n\n"));

    report.align(Qt::AlignLeft);
    report.font(ReportBodyPoints);
    report.bold(false);
    report.underline(false);
    report.append(QStringLiteral("Report Date: ") + today + QLatin1Char('\n'));
    report.append(QStringLiteral("Topic: ") + topic + QStringLiteral("\n\n"));
    // Ends the report early, so neither the lessons nor the list of what is still to practise is
    // printed.
    if (!misses.anyAttempt) {
        report.append(QStringLiteral("No student of this class has answered a sentence of this topic yet.\n"));
        return;
    }

    report.italic(true);
    report.append(QStringLiteral("In each lesson, the sentences missed at the first try (a wrong answer or a skip) by "
                                 "the largest share of the students who tried them.\n\n"));
    report.italic(false);
    const QString indent = QStringLiteral("     ");
    for (const LessonMisses& lesson : misses.lessons) {
        report.bold(true);
        report.underline(true);
        report.append(lesson.lesson + QLatin1Char('\n'));
        report.bold(false);
        report.underline(false);
        if (!lesson.tried()) {
            report.append(indent + QStringLiteral("No student has tried this lesson yet.\n\n"));
            continue;
        }
        for (qsizetype i = 0; i < lesson.missed.size(); ++i) {
            const MissedSentence& missed = lesson.missed[i];
            report.append(indent + QString::number(i + 1) + QStringLiteral(". ") + missed.sentence + QLatin1Char('\n'));
            QString detail = indent + indent + QStringLiteral("Missed by ") +
                             missedShareText(missed.missedBy, missed.triedBy);
            // Empty when none of the misses recorded a pick; the line then ends after the share.
            if (!missed.commonPick.isEmpty())
                detail += QStringLiteral("; most common wrong pick: ") + pickText(missed.commonPick);
            report.italic(true);
            report.append(detail + QLatin1Char('\n'));
            report.italic(false);
        }
        if (lesson.triedWithoutMiss > 0)
            report.append(indent +
                          counted(lesson.triedWithoutMiss, QStringLiteral("sentence"), QStringLiteral("sentences")) +
                          QStringLiteral(" tried without a miss.\n"));
        report.append(QStringLiteral("\n"));
    }

    report.bold(true);
    report.underline(true);
    report.append(QStringLiteral("Still to Practise\n"));
    report.bold(false);
    report.underline(false);
    for (const StudentToPractise& student : misses.students) {
        const QString count = student.sentences == 0
                                  ? QStringLiteral("none")
                                  : counted(student.sentences, QStringLiteral("sentence"), QStringLiteral("sentences"));
        report.append(indent + student.name + QStringLiteral(": ") + count + QLatin1Char('\n'));
    }
    report.append(QStringLiteral("\n"));
}
