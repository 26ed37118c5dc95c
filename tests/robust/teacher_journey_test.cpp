// A teacher's two great paths through the program, each from its start with the shipped classroom
// data: the default-password note, the password changed, a class created and filled, its report
// printed; and a worksheet generated, its key viewed, saved, printed with the key and reopened.
#include "damaged_program_folder.h"
#include "quest_player.h"
#include "shell/password_hash.h"
#include "shell/splash_back.h"
#include "shell/toolbar.h"
#include "support/screen_test.h"
#include "teacher/change_password.h"
#include "teacher/password_form.h"
#include "teacher/student_records.h"
#include "worksheets/quiz_form.h"
#include "worksheets/worksheet_files.h"
#include "worksheets/worksheet_test_support.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <optional>

namespace {

using questplayer::button;
using questplayer::click;
using questplayer::waitForWindow;

// Drives the program through its windows: widgets and menu actions are looked up by name, the
// answers to prompts are queued on `platform` before the action that asks for them, and what the
// program showed is read back from `platform` afterwards. The program works in `dir`, filled with
// the shipped content; everything the teacher saves or prints goes to `outside`. Helpers that
// return a window return nullptr after recording a failure, so each caller has to assert on the
// result before using it.
class TeacherJourneyTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no journey starts on a
        // half-filled folder.
        ASSERT_TRUE(copyMissingFiles(QStringLiteral(SYNTAVO_CONTENT), dir.root()));
        ASSERT_TRUE(outside.isValid());
    }

    // Every failure after this names the step it happened in.
    void step(const char* name)
    {
        // A ScopedTrace pushes its message when built and pops the newest one when destroyed, so
        // the old step has to go before the new one is pushed.
        trace_.reset();
        // The file and line recorded are those of this helper, whichever step is meant, so the
        // name alone tells the steps apart.
        trace_.emplace(__FILE__, __LINE__, std::string("step: ") + name);
    }

    // The start-up backdrop and the splash, then the main menu.
    QWidget* startProgram()
    {
        (new SplashBack(context))->show();
        QWidget* splash = waitForWindow(QStringLiteral("TWSplash"));
        // The ASSERT macros return without a value and cannot stand in a function that returns a
        // pointer, hence EXPECT and an explicit return here and in teacherMenu.
        EXPECT_NE(splash, nullptr);
        if (!splash)
            return nullptr;
        QTest::mouseClick(splash, Qt::LeftButton);
        return waitForWindow(QStringLiteral("Title"));
    }

    // "Teacher Toolbox" on the main menu, the password typed into the prompt: the teacher menu.
    QWidget* teacherMenu(QWidget* title, const QString& password)
    {
        QAction* toolbox = action(title, TeacherToolboxText);
        EXPECT_NE(toolbox, nullptr);
        if (!toolbox)
            return nullptr;
        // The prompt must not hold up trigger(): the password is typed and confirmed by the lines
        // after it, in the same thread.
        toolbox->trigger();
        QWidget* prompt = waitForWindow(QStringLiteral("PasswordForm"));
        EXPECT_NE(prompt, nullptr);
        if (!prompt)
            return nullptr;
        type(child<QLineEdit>(prompt, QStringLiteral("EnterPassword")), password);
        click(button(prompt, QStringLiteral("Command1")));
        return waitForWindow(QStringLiteral("ChangeOptions"));
    }

    // Types the text key by key; a letter that no key of the test keyboard makes arrives as its text.
    static void type(QLineEdit* box, const QString& text)
    {
        // A failed ASSERT leaves only this helper; the caller runs on with the failure recorded.
        // The same holds for trigger, choose and the other void helpers.
        ASSERT_NE(box, nullptr);
        // The keys are added to whatever the box already holds, since nothing is cleared first. In
        // "Zoë" the Z and the o go as key clicks, while ë (U+00EB, not below 0x80) goes as an
        // event that carries its own text.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(box, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void trigger(QWidget* window, const QString& textOrName)
    {
        QAction* found = action(window, textOrName);
        ASSERT_NE(found, nullptr) << textOrName.toStdString();
        found->trigger();
    }

    // Searches all descendants of the window and takes the first action whose caption or object
    // name equals the text exactly, so a caption must be given with any mnemonic sign it has. A
    // null window gives nullptr, which lets trigger report it as an action not found.
    static QAction* action(QWidget* window, const QString& textOrName)
    {
        if (!window)
            return nullptr;
        const QList<QAction*> actions = window->findChildren<QAction*>();
        for (QAction* a : actions) {
            if (a->text() == textOrName || a->objectName() == textOrName)
                return a;
        }
        return nullptr;
    }

    // The text must match exactly one item, so a missing entry and a duplicate both fail. The list
    // is read as it stands, without waiting, and must be filled before the call.
    static void choose(QWidget* window, const QString& list, const QString& text)
    {
        auto* widget = child<QListWidget>(window, list);
        ASSERT_NE(widget, nullptr) << list.toStdString();
        const QList<QListWidgetItem*> found = widget->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        widget->setCurrentItem(found.first());
    }

    QString outsidePath(const QString& name) const { return outside.path() + QLatin1Char('/') + name; }

    // The printed text, its words separated by single blanks, as pdftotext reads the PDF.
    static QString printedWords(const QString& pdf)
    {
        const std::optional<QString> text = worksheettest::pdfText(pdf);
        if (!text)
            ADD_FAILURE() << "pdftotext is not installed (scripts/install-deps.sh test installs poppler-utils)";
        // Wrapped lines and column gaps become single blanks, so a comparison does not depend on
        // the page layout. Without pdftotext the failure is already recorded and the empty text
        // makes the callers' checks fail as well.
        return text.value_or(QString()).simplified();
    }

    // Every line of the shown text is in the printout, in order; the printout adds page numbers.
    static void expectPrintedInOrder(const QString& printed, const QString& shown)
    {
        // An empty text would pass the loop below without comparing anything.
        EXPECT_FALSE(shown.trimmed().isEmpty());
        qsizetype from = 0;
        for (const QString& line : shown.split(QLatin1Char('\n'))) {
            const QString words = line.simplified();
            if (words.isEmpty())
                continue;
            // The search starts behind the previous match, so a line that occurs twice in the
            // shown text must be printed twice. With "a b" and "c" shown and "1 a b c" printed, "a
            // b" is found at 2, `from` becomes 5 and "c" is found at 6; the page number is passed
            // over.
            const qsizetype at = printed.indexOf(words, from);
            EXPECT_GE(at, 0) << "not printed, or out of order: " << words.toStdString()
                             << "\nprinted: " << printed.toStdString();
            // One missing line ends the check, for there is no position left from which to judge
            // the order of the rest.
            if (at < 0)
                return;
            from = at + words.size();
        }
    }

    // The underlined words of the paragraph that begins (after blanks) with `start`: the answers an answer key marks.
    static QStringList underlinedWords(const QTextDocument* document, const QString& start)
    {
        QStringList words;
        // Every paragraph with that beginning adds its words. The closing bracket in a start such
        // as "1)" keeps sentence 11 from matching.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (!block.text().trimmed().startsWith(start))
                continue;
            // A fragment is a run of text in one format, so an underlined one can hold several
            // words and is split at the blanks.
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().fontUnderline())
                    words << fragment.fragment().text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
        }
        return words;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ScriptedPlatform::Message& message : platform.messages)
            texts << message.text;
        return texts;
    }

    // Kept apart from `dir`, so that printouts do not count as files the program wrote to its own
    // folder. The folder is removed with the fixture.
    QTemporaryDir outside; // where the teacher keeps worksheets and printouts

