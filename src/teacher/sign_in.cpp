#include "teacher/sign_in.h"

#include "shell/password_hash.h"
#include "teacher/record_key.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int MaxWorkers = 4;
// The longest the calling thread waits before it runs `whileChecking` again, though no check has
// ended: about two frames, so a window it paints never looks hung.
constexpr auto WaitSlice = std::chrono::milliseconds(30);

}  // namespace

int signInWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, MaxWorkers);
}

std::optional<qsizetype> firstMatchingIndex(qsizetype count, const std::function<bool(qsizetype)>& matches,
                                            int workers, const WhileChecking& whileChecking)
{
    if (count <= 0)
        return std::nullopt;
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> firstMatch = count;
    std::mutex mutex;
    std::condition_variable progress;
    qsizetype checksEnded = 0;  // guarded by mutex, as is:
    int threadsEnded = 0;

    const auto work = [&] {
        // All the checks of this thread hash in one block of memory (taken at the first hash).
        const passwordhash::ReusedHashMemory reused;
        for (qsizetype i = next++; i < count && i < firstMatch.load(); i = next++) {
            const bool matched = matches(i);
            if (matched) {
                qsizetype known = firstMatch.load();
                while (i < known && !firstMatch.compare_exchange_weak(known, i)) {
                }
            }
            {
                const std::lock_guard lock(mutex);
                ++checksEnded;
            }
            progress.notify_all();
            if (matched)
                break;
        }
        {
            const std::lock_guard lock(mutex);
            ++threadsEnded;
        }
        progress.notify_all();
    };

    std::vector<std::thread> threads;
    const qsizetype wanted = std::min<qsizetype>(std::max(workers, 1), count);
    for (qsizetype t = 0; t < wanted; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the others share the work
        }
    }
    if (threads.empty()) {
        work();  // not a single thread: the caller checks, and waits meanwhile
    } else {
        const int started = static_cast<int>(threads.size());
        std::unique_lock lock(mutex);
        while (threadsEnded < started) {
            const qsizetype seen = checksEnded;  // a check that ends during the call is not missed
            if (whileChecking) {
                lock.unlock();
                whileChecking();
                lock.lock();
            }
            progress.wait_for(lock, WaitSlice, [&] { return threadsEnded == started || checksEnded != seen; });
        }
    }
    for (std::thread& thread : threads)
        thread.join();

    if (firstMatch.load() == count)
        return std::nullopt;
    return firstMatch.load();
}

std::optional<qsizetype> firstMatchingKey(const QStringList& keys, const QString& typed, int workers,
                                          const WhileChecking& whileChecking)
{
    return firstMatchingIndex(
        keys.size(), [&](qsizetype i) { return KeyMatches(keys.at(i), typed); }, workers, whileChecking);
}

std::optional<StudentRecordMatch> findStudentRecord(const StudentsFolder& students, const QString& className,
                                                     const QString& typed, int workers,
                                                     const WhileChecking& whileChecking)
{
    const QStringList files = students.ListRecords(className);
    QStringList keys;
    keys.reserve(files.size());
    for (const QString& file : files)
        keys.append(recordKeyOf(file));
    const std::optional<qsizetype> match = firstMatchingKey(keys, typed, workers, whileChecking);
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
