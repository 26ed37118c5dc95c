// Several computers on one shared program folder: processes that each act as one computer sign the
// same students in, record their quest results, edit their names and set their passwords anew
// (renaming the records), and save the settings lines, all at once. Afterwards every change that was
// reported saved must be in the files, no record and no settings file may be damaged, and no student
// may have two records. With the locks taken out the same run loses writes: see the disabled test.
//
// The computers work on a local temporary folder, or on a real file server: SYNTAVO_SHARE_MOUNTS
// lists mounts of one export, separated by ':' (tests/share/run.sh makes them). Each run then makes a
// new folder on the export, every worker reaches it through another mount (in turn), and the files
// are checked through the first mount and again through every other one, so that a mount that
// shows an old or cut-short copy is caught too.
#include "share_actions.h"
#include "history/attempt_history.h"
#include "platform/text_file.h"
#include "shell/settings_file.h"
#include "support/printers.h"
#include "support/temp_program_folder.h"
#include "teacher/record_key.h"
#include "teacher/student_records.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int ActionsPerWorker = 40;
constexpr int RunSeconds = 90;  // the bound on one run; it takes about a second

const QStringList InitialSettings = {QStringLiteral("qumbrelo"), QString(), QStringLiteral("Sound On"),
                                     QStringLiteral("x3"),       QStringLiteral("x4"), QStringLiteral("x5")};

struct Reports {
    QMap<QString, QStringList> dates;        // student -> every date stamped
    QMap<QString, QString> lastName;         // student -> the first name its one editor saved last
    QMap<QStringList, QString> results;      // {student, topic, lesson} -> result
    QMap<QString, QString> attempts;         // sentence -> student
    QMap<int, QString> lastSetting;          // line -> the text its one writer saved last
};

// The program folder of one run as each computer sees it: the same local temporary folder for all,
// or a new folder on the export of SYNTAVO_SHARE_MOUNTS, one path per mount.
class RunFolder {
public:
    RunFolder()
    {
        const QStringList mounts = qEnvironmentVariable("SYNTAVO_SHARE_MOUNTS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (mounts.isEmpty()) {
            local_.emplace();
            views_ << local_->root();
            return;
        }
        static int made = 0;
        const QString name = QStringLiteral("share-run-%1-%2").arg(QCoreApplication::applicationPid()).arg(made++);
        for (const QString& mount : mounts)
            views_ << QDir(mount).absoluteFilePath(name);
        if (!QDir().mkdir(views_[0]))
            throw std::runtime_error("cannot make a folder on the share " + mounts[0].toStdString());
    }
    ~RunFolder()
    {
        if (!local_)
            QDir(views_[0]).removeRecursively();
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const QStringList& views() const { return views_; }
    const QString& viewOfWorker(int worker) const { return views_[worker % views_.size()]; }

private:
    std::optional<TempProgramFolder> local_;
    QStringList views_;
};

void makeFolder(const QString& root)
{
    const ProgramFolder folder(root);
    const StudentsFolder students(folder);
    ASSERT_EQ(students.CreateClass(sharetest::ClassName), CreateClassResult::Created);
    for (int k = 0; k < sharetest::Students; ++k) {
        // Student 0 has a plain key, as an earlier version wrote it: its first sign-in renames it.
        const QString key = k == 0 ? sharetest::passwordOf(k) : MakeRecordKey(sharetest::passwordOf(k));
        ASSERT_TRUE(students.CreateRecord(sharetest::ClassName, key, QStringLiteral("F%1").arg(k), sharetest::lastNameOf(k)));
    }
    ASSERT_TRUE(textfile::writeLines(folder.path(SettingsFileName), InitialSettings).ok);
}

// The worker of this build, or another one named by SYNTAVO_SHARE_WORKER (an older build's, to see
// this test fail on what it used to do).
QString workerProgram()
{
    const QString other = qEnvironmentVariable("SYNTAVO_SHARE_WORKER");
    return other.isEmpty() ? QStringLiteral(SYNTAVO_SHARE_WORKER) : other;
}

// Starts the workers at once and collects what they report; a worker that fails or overruns the
// bound is a fault of its own.
QStringList runWorkers(const RunFolder& dir, bool withLocks, Reports& reports)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int w = 0; w < sharetest::Workers; ++w) {
        auto& worker = workers.emplace_back(std::make_unique<QProcess>());
        QStringList arguments = {dir.viewOfWorker(w), QString::number(w), QString::number(ActionsPerWorker)};
        if (!withLocks)
            arguments << QStringLiteral("--no-lock");
        worker->start(workerProgram(), arguments);
    }
    QStringList faults;
    const QDeadlineTimer deadline(RunSeconds * 1000);
    for (int w = 0; w < sharetest::Workers; ++w) {
        QProcess& worker = *workers[static_cast<std::size_t>(w)];
        if (!worker.waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)))) {
            worker.kill();
            worker.waitForFinished();
            faults << QStringLiteral("worker %1 did not end within %2 s").arg(w).arg(RunSeconds);
            continue;
        }
        if (worker.exitStatus() != QProcess::NormalExit || worker.exitCode() != 0)
            faults << QStringLiteral("worker %1 failed: %2").arg(w).arg(QString::fromLocal8Bit(worker.readAllStandardError()));
        const QStringList lines = QString::fromLocal8Bit(worker.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList part = line.split(QLatin1Char(' '));
            if (part[0] == QLatin1String("date"))
                reports.dates[part[1]] << part[2];
            else if (part[0] == QLatin1String("name"))
                reports.lastName[part[1]] = part[2];
            else if (part[0] == QLatin1String("attempt"))
                reports.attempts[part[2]] = part[1];
            else if (part[0] == QLatin1String("result"))
                reports.results[{part[1], part[2], part[3]}] = part[4];
            else if (part[0] == QLatin1String("setting"))
                reports.lastSetting[part[1].toInt()] = line.section(QLatin1Char(' '), 2);
        }
    }
    return faults;
}

