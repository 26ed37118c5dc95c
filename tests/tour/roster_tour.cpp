// A tour of the teacher's student management for looking at it: run under a real display
// (xvfb-run), it enrols a small class in DATA_DIR's students folder, opens the roster editor with
// the student panel editing one student (roster-editor), shows the class summary report in the
// editor (class-report) and the class chooser that "Student Sign-In" opens on the main menu
// (sign-in-class). Usage:
//   syntavo-roster-tour DATA_DIR OUT_DIR
// DATA_DIR should be a scratch copy of the data folder: the class "Room 5" is written into it.
#include "platform/fonts.h"
#include "shell/navigation.h"
#include "support/fake_sound_backend.h"
#include "support/scripted_platform.h"
#include "teacher/record_key.h"
#include "teacher/stu_list.h"
#include "teacher/stu_manage_form.h"
#include "teacher/student_records.h"
#include "tour/tour_support.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using tour::click;
using tour::waitFor;

const QString Room = QStringLiteral("Room 5");

struct Student {
    const char* first;
    const char* last;
    const char* password;
    QStringList rest;  // the date line and the results
};

bool enrol(const StudentsFolder& students)
{
    students.CreateClass(Room);
    const std::array<Student, 3> roster{{
        {"Ann", "Lee", "tiger7", {"10/2/2026", "*Nouns", "Proper nouns", "85%", "Common nouns", "100%", "*Verbs", "Action verbs", "60%"}},
        {"Bo", "Kim", "zebra", {"12/14/2026", "*Adjectives", "Comparing adjectives", "70%"}},
        {"Cy", "Lo", "owl", {"*****"}},
    }};
    for (const Student& s : roster) {
        const QString key = MakeRecordKey(QString::fromLatin1(s.password));
        if (!students.CreateRecord(Room, key, QString::fromLatin1(s.first), QString::fromLatin1(s.last)))
            return false;
        QStringList lines{s.rest.first(), QString::fromLatin1(s.first), QString::fromLatin1(s.last)};
        lines += s.rest.mid(1);
        if (!WriteRecordLines(students.recordPath(Room, key + RecordExtension), lines))
            return false;
    }
    return true;
}

void choose(QWidget* window, const QString& entry)
{
    auto* list = window->findChild<QListWidget*>(QStringLiteral("List1"));
    const auto found = list->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no %s", qPrintable(entry));
    list->setCurrentItem(found.first());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        qFatal("usage: syntavo-roster-tour DATA_DIR OUT_DIR");
    tour::Stage stage(argv[1]);
    ProgramState& state = stage.state;
    AppContext& context = stage.context;
    const tour::Shots shots(QString::fromLocal8Bit(argv[2]));
    if (!enrol(StudentsFolder(context.folder)))
        qFatal("cannot write the class into %s", argv[1]);

    state.CurrentClass = Room;
    showStuList(context);
    QWidget* roster = waitFor("StuList");
    choose(roster, QStringLiteral("Bo Kim"));
    click(roster->findChild<QPushButton*>(QStringLiteral("Command3")));  // Edit Student
    shots.shot("roster-editor");
    roster->close();

    showStuManageForm(context);
    QWidget* management = waitFor("StuManageForm");
    click(management->findChild<QPushButton*>(QStringLiteral("Command1_3")));  // Class Report
    QWidget* chooser = waitFor("ChooseClassForm");
    choose(chooser, Room);
    click(chooser->findChild<QPushButton*>(QStringLiteral("Command1")));
    QWidget* report = waitFor("QuizForm");
    shots.shot("class-report");
    report->hide();

    showMainMenu(context);
    QWidget* title = waitFor("Title");
    click(title->findChild<QPushButton*>(QStringLiteral("Command2")));  // Student Sign-In
    QWidget* signIn = waitFor("ChooseClassForm");
    choose(signIn, Room);
    shots.shot("sign-in-class");
    return 0;
}
