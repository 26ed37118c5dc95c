// Helper of the shared-folder test: one computer of a classroom whose program folder is shared.
// It works on the class "Room 5" and the settings file of the folder through the program's own
// operations, as fast as it can, and prints a line for every change that was reported saved:
//   date S<k> <text>            a sign-in of student k stamped <text>
//   result S<k> <topic> <lesson> <result>   a quest result was recorded
//   attempt S<k> <sentence>     an answered item was added to the student's history
//   name S<k> <first name>      the roster editor saved a new first name
//   rekey S<k>                  the roster editor set the student's password anew (a rename)
//   setting <k> <text>          line k (from 0) of the settings file was saved
// With --new-students START_MS instead, it is a roster editor adding a student in every round, all
// workers in step: round r begins at START_MS + r * RaceRoundMs (milliseconds since the epoch) and
// adds "A<worker> R<worker>-<r>" with the password race<r>, the one every other worker gives its
// student in that round; it prints "added <r>" for every student saved.
// Student k has the last name S<k> and the password pw<k>. Only worker k changes student k's
// first name and only worker w changes settings line settingsLineOf(w), so that the last value a
// worker reports is the value the files must hold at the end.
#include "share_actions.h"
#include "platform/file_lock.h"
#include "shell/password_hash.h"
#include "shell/settings_file.h"
#include "history/attempt_history.h"
#include "teacher/record_quest_result.h"
#include "teacher/roster.h"
#include "teacher/sign_in.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

void report(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

std::optional<qsizetype> rowOf(const Roster& roster, int student)
{
    for (qsizetype row = 0; row < roster.size(); ++row) {
        if (roster[row].lastName == sharetest::lastNameOf(student))
            return row;
    }
    return std::nullopt;
}

// Two roster editors on two computers give their new students the same password at one moment.
int raceNewStudents(const StudentsFolder& students, int worker, int rounds, qint64 startMs)
{
    for (int r = 0; r < rounds; ++r) {
        const qint64 wait = startMs + r * sharetest::RaceRoundMs - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0)
            QThread::msleep(static_cast<unsigned long>(wait));
        const StudentEntry entry{QStringLiteral("A%1").arg(worker), QStringLiteral("R%1-%2").arg(worker).arg(r),
                                 sharetest::racePasswordOf(r)};
        if (saveNewStudent(students, sharetest::ClassName, entry).saved)
            report(QStringLiteral("added %1").arg(r));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fputs("usage: syntavo_share_worker PROGRAM_FOLDER WORKER ACTIONS [--no-lock | --new-students START_MS]\n", stderr);
        return 2;
    }
    const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
    const int worker = std::atoi(argv[2]);
    const int actions = std::atoi(argv[3]);
    filelock::takeLocksOutForTesting(argc > 4 && std::strcmp(argv[4], "--no-lock") == 0);
    passwordhash::useFastHashingForTesting(true);

    const StudentsFolder students(folder);
    if (argc == 6 && std::strcmp(argv[4], "--new-students") == 0)
        return raceNewStudents(students, worker, actions, std::atoll(argv[5]));
    // Every run takes other turns, so that many runs meet many interleavings.
    std::mt19937 random(static_cast<unsigned>(worker) * 7919U + static_cast<unsigned>(QCoreApplication::applicationPid()));
    std::uniform_int_distribution<int> anyStudent(0, sharetest::Students - 1);
    std::uniform_int_distribution<int> anyAction(0, 9);
    QString studentFile;  // the signed-in student's record, as the program keeps it
    int signedInStudent = -1;
    QString signedInFirstName;
    // The settings as a dialog read them when it opened, some actions ago.
    QStringList settingsSeen = ReadSettingsLines(folder).value_or(QStringList());

    for (int i = 0; i < actions; ++i) {
        const QString tag = QStringLiteral("%1.%2").arg(worker).arg(i);
        const int action = anyAction(random);
        if (action <= 2 || studentFile.isEmpty()) {  // sign in
            const int student = anyStudent(random);
            const QString password = sharetest::passwordOf(student);
            const std::optional<StudentRecordMatch> match = findStudentRecord(students, sharetest::ClassName, password, 1);
            if (!match)
                continue;
            const SignedInStudent signedIn = completeSignIn(students, *match, password, QStringLiteral("D") + tag);
            if (signedIn.written != RecordUpdate::Saved)
                continue;
            studentFile = signedIn.studentFile;
            signedInStudent = student;
            signedInFirstName = recordLine(ReadRecordLines(studentFile).value_or(QStringList()), 2);
            report(QStringLiteral("date %1 D%2").arg(sharetest::lastNameOf(student), tag));
        } else if (action <= 5) {  // a quest ends
            const QString topic = QStringLiteral("W%1").arg(worker);
            const QString lesson = QStringLiteral("L%1").arg(i);
            const std::int32_t treasure = 10000 * (i % 21);
            // The chests answered on the way, each into the history as the map adds them.
            ResultOwner owner{studentFile, signedInFirstName, sharetest::lastNameOf(signedInStudent)};
            for (int chest = 0; chest < 2; ++chest) {
                const QString sentence = QStringLiteral("%1-%2").arg(tag).arg(chest);
                const Attempt attempt{QDateTime::currentDateTime(), topic, lesson, chest + 1, sentence, AttemptMode::Quest,
                                      QStringLiteral("find"), ItemOutcome{ItemOutcome::Result::Wrong, QStringLiteral("pick")}};
                if (RecordAttempt(owner, attempt) == RecordUpdate::Saved)
                    report(QStringLiteral("attempt %1 %2").arg(sharetest::lastNameOf(signedInStudent), sentence));
            }
            studentFile = owner.recordPath;
            if (RecordQuestResult(studentFile, topic, lesson, treasure) == RecordUpdate::Saved) {
                report(QStringLiteral("result %1 %2 %3 %4")
                           .arg(sharetest::lastNameOf(signedInStudent), topic, lesson, resultLine(ResultPercent(treasure))));
            }
        } else if (action <= 7) {  // the roster editor: a name, or the password set anew
            const bool ownStudent = worker < sharetest::Students && action == 6;
            const int student = ownStudent ? worker : anyStudent(random);
            const Roster roster = FillRoster(students, sharetest::ClassName);
            const std::optional<qsizetype> row = rowOf(roster, student);
            if (!row)
                continue;
            StudentEntry entry{roster[*row].firstName, roster[*row].lastName, {}};
            if (ownStudent)
                entry.firstName = QStringLiteral("N") + tag;
            else
                entry.password = sharetest::passwordOf(student);
            if (!saveEditedStudent(students, sharetest::ClassName, roster, *row, entry).saved)
                continue;
            report(ownStudent ? QStringLiteral("name %1 %2").arg(sharetest::lastNameOf(student), entry.firstName)
                              : QStringLiteral("rekey %1").arg(sharetest::lastNameOf(student)));
        } else {  // a settings dialog saves the line it owns
            const int k = sharetest::settingsLineOf(worker);
            const QString text = k == 2 ? (i % 2 == 0 ? SoundOnText : SoundOffText) : QStringLiteral("V") + tag;
            if (ReplaceSettingsLine(folder, settingsSeen, k, text).ok)
                report(QStringLiteral("setting %1 %2").arg(k).arg(text));
            settingsSeen = ReadSettingsLines(folder).value_or(settingsSeen);
        }
    }
    return 0;
}