// Every way in which the files fail what was reported.
QStringList faultsInFiles(const QString& root, const Reports& reports)
{
    QStringList faults;
    const ProgramFolder folder(root);
    const StudentsFolder students(folder);
    const QRegularExpression resultPattern(QStringLiteral("^\\d{1,3}%$"));
    QMap<QString, int> recordsOf;
    QMap<QStringList, QString> recorded;
    QSet<QString> seenAttempts;
    for (const QString& file : students.ListRecords(sharetest::ClassName)) {
        const QStringList lines = ReadRecordLines(students.recordPath(sharetest::ClassName, file)).value_or(QStringList());
        const QString student = lines.value(2);
        const int k = student.mid(1).toInt();
        if (lines.size() < 3 || student != sharetest::lastNameOf(k) || k >= sharetest::Students) {
            faults << QStringLiteral("damaged record %1 (%2 lines)").arg(file).arg(lines.size());
            continue;
        }
        ++recordsOf[student];
        if (!KeyMatches(recordKeyOf(file), sharetest::passwordOf(k)))
            faults << QStringLiteral("%1's record %2 does not open with its password").arg(student, file);
        QString topic;
        for (qsizetype i = 3; i < lines.size(); i += 2) {
            if (lines[i].startsWith(QLatin1Char('*'))) {
                topic = lines[i].mid(1);
                --i;  // a header is one line, not a pair
                continue;
            }
            if (topic.isEmpty() || !resultPattern.match(lines.value(i + 1)).hasMatch()) {
                faults << QStringLiteral("damaged results in %1's record at line %2").arg(student).arg(i + 1);
                break;
            }
            recorded[{student, topic, lines[i]}] = lines[i + 1];
        }
        if (lines[1] != reports.lastName.value(student, QStringLiteral("F%1").arg(k)))
            faults << QStringLiteral("%1's first name is %2, the last one saved %3")
                          .arg(student, lines[1], reports.lastName.value(student));
        // The history: whole lines only, every attempt saved for this student and none of another's.
        const QString historyPath = historyPathOf(students.recordPath(sharetest::ClassName, file));
        QFile historyFile(historyPath);
        const QByteArray history = historyFile.open(QIODevice::ReadOnly) ? historyFile.readAll() : QByteArray();
        const QList<Attempt> attempts = parseHistory(history);
        if (history.count('\n') != attempts.size() || (!history.isEmpty() && !history.endsWith("\r\n")))
            faults << QStringLiteral("damaged history of %1 (%2 attempts in %3 lines)").arg(student).arg(attempts.size()).arg(history.count('\n'));
        for (const Attempt& attempt : attempts) {
            if (reports.attempts.value(attempt.sentence) != student)
                faults << QStringLiteral("%1's history holds attempt %2, saved for %3")
                              .arg(student, attempt.sentence, reports.attempts.value(attempt.sentence, QStringLiteral("nobody")));
            seenAttempts.insert(attempt.sentence);
        }
        const QStringList dates = reports.dates.value(student);
        if (dates.isEmpty() ? lines[0] != NeverSignedIn : !dates.contains(lines[0]))
            faults << QStringLiteral("%1's sign-in date %2 was never stamped").arg(student, lines[0]);
    }
    for (int k = 0; k < sharetest::Students; ++k) {
        if (recordsOf.value(sharetest::lastNameOf(k)) != 1)
            faults << QStringLiteral("%1 has %2 records").arg(sharetest::lastNameOf(k)).arg(recordsOf.value(sharetest::lastNameOf(k)));
    }
    for (auto result = reports.results.begin(); result != reports.results.end(); ++result) {
        if (recorded.value(result.key()) != result.value())
            faults << QStringLiteral("result %1 saved as %2 but the record holds \"%3\"")
                          .arg(result.key().join(QLatin1Char('/')), result.value(), recorded.value(result.key()));
    }
    for (auto attempt = reports.attempts.begin(); attempt != reports.attempts.end(); ++attempt) {
        if (!seenAttempts.contains(attempt.key()))
            faults << QStringLiteral("attempt %1 of %2 was saved but is in no history").arg(attempt.key(), attempt.value());
    }
    for (const QString& file : QDir(students.classPath(sharetest::ClassName)).entryList({QStringLiteral("*.his")}, QDir::Files)) {
        if (!QFileInfo::exists(students.recordPath(sharetest::ClassName, recordKeyOf(file) + RecordExtension)))
            faults << QStringLiteral("history %1 was left behind by its record").arg(file);
    }
    for (auto result = recorded.begin(); result != recorded.end(); ++result) {
        if (!reports.results.contains(result.key()))
            faults << QStringLiteral("result %1 is in a record but was never saved there").arg(result.key().join(QLatin1Char('/')));
    }

    const QStringList settings = ReadSettingsLines(folder).value_or(QStringList());
    if (settings.size() != InitialSettings.size() || !settings.value(1).isEmpty())
        faults << QStringLiteral("damaged settings file: ") + settings.join(QLatin1Char('|'));
    for (int w = 0; w < sharetest::Workers; ++w) {
        const int k = sharetest::settingsLineOf(w);
        const QString expected = reports.lastSetting.value(k, InitialSettings.value(k));
        if (settings.value(k) != expected)
            faults << QStringLiteral("settings line %1 reads %2, the last one saved %3").arg(k).arg(settings.value(k), expected);
    }
    if (QFileInfo::exists(folder.path(SettingsLockFileName)) ||
        QFileInfo::exists(folder.path(QStringLiteral("students/Room 5/") + ClassLockFileName)))
        faults << QStringLiteral("a lock file was left behind");
    return faults;
}

