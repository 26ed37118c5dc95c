// Screenshots of the worksheet's way out: run under a real display (xvfb-run), it generates a
// worksheet, opens the picture chooser with a preview (saved as addpic.png), adds the picture and
// prints the worksheet to a PDF file. Usage:
//   syntavo-worksheet-files-tour DATA_DIR OUT_DIR
// then render the PDF's first page: pdftoppm -png -r 72 -singlefile OUT_DIR/printed-worksheet.pdf ...
#include "lessons/lesson.h"
#include "tour/tour_support.h"
#include "worksheets/add_pic.h"
#include "worksheets/quiz_form.h"
#include "worksheets/show_in_editor.h"
#include "worksheets/worksheet_generation.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace {

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    return nullptr;
}

void trigger(QWidget* editor, const char* name)
{
    auto* action = editor->findChild<QAction*>(QLatin1String(name));
    if (!action)
        qFatal("no %s", name);
    action->trigger();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        qFatal("usage: syntavo-worksheet-files-tour DATA_DIR OUT_DIR");
    tour::Stage stage(argv[1]);
    ScriptedPlatform& platform = stage.platform;
    ProgramState& state = stage.state;
    const ProgramFolder& folder = stage.context.folder;
    AppContext& context = stage.context;
    const QString out = QString::fromLocal8Bit(argv[2]);

    state.TopicName = QStringLiteral("Nouns");
    state.LessonName = QStringLiteral("Level 1 - Common and Proper Nouns");
    state.DirectionsText =
        QStringLiteral("Is the noun in parentheses a common noun or a proper noun? Circle your answer.");
    const LessonLoad load = LoadLesson(folder, state.TopicName, state.LessonName);
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    QTextDocument sheet;
    QTextDocument key;
    GenerateWorksheet(state, load.lesson, sheet, key);
    QuizForm* editor = ShowInEditor(context, sheet, &key);
    QTest::qWait(500);

    // The picture goes on a line of its own after the worksheet's title, as a teacher would put it.
    QTextCursor caret = editor->quizBox()->textCursor();
    caret.movePosition(QTextCursor::Start);
    caret.movePosition(QTextCursor::EndOfBlock);
    caret.insertBlock();
    editor->quizBox()->setTextCursor(caret);

    trigger(editor, "ClipartButton");
    auto* chooser = qobject_cast<AddPic*>(window("AddPic"));
    if (!chooser)
        qFatal("no picture chooser");
    chooser->setFolder(folder.path(QStringLiteral("\\graphics")));
    auto* files = chooser->findChild<QListWidget*>(QStringLiteral("File1"));
    const QList<QListWidgetItem*> chest = files->findItems(QStringLiteral("chest.gif"), Qt::MatchFixedString);
    if (chest.isEmpty())
        qFatal("no chest.gif");
    files->setCurrentItem(chest.first());
    QTest::qWait(500);
    chooser->grab().save(out + QStringLiteral("/addpic.png"));
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);

    platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{out + QStringLiteral("/printed-worksheet.pdf")});
    platform.nextAnswers.push_back(MessageAnswer::No);
    trigger(editor, "PrintItem");
    return platform.messages.empty() || platform.messages.back().caption != QStringLiteral("Activity Printed");
}
