#pragma once
// The two versions of every file that the crash writer switches between. Records and settings are
// made long so that a kill often lands in the middle of a write.
#include "platform/program_folder.h"
#include "teacher/student_records.h"

#include <QStringList>

namespace crashtest {

inline const QString ClassName = QStringLiteral("Room 5");
inline const QStringList RecordNames = {QStringLiteral("ann.stu"), QStringLiteral("bob.stu")};

inline QStringList recordVersion(const QString& name, int version)
{
    QStringList lines = {QStringLiteral("12/15/2026"), name, QStringLiteral("Version %1").arg(version)};
    const int lessons = version == 0 ? 3000 : 4500;
    for (int lesson = 0; lesson < lessons; ++lesson) {
        if (lesson % 30 == 0)
            lines << QStringLiteral("*Topic %1").arg(lesson / 30);
        lines << QStringLiteral("Lesson %1").arg(lesson) << QStringLiteral("%1%").arg((lesson + version * 7) % 101);
    }
    return lines;
}

// The settings versions differ in one long line only, the one the writer replaces: the settings
// writer keeps every other line as it stands in the file.
inline constexpr int SettingsLineSwitched = 3;

inline QStringList settingsVersion(int version)
{
    QStringList lines = {QStringLiteral("argon2id$teacher"), QString(), QStringLiteral("Sound On"),
                         QStringLiteral("version %1 ").arg(version).repeated(version == 0 ? 12000 : 18000)};
    for (int extra = 0; extra < 4000; ++extra)
        lines << QStringLiteral("carried line %1").arg(extra);
    return lines;
}

inline QString recordPath(const ProgramFolder& folder, const QString& name)
{
    return StudentsFolder(folder).recordPath(ClassName, name);
}

}  // namespace crashtest