// The bytes of every file of the folder that the program reads (hidden ones left out).
QMap<QString, QByteArray> contentsOf(const QString& root)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        contents[QDir(root).relativeFilePath(file.fileName())] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(cannot be opened)");
    }
    return contents;
}

// What the other mounts show that the first one does not: a file missing, added or different, and
// every fault of the files as read there that was not seen through the first.
QStringList faultsThroughOtherMounts(const RunFolder& dir, const Reports& reports, const QStringList& seenFirst)
{
    QStringList faults;
    const QMap<QString, QByteArray> first = contentsOf(dir.views()[0]);
    for (qsizetype m = 1; m < dir.views().size(); ++m) {
        const QString& view = dir.views()[m];
        // A mount keeps the attributes it was last given for a moment (FUSE's attribute timeout,
        // a second by default): right after the last write it may still read a file short. A copy
        // that stays old or short past that moment is a fault; one that catches up is not.
        QMap<QString, QByteArray> here = contentsOf(view);
        const QDeadlineTimer settle(3000);
        while (here != first && !settle.hasExpired()) {
            QThread::msleep(250);
            here = contentsOf(view);
        }
        for (auto file = first.begin(); file != first.end(); ++file) {
            if (!here.contains(file.key()))
                faults << QStringLiteral("%1 is missing through %2").arg(file.key(), view);
            else if (here[file.key()] != file.value())
                faults << QStringLiteral("%1 reads %2 bytes through %3, %4 through %5")
                              .arg(file.key()).arg(here[file.key()].size()).arg(view).arg(file.value().size()).arg(dir.views()[0]);
        }
        for (auto file = here.begin(); file != here.end(); ++file) {
            if (!first.contains(file.key()))
                faults << QStringLiteral("%1 is there through %2 only").arg(file.key(), view);
        }
        for (const QString& fault : faultsInFiles(view, reports)) {
            if (!seenFirst.contains(fault))
                faults << QStringLiteral("through %1: %2").arg(view, fault);
        }
    }
    return faults;
}