private:
    // Optional because a ScopedTrace cannot be assigned, only destroyed and built anew. It lives
    // until the next step or the end of the fixture, so it also covers failures inside the
    // helpers.
    std::optional<::testing::ScopedTrace> trace_;
};

TEST_F(TeacherJourneyTest, PasswordNoteChangeCreateAClassEnrolAndPrintItsReport)
{
    // Both copies are taken before the program starts, because the start turns stvdata.new into
    // stvdata.dat. Afterwards they are the only record of the shipped state.
    const QMap<QString, QByteArray> before = damage::snapshot(dir);
    const QByteArray shippedSettings = dir.read(QStringLiteral("stvdata.new"));

    step("start-up to the main menu");
    QWidget* title = startProgram();
    ASSERT_NE(title, nullptr);
    // Messages are counted over the whole test: with none so far, the note must be number 0 and
    // the password change number 1.
    EXPECT_TRUE(platform.messages.empty()) << messageTexts().join(QStringLiteral(" | ")).toStdString();

    step("Teacher Toolbox: the default-password note, then the password");
    QWidget* menu = teacherMenu(title, QStringLiteral("qumbrelo"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, DefaultPasswordNoteText);
    EXPECT_EQ(platform.messages[0].caption, DefaultPasswordNoteCaption);
    // The old window may close a little after the new one shows, so this keeps the event loop
    // running until it is gone.
    QTRY_VERIFY(questplayer::visibleWindow(QStringLiteral("Title")) == nullptr);

    step("Change Password");
    click(button(menu, QStringLiteral("Command2")));
    QWidget* change = waitForWindow(QStringLiteral("ChangePassword"));
    ASSERT_NE(change, nullptr);
    // The old password is typed in capitals although the prompt took it in small letters, and the
    // new one is checked below in small letters: letter case must not matter in either place.
    for (const auto& [box, typed] :
         {std::pair{"Text1_0", "QUMBRELO"}, std::pair{"Text1_1", "Owl-4-Rm5"}, std::pair{"Text1_2", "Owl-4-Rm5"}})
        type(child<QLineEdit>(change, QString::fromLatin1(box)), QString::fromLatin1(typed));
    click(button(change, QStringLiteral("Command1")));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, PasswordChangedText);
    QTRY_VERIFY(questplayer::visibleWindow(QStringLiteral("ChangePassword")) == nullptr);

    step("the settings file after the change");
    const QByteArray settings = dir.read(QStringLiteral("stvdata.dat"));
    const qsizetype firstLineEnd = settings.indexOf("\r\n");
    // Greater than 0 rules out both a file without a line end (-1) and an empty first line (0).
    ASSERT_GT(firstLineEnd, 0) << settings.constData();
    const QString record = QString::fromLatin1(settings.left(firstLineEnd));
    EXPECT_TRUE(passwordhash::isHashRecord(record)) << record.toStdString();
    EXPECT_TRUE(passwordhash::matches(record, QStringLiteral("owl-4-rm5")));
    EXPECT_FALSE(passwordhash::matches(record, QStringLiteral("qumbrelo")));
    // The comparison starts at the first line end itself, so the line ends and all that follows
    // must be the same byte for byte.
    EXPECT_EQ(settings.mid(firstLineEnd), shippedSettings.mid(shippedSettings.indexOf("\r\n")))
        << "lines 2 and 3 as shipped";

    step("Student Management, Create A Class");
    click(button(menu, QStringLiteral("Command6")));
    QWidget* management = waitForWindow(QStringLiteral("StuManageForm"));
    ASSERT_NE(management, nullptr);
    // Queued before the click, since the class name has to be there when the program asks for it.
    platform.nextInputs.push_back(QStringLiteral("Room 5"));
    click(button(management, QStringLiteral("Command1_0")));
    QWidget* roster = waitForWindow(QStringLiteral("StuList"));
    ASSERT_NE(roster, nullptr);

    step("enrol three students");
    const QList<QStringList> students{{QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("Tiger7")},
                                      {QStringLiteral("Zoë"), QStringLiteral("Núñez"), QStringLiteral("zebra")},
                                      {QStringLiteral("Bo"), QStringLiteral("Kim"), QStringLiteral("owl")}};
    for (const QStringList& student : students) {
        click(button(roster, QStringLiteral("Command1"))); // Add Student
        // Each student's list is in the order of the boxes: field 0, the first name, goes to
        // Text1, the last name to Text2 and the password to Text3.
        for (int field = 0; field < 3; ++field) {
            auto* box = child<QLineEdit>(roster, QStringLiteral("Text%1").arg(field + 1));
            ASSERT_NE(box, nullptr);
            type(box, student[field]);
        }
        click(button(roster, QStringLiteral("Command4"))); // Save
    }
    // Still the two messages from before: a student refused or questioned with a message would
    // raise the count.
    EXPECT_EQ(platform.messages.size(), 2u) << messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(child<QListWidget>(roster, QStringLiteral("List1"))->count(), 3);

    step("Finished, back to the teacher menu");
    click(button(roster, QStringLiteral("Command5")));
    // The menu, and below it the management window, are looked up again, as the pointers from
    // before may belong to windows that have closed.
    menu = waitForWindow(QStringLiteral("ChangeOptions"));
    ASSERT_NE(menu, nullptr);

    step("Class Report of the new class");
    click(button(menu, QStringLiteral("Command6")));
    management = waitForWindow(QStringLiteral("StuManageForm"));
    ASSERT_NE(management, nullptr);
    click(button(management, QStringLiteral("Command1_3")));
    QWidget* chooser = waitForWindow(QStringLiteral("ChooseClassForm"));
    ASSERT_NE(chooser, nullptr);
    choose(chooser, QStringLiteral("List1"), QStringLiteral("Room 5"));
    click(button(chooser, QStringLiteral("Command1")));
    auto* editor = qobject_cast<QuizForm*>(waitForWindow(QStringLiteral("QuizForm")));
    ASSERT_NE(editor, nullptr);
    const QString report = editor->quizBox()->toPlainText();
    // The expected date is a constant, so the report has to take its date from the test's fixed
    // clock.
    EXPECT_TRUE(report.startsWith(QStringLiteral("Class Summary Report for Room 5\n\nReport Date: 12/15/2026\n"
                                                 "Total Students: 3\n")))
        << report.toStdString();
    for (const QString& name : {QStringLiteral("Ann Lee"), QStringLiteral("Zoë Núñez"), QStringLiteral("Bo Kim")})
        EXPECT_TRUE(report.contains(name)) << name.toStdString();

    step("the report printed to PDF");
    const QString pdf = outsidePath(QStringLiteral("report.pdf"));
    platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{pdf});
    trigger(editor, QStringLiteral("PrintItem"));
    // Printing a worksheet with its key opens a second printer dialog, as the other test shows; a
    // report must stop at one.
    EXPECT_EQ(platform.printerDialogs.size(), 1u) << "no answer key to a report";
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().caption, QStringLiteral("Activity Printed"));
    const QString printed = printedWords(pdf);
    expectPrintedInOrder(printed, report);
    for (const QString& name :
         {QStringLiteral("Room 5"), QStringLiteral("Ann Lee"), QStringLiteral("Zoë Núñez"), QStringLiteral("Bo Kim")})
        EXPECT_TRUE(printed.contains(name)) << name.toStdString() << " not in: " << printed.toStdString();

    step("Back to Main Screen");
    trigger(editor, QStringLiteral("BackToMainItem"));
    ASSERT_NE(waitForWindow(QStringLiteral("Title")), nullptr);
    QTRY_VERIFY(questplayer::visibleWindow(QStringLiteral("QuizForm")) == nullptr);

    step("the class folder and every other file afterwards");
    const StudentsFolder folder(dir.folder());
    const QStringList records = folder.ListRecords(QStringLiteral("Room 5"));
    ASSERT_EQ(records.size(), 3);
    QStringList names;
    for (const QString& file : records) {
        const std::optional<QStringList> lines = ReadRecordLines(folder.recordPath(QStringLiteral("Room 5"), file));
        ASSERT_TRUE(lines.has_value()) << file.toStdString();
        names << recordLine(*lines, 2) + QLatin1Char(' ') + recordLine(*lines, 3);
    }
    // The order of the record files need not be that of enrolment, so the names are sorted before
    // they are compared.
    names.sort();
    EXPECT_EQ(names, QStringList({"Ann Lee", "Bo Kim", "Zoë Núñez"}));
    // The shipped settings file became stvdata.dat at the start; nothing else but the records was written.
    const QMap<QString, QByteArray> after = damage::snapshot(dir);
    EXPECT_FALSE(after.contains(QStringLiteral("stvdata.new")));
    for (auto file = before.begin(); file != before.end(); ++file) {
        if (file.key() != QStringLiteral("stvdata.new")) {
            // value() gives an empty array for a file that is no longer there, so one that had
            // content and vanished fails here too.
            EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " changed or is gone";
        }
    }
    QStringList written;
    for (auto file = after.begin(); file != after.end(); ++file) {
        if (!before.contains(file.key()))
            written << file.key();
    }
    written.sort();
    // Three records and the settings file; any further new file in the program folder would raise
    // the count.
    ASSERT_EQ(written.size(), 4) << written.join(QStringLiteral(" | ")).toStdString();
    // "students/..." sorts before "stvdata.dat" because u comes before v in the third letter. The
    // settings file is therefore last and entries 0 to 2 must be the records.
    EXPECT_EQ(written.last(), QStringLiteral("stvdata.dat"));
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_TRUE(written[i].startsWith(QStringLiteral("students/Room 5/")) && written[i].endsWith(RecordExtension))
            << written[i].toStdString();
}

