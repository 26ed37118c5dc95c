// Signing in to a class of 40 students whose records all carry hashed keys at the real cost: the
// student waits while every key of the class may be checked. Measured on one thread and on two.
#include "shell/password_hash.h"
#include "teacher/record_key.h"
#include "teacher/sign_in.h"

#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString Room = QStringLiteral("Room 5");
constexpr int ClassSize = 40;

struct ClassOf40 {
    QTemporaryDir dir;
    StudentsFolder students{ProgramFolder(dir.path())};
    QString lastListedPassword;  // its key is checked last, so every key of the class is hashed

    ClassOf40()
    {
        students.CreateClass(Room);
        QHash<QString, QString> passwordOfFile;
        for (int i = 0; i < ClassSize; ++i) {
            const QString password = QStringLiteral("pupil%1").arg(i);
            const QString key = MakeRecordKey(password);
            students.CreateRecord(Room, key, QStringLiteral("First%1").arg(i), QStringLiteral("Last"));
            passwordOfFile.insert(key + RecordExtension, password);
        }
        lastListedPassword = passwordOfFile.value(students.ListRecords(Room).last());
    }
};

ClassOf40& classOf40()
{
    static ClassOf40 room;
    return room;
}

void BM_SignInLastStudentOfForty(benchmark::State& state)
{
    ClassOf40& room = classOf40();
    const int workers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const std::optional<StudentRecordMatch> match =
            findStudentRecord(room.students, Room, room.lastListedPassword, workers);
        if (!match) {
            state.SkipWithError("the student's record was not found");
            break;
        }
        benchmark::DoNotOptimize(completeSignIn(room.students, *match, room.lastListedPassword, QStringLiteral("1/1/2027")));
    }
}
// CPU time is the whole process's: the keys are hashed on threads other than the measuring one.
BENCHMARK(BM_SignInLastStudentOfForty)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One key checked against a password that is not its own: the cost every key of the class adds,
// hashed as a sign-in's thread hashes its keys, in memory kept from the key before.
void BM_OneKeyCheck(benchmark::State& state)
{
    const QString key = MakeRecordKey(QStringLiteral("pupil"));
    const passwordhash::ReusedHashMemory reused;
    for (auto _ : state) {
        if (KeyMatches(key, QStringLiteral("another"))) {
            state.SkipWithError("a wrong password matched");
            break;
        }
    }
}
BENCHMARK(BM_OneKeyCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
