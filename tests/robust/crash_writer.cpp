// Helper of the crash-safety test: rewrites the student records and the settings file of a program
// folder in an endless loop through the program's own writers, switching every file between its
// two versions, until it is killed. Prints "writing" once it has started. With --in-place it
// rewrites the records in place instead, as an unsafe writer would: the crash-safety test must
// then find half-written records (a check that the test can fail).
#include "crash_versions.h"
#include "platform/text_codec.h"
#include "shell/settings_file.h"

#include <QFile>
#include <cstring>
#include <cstdio>

int main(int argc, char** argv)
{
    const bool inPlace = argc == 3 && std::strcmp(argv[2], "--in-place") == 0;
    if (argc != 2 && !inPlace) {
        std::fputs("usage: syntavo_crash_writer PROGRAM_FOLDER [--in-place]\n", stderr);
        return 2;
    }
    const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
    const QStringList settings[] = {crashtest::settingsVersion(0), crashtest::settingsVersion(1)};
    QList<QStringList> records[2];
    for (int version = 0; version < 2; ++version) {
        for (const QString& name : crashtest::RecordNames)
            records[version].append(crashtest::recordVersion(name, version));
    }
    std::puts("writing");
    std::fflush(stdout);
    for (int round = 0;; ++round) {
        const int version = 1 - round % 2;
        for (qsizetype k = 0; k < crashtest::RecordNames.size(); ++k) {
            const QString path = crashtest::recordPath(folder, crashtest::RecordNames.at(k));
            if (inPlace) {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return 1;
                for (const QString& line : records[version].at(k))
                    file.write(textcodec::encode(line + QStringLiteral("\r\n")));
            } else if (!WriteRecordLines(path, records[version].at(k))) {
                return 1;
            }
        }
        const int k = crashtest::SettingsLineSwitched;
        if (!ReplaceSettingsLine(folder, settings[version], k, settings[version].at(k)).ok)
            return 1;
    }
}