TEST_F(TeacherJourneyTest, GenerateAWorksheetViewTheKeySaveItPrintItWithTheKeyAndReopenIt)
{
    step("start-up to the main menu, then the teacher menu");
    QWidget* title = startProgram();
    ASSERT_NE(title, nullptr);
    QWidget* menu = teacherMenu(title, QStringLiteral("qumbrelo"));
    ASSERT_NE(menu, nullptr);

    step("Print Worksheets: a topic and a lesson");
    click(button(menu, QStringLiteral("Command4")));
    QWidget* chooser = waitForWindow(QStringLiteral("WorkSheetOptions"));
    ASSERT_NE(chooser, nullptr);
    // The topic comes first, and the lesson must then be in its list at once, since choose does
    // not wait.
    choose(chooser, QStringLiteral("TopicList"), QStringLiteral("Nouns"));
    choose(chooser, QStringLiteral("LessonList"), QStringLiteral("Level 1 - Finding Nouns"));
    platform.nextAnswers.push_back(MessageAnswer::Yes);
    click(button(chooser, QStringLiteral("StartButton")));
    EXPECT_EQ(platform.messages.back().text,
              QStringLiteral("Would you like to create a worksheet for \"Nouns:  Level 1 - Finding Nouns\"?"));

    step("the worksheet in the editor");
    auto* editor = qobject_cast<QuizForm*>(waitForWindow(QStringLiteral("QuizForm")));
    ASSERT_NE(editor, nullptr);
    // Kept as the standard for the printout and for the reopened file further down.
    const QString sheet = editor->quizBox()->toPlainText();
    // The lesson's worksheet directions and its sentences as the shipped files have them, every
    // word marker printed as a blank.
    for (const QString& expected : {QStringLiteral("Directions: Underline every noun in each sentence."),
                                    QStringLiteral("1)   Honey is sweet ."),
                                    QStringLiteral("22)   Ms. Patel gave each student a pencil .")})
        EXPECT_TRUE(sheet.contains(expected)) << expected.toStdString() << " not in:\n" << sheet.toStdString();

    step("Answers shows the key, and back");
    QAction* answers = action(editor, QStringLiteral("AnswersButton"));
    ASSERT_NE(answers, nullptr);
    answers->trigger();
    EXPECT_TRUE(editor->showingAnswerKey());
    EXPECT_TRUE(editor->answerBox()->isVisible());
    EXPECT_FALSE(editor->quizBox()->isVisible());
    const QString key = editor->answerBox()->toPlainText();
    EXPECT_NE(key, sheet);
    EXPECT_TRUE(key.startsWith(QStringLiteral("Level 1 - Finding Nouns\n*Answer Key*"))) << key.toStdString();
    // The key is spaced differently from the sheet: four blanks after the number instead of three,
    // and no blank before the full stop.
    EXPECT_TRUE(key.contains(QStringLiteral("1)    Honey is sweet.")))
        << key.toStdString();
    EXPECT_EQ(underlinedWords(editor->answerBox()->document(), QStringLiteral("1)")),
              QStringList({"Honey"}));
    // The same action switches back, so the worksheet is the one in view when it is saved and
    // printed.
    answers->trigger();
    EXPECT_FALSE(editor->showingAnswerKey());
    EXPECT_TRUE(editor->quizBox()->isVisible());

    step("Save File: the worksheet and its answer key");
    const QString saved = outsidePath(QStringLiteral("Finding Nouns.rtf"));
    // One file name is queued for two files: the key's name is the chosen one with "(Answer Key)"
    // put before the extension.
    platform.nextFileNames.push_back(saved);
    trigger(editor, QStringLiteral("SaveFileItem"));
    // Hidden files are listed too, so a leftover temporary file would show. The key sorts first
    // because "(" comes before ".". This has to run before the PDFs are printed into the same
    // folder.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Finding Nouns(Answer Key).rtf", "Finding Nouns.rtf"}));
    QTextDocument savedKey;
    ASSERT_TRUE(worksheets::readWorksheet(outsidePath(QStringLiteral("Finding Nouns(Answer Key).rtf")), savedKey).ok);
    EXPECT_EQ(savedKey.toPlainText(), key);

    // Printed before the file is reopened: a reopened worksheet has no answer key beside it.
    step("Print with the key");
    const QString sheetPdf = outsidePath(QStringLiteral("sheet.pdf"));
    const QString keyPdf = outsidePath(QStringLiteral("key.pdf"));
    // The answers are used in the order queued: the first dialog is for the worksheet, the second
    // for the key. The text checks below would fail if they were swapped.
    platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{sheetPdf});
    platform.nextPrinters.push_back(ScriptedPlatform::PrinterAnswer{keyPdf});
    platform.nextAnswers.push_back(MessageAnswer::Yes);
    // Earlier steps have already shown messages, so the two that printing adds are counted from
    // here.
    const std::size_t shown = platform.messages.size();
    trigger(editor, QStringLiteral("PrintItem"));
    ASSERT_EQ(platform.messages.size(), shown + 2) << messageTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(platform.messages[shown].text, QStringLiteral("Also Print Answer Key?"));
    EXPECT_EQ(platform.messages[shown + 1].caption, QStringLiteral("Activity Printed"));
    expectPrintedInOrder(printedWords(sheetPdf), sheet);
    expectPrintedInOrder(printedWords(keyPdf), key);
    EXPECT_TRUE(editor->quizBox()->isVisible()) << "the worksheet is shown again after printing the key";

    step("Open File reopens the saved worksheet");
    // With the text replaced first, finding the worksheet again proves that it came from the file
    // and was not simply left in the editor.
    editor->quizBox()->setPlainText(QStringLiteral("scribbled over"));
    platform.nextFileNames.push_back(saved);
    trigger(editor, QStringLiteral("OpenFileItem"));
    EXPECT_EQ(editor->quizBox()->toPlainText(), sheet);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Loaded Worksheet"));
    EXPECT_FALSE(editor->answersEnabled()) << "the key shown belongs to the generated worksheet, not the file";

    step("Quit");
    // Gives the clipboard something to lose; if it were empty already, the check after quitting
    // would prove nothing.
    QApplication::clipboard()->setText(QStringLiteral("copied"));
    trigger(editor, QStringLiteral("QuitButton"));
    EXPECT_EQ(platform.quitRequests, 1);
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // One dialog for saving and one for opening: the answer key was saved without a dialog of its
    // own.
    EXPECT_EQ(platform.fileDialogs.size(), 2u);
    EXPECT_EQ(platform.printerDialogs.size(), 2u);
}

} // namespace
