/*
 * Finds the student whose record key matches a typed password, and then records the sign-in. The
 * search spreads the key checks over a few threads, while the calling thread waits and keeps
 * running whileChecking. findStudentRecord turns the matching index back into a file and reads it;
 * completeSignIn takes that match, writes today's date under the class's lock and, where the key
 * is not yet hashed, renames the record to a hashed one. The search runs without the lock, so
 * completeSignIn must cope with a record that has moved since.
 */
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
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that one
    // worker.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(cores), 1, MaxWorkers);
}

// Gives the lowest matching index, as a plain loop from 0 would, whichever thread finishes first.
// `matches` is called from several threads at once, so it must not change shared data without
// guarding it.
std::optional<qsizetype> firstMatchingIndex(qsizetype count, const std::function<bool(qsizetype)>& matches,
                                            int workers, const WhileChecking& whileChecking)
{
    if (count <= 0)
        return std::nullopt;
    std::atomic<qsizetype> next = 0;
    // The value count stands for "no match yet", and lets the loop test and the minimum below work
    // without a special case.
    std::atomic<qsizetype> firstMatch = count;
    std::mutex mutex;
    std::condition_variable progress;
    qsizetype checksEnded = 0;  // guarded by mutex, as is:
    int threadsEnded = 0;

    const auto work = [&] {
        // All the checks of this thread hash in one block of memory (taken at the first hash).
        const passwordhash::ReusedHashMemory reused;
        // Indexes are handed out in rising order, and one below the best match is still checked
        // after a match is found. Stopping at the first match instead could return a later index.
        for (qsizetype i = next++; i < count && i < firstMatch.load(); i = next++) {
            const bool matched = matches(i);
            if (matched) {
                qsizetype known = firstMatch.load();
                // Lowers firstMatch to i unless it is lower already; a failed exchange reloads
                // known. If 5 matched first and then 3, the result becomes 3; in the other order 5
                // changes nothing.
                while (i < known && !firstMatch.compare_exchange_weak(known, i)) {
                }
            }
            {
                // Counted under the mutex so that the waiting thread cannot miss the change
                // between testing its condition and going to sleep.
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
    // No more threads than checks, and at least one even for a worker count of 0: 4 workers and 2
    // keys start 2 threads.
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
        // The wait counts the threads that really started; waiting for the number wanted would
        // never end if one could not be created.
        const int started = static_cast<int>(threads.size());
        std::unique_lock lock(mutex);
        while (threadsEnded < started) {
            const qsizetype seen = checksEnded;  // a check that ends during the call is not missed
            if (whileChecking) {
                // The mutex is let go during the call, since workers need it to count each
                // finished check and would otherwise stall behind the window's painting.
                lock.unlock();
                whileChecking();
                lock.lock();
            }
            progress.wait_for(lock, WaitSlice, [&] { return threadsEnded == started || checksEnded != seen; });
        }
    }
    // The threads use this function's local variables by reference, and destroying a std::thread
    // that was not joined ends the program.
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
    // keys and files run parallel, so the matching index also names the file. An empty result
    // means either that no key matched or that the matching record could not be read.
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
    constexpr int Attempts = 3;
    std::optional<StudentRecordMatch> found = match;
    // A round is repeated only when the record was gone; every other outcome returns. The loop
    // also ends when the new search finds nobody.
    for (int attempt = 0; attempt < Attempts && found; ++attempt) {
        QString fileName = found->fileName;
        const QString path = students.recordPath(found->className, fileName);
        QString why;
        // fileName and why are captured by reference, so the result carries the new path after a
        // rename and the reason set by a failed update.
        const auto signedIn = [&](const QStringList& lines, RecordUpdate written) {
            return SignedInStudent{students.recordPath(found->className, fileName),
                                   recordLine(lines, 2) + QLatin1Char(' ') + recordLine(lines, 3),
                                   recordLine(lines, 2),
                                   recordLine(lines, 3),
                                   written,
                                   why};
        };
        // Hashed before the lock is taken: the lock is held only for the reads and writes.
        const QString hashedKey = isHashedKey(recordKeyOf(fileName)) ? QString() : MakeRecordKey(typed);
        ClassLock lock(students.classPath(found->className));
        if (!lock.held()) {
            // Without the lock nothing is written, but the student's names are still returned from
            // the lines read at the search, with the lock's state as the outcome.
            const RecordUpdate written = updateOfLockState(lock.state(), &why);
            return signedIn(found->lines, written);
        }
        QStringList lines;
        const RecordUpdate written = UpdateRecordLocked(
            path,
            [&](const QStringList& current) {
                // The update starts from the lines as they are now, not those of the search, so
                // results saved in between are kept. The copy outside the callback supplies the
                // names returned below.
                lines = withFullHeader(current);
                lines[0] = today;
                return lines;
            },
            &why);
        if (written == RecordUpdate::Gone) {  // renamed or removed on another computer: look again
            // Released before the search, which hashes key after key and would keep other
            // computers waiting for the class.
            lock.release();
            found = findStudentRecord(students, found->className, typed);
            continue;
        }
        if (written == RecordUpdate::Failed)
            return signedIn(found->lines, written);
        // Empty when the key was hashed already or no new key could be made. A rename that fails
        // leaves the record under its old name and does not change the outcome, as the date is
        // already written.
        if (!hashedKey.isEmpty()) {
            if (const std::optional<QString> renamed = students.RenameRecord(found->className, fileName, hashedKey))
                fileName = *renamed;
        }
        return signedIn(lines, written);
    }
    return {{}, {}, {}, {}, RecordUpdate::Gone, RecordUpdateWhy(RecordUpdate::Gone)};
}