QStringList faultsOfOneRun(bool withLocks)
{
    const RunFolder dir;
    makeFolder(dir.views()[0]);
    Reports reports;
    QStringList faults = runWorkers(dir, withLocks, reports);
    if (reports.results.isEmpty() || reports.dates.isEmpty() || reports.attempts.isEmpty())
        faults << QStringLiteral("the workers saved nothing");
    const QStringList seenFirst = faultsInFiles(dir.views()[0], reports);
    return faults + seenFirst + faultsThroughOtherMounts(dir, reports, seenFirst);
}

TEST(SharedFolderTest, ComputersWorkingOnTheSameRecordsAndSettingsLoseNothing)
{
    constexpr int Runs = 4;
    for (int run = 0; run < Runs; ++run) {
        const QStringList faults = faultsOfOneRun(true);
        std::cout << "shared-folder run " << run << ": " << faults.size() << " faults\n";
        EXPECT_TRUE(faults.isEmpty()) << "run " << run << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// Two roster editors on two computers add a student each with the same password at the same moment,
// round after round: at most one of the two may be saved, or that password would always sign in the
// first of them and the other's quests would go into that record.
TEST(SharedFolderTest, TwoRosterEditorsNeverGiveTwoStudentsOnePassword)
{
    const RunFolder dir;
    {
        const StudentsFolder students{ProgramFolder(dir.views()[0])};
        ASSERT_EQ(students.CreateClass(sharetest::ClassName), CreateClassResult::Created);
    }
    constexpr int Editors = 2;
    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 1500;  // when every worker has started
    std::vector<std::unique_ptr<QProcess>> editors;
    for (int w = 0; w < Editors; ++w) {
        auto& editor = editors.emplace_back(std::make_unique<QProcess>());
        editor->start(workerProgram(), {dir.viewOfWorker(w), QString::number(w), QString::number(sharetest::RaceRounds),
                                        QStringLiteral("--new-students"), QString::number(start)});
    }
    qsizetype added = 0;
    for (auto& editor : editors) {
        ASSERT_TRUE(editor->waitForFinished(120000)) << "an editor overran";
        ASSERT_EQ(editor->exitCode(), 0) << editor->readAllStandardError().toStdString();
        added += QString::fromUtf8(editor->readAllStandardOutput()).count(QStringLiteral("added "));
    }
    EXPECT_GE(added, sharetest::RaceRounds) << "every round saved one of the two students";

    const StudentsFolder students{ProgramFolder(dir.views()[0])};
    QStringList faults;
    for (int r = 0; r < sharetest::RaceRounds; ++r) {
        QStringList holders;
        for (const QString& file : students.ListRecords(sharetest::ClassName)) {
            if (KeyMatches(recordKeyOf(file), sharetest::racePasswordOf(r)))
                holders << recordLine(ReadRecordLines(students.recordPath(sharetest::ClassName, file)).value_or(QStringList()), 3);
        }
        if (holders.size() > 1)
            faults << QStringLiteral("%1 signs in %2").arg(sharetest::racePasswordOf(r), holders.join(QStringLiteral(" and ")));
    }
    std::cout << "roster race: " << added << " students added in " << sharetest::RaceRounds << " rounds, "
              << faults.size() << " passwords given twice\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Shows that the test above can fail: without the locks the same runs lose writes, damage nothing
// on the disk (writes stay atomic) but leave lost results, names, settings lines or a second record.
// Run it with --gtest_also_run_disabled_tests.
TEST(SharedFolderTest, DISABLED_WithoutTheLocksWritesAreLost)
{
    constexpr int Runs = 20;
    int failedRuns = 0;
    for (int run = 0; run < Runs; ++run) {
        const QStringList faults = faultsOfOneRun(false);
        failedRuns += faults.isEmpty() ? 0 : 1;
        std::cout << "run " << run << ": " << faults.size() << " faults" << (faults.isEmpty() ? "" : ", first: ")
                  << faults.value(0).toStdString() << "\n";
    }
    std::cout << failedRuns << " of " << Runs << " runs without the locks failed\n";
    EXPECT_GT(failedRuns, 0);
}

}  // namespace
