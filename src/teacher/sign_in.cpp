#include "teacher/sign_in.h"

#include "teacher/record_key.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int MaxWorkers = 4;

}  // namespace

int signInWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, MaxWorkers);
}

std::optional<qsizetype> firstMatchingKey(const QStringList& keys, const QString& typed, int workers)
{
    const qsizetype count = keys.size();
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> firstMatch = count;
    const auto work = [&] {
        for (qsizetype i = next++; i < count && i < firstMatch.load(); i = next++) {
            if (!KeyMatches(keys.at(i), typed))
                continue;
            qsizetype known = firstMatch.load();
            while (i < known && !firstMatch.compare_exchange_weak(known, i)) {
            }
            return;
        }
    };

    std::vector<std::thread> helpers;
    const qsizetype helperCount = std::min<qsizetype>(workers, count) - 1;
    for (qsizetype h = 0; h < helperCount; ++h) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others share the work
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();

    if (firstMatch.load() == count)
        return std::nullopt;
    return firstMatch.load();
}

std::optional<StudentRecordMatch> findStudentRecord(const StudentsFolder& students, const QString& className,
                                                     const QString& typed, int workers)
{
    const QStringList files = students.ListRecords(className);
    QStringList keys;
    keys.reserve(files.size());
    for (const QString& file : files)
        keys.append(recordKeyOf(file));
    const std::optional<qsizetype> match = firstMatchingKey(keys, typed, workers);
    if (!match)
        return std::nullopt;
    const QString fileName = files.at(*match);
    std::optional<QStringList> lines = ReadRecordLines(students.recordPath(className, fileName));
    if (!lines)
        return std::nullopt;
    return StudentRecordMatch{className, fileName, std::move(*lines)};
}

SignedInStudent completeSignIn(const StudentsFolder& students, const StudentRecordMatch& match, const QString& typed,
                               const QString& today)
{
    QStringList lines = withFullHeader(match.lines);
    lines[0] = today;
    QString fileName = match.fileName;
    WriteRecordLines(students.recordPath(match.className, fileName), lines);

    if (!isHashedKey(recordKeyOf(fileName))) {
        const QString hashedKey = MakeRecordKey(typed);
        if (!hashedKey.isEmpty()) {
            if (const std::optional<QString> renamed = students.RenameRecord(match.className, fileName, hashedKey))
                fileName = *renamed;
        }
    }
    return {students.recordPath(match.className, fileName),
            recordLine(lines, 2) + QLatin1Char(' ') + recordLine(lines, 3)};
}
