// The Lesson Maker driven as a teacher would, offscreen: a new lesson made through its dialogs, one
// sentence of each kind typed and clicked, a fault seen by the checker and mended, saving, undo, and
// leaving with unsaved changes.
#include "lessons/lesson_maker_form.h"
#include "lessons/lesson_model.h"
#include "lessons/lesson_trash.h"
#include "quest/catalogue.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace lesson_maker_test {

// Topic has to be a shipped topic, because SetUp picks it in the form. NewLesson is given to the
// name prompt and looked up on disk afterwards.
const QString Topic = QStringLiteral("Nouns");
const QString NewLesson = QStringLiteral("Level 1 - Made Here");

// Each test works on its own copy of the content with the form open on Topic. The helpers find
// controls by object name or caption and act through them. Prompts and message boxes take their
// answers from the queues nextInputs and nextAnswers of the platform, so a test fills those before
// it presses the button that opens the dialog.
class LessonMakerFormTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The shipped classroom content: the Lesson Maker works on real topics and translate.dat.
        copyFolder(QStringLiteral(SYNTAVO_CONTENT), dir.root());
        // Content and settings have to be in place before the form opens on the folder.
        dir.writeSettings();
        maker = showLessonMakerForm(context);
        ASSERT_NE(maker, nullptr);
        // Choosing the topic also brings a lesson into the form, which the undo and rename tests
        // rely on.
        choose(QStringLiteral("Topics"), Topic);
    }

    // Copies folder by folder, calling itself for each subfolder. NoDotAndDotDot keeps it from
    // descending into the folder itself or its parent. CMakeLists.txt is left out because it
    // belongs to the build and not to a classroom folder.
    static void copyFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                copyFolder(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
            else if (entry.fileName() != QStringLiteral("CMakeLists.txt"))
                QFile::copy(entry.filePath(), to + QLatin1Char('/') + entry.fileName());
        }
    }

    // EXPECT rather than ASSERT, since ASSERT can stand only in a function that returns void. A
    // miss is reported with the control's name, and the caller gets null.
    template <typename T>
    T* control(const char* name) const
    {
        T* found = child<T>(maker, QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The & that marks a shortcut key is removed from a copy of the caption, so "&Save" is found
    // as "Save" and the button keeps its text. Null comes back after a reported failure, which
    // press checks for.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* b : maker->findChildren<QPushButton*>()) {
            if (b->text().remove(QLatin1Char('&')) == text)
                return b;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    void press(const QString& text) const
    {
        if (QPushButton* b = button(text))
            b->click();
    }
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand. Without it a form listening for activated would not notice
    // the choice.
    void choose(const QString& comboName, const QString& text) const
    {
        auto* combo = child<QComboBox>(maker, comboName);
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Picks the entry by its data, so a test can name the code itself, such as "N", whatever the
    // caption says.
    void chooseData(const char* comboName, const QString& code) const
    {
        auto* combo = control<QComboBox>(comboName);
        const int index = combo->findData(code);
        ASSERT_GE(index, 0) << code.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // With everything selected, the first key replaces the old text. The keys are sent one at a
    // time, so the box changes once per character.
    void type(QLineEdit* box, const QString& text) const
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // An entry can carry more lines below the word, so just its first line is compared, and the
    // first match is taken. Emitting the signal directly spares the test from working out where
    // the entry lies on the screen.
    void clickWord(const QString& text) const
    {
        auto* words = control<QListWidget>("Words");
        for (int i = 0; i < words->count(); ++i) {
            if (words->item(i)->text().section(QLatin1Char('\n'), 0, 0) == text) {
                emit words->itemClicked(words->item(i));
                return;
            }
        }
        ADD_FAILURE() << "no word " << text.toStdString();
    }
    QStringList checker() const
    {
        QStringList messages;
        auto* list = control<QListWidget>("CheckerMessages");
        for (int i = 0; i < list->count(); ++i)
            messages << list->item(i)->text();
        return messages;
    }
    // The sentence has to be added first, since the kind and the text are set on the sentence
    // being edited.
    void addSentence(MakerKind kind, const QString& text)
    {
        press(QStringLiteral("Add Sentence"));
        choose(QStringLiteral("Kind"), makerKindName(kind));
        type(control<QLineEdit>("SentenceText"), text);
    }

    // If the form does not open, the ASSERT in SetUp keeps the test body from running, so the
    // helpers use this pointer unchecked.
    LessonMakerForm* maker = nullptr;
};

}  // namespace lesson_maker_test

using namespace lesson_maker_test;

TEST_F(LessonMakerFormTest, ANewLessonOfEveryKindIsSavedAndOfferedAtOnce)
{
    // The prompts ask for the lesson's name and then for the kind of its first sentence, so the
    // answers are queued in that order.
    platform.nextInputs.push_back(NewLesson);
    platform.nextInputs.push_back(makerKindName(MakerKind::FindWords));
    press(QStringLiteral("New Lesson..."));
    ASSERT_NE(maker->session(), nullptr);
    EXPECT_EQ(maker->session()->lesson(), NewLesson);

    // Find the words: typed, then every noun clicked.
    type(control<QLineEdit>("SentenceText"), QStringLiteral("The dog ran to the park."));
    // The code is chosen before the clicks because each click gives the word the current code. The
    // words dog and park are tokens 2 and 6, so the saved codes are X N X X X N X.
    chooseData("CodeToGive", QStringLiteral("N"));
    clickWord(QStringLiteral("dog"));
    clickWord(QStringLiteral("park"));
    // The preview is drawn by the exercise itself, a moment after the change.
    QTRY_VERIFY(!control<QLabel>("Preview")->pixmap().isNull());
    // Punctuation: the comma made a blank, a decoy after "Yes".
    addSentence(MakerKind::Punctuation, QStringLiteral("Yes, I will come."));
    // The clicked comma becomes a blank slot with the code ",". Clicking "I" puts another slot
    // after that word with the code X, the decoy. The saved line is Yes@ @I@ @will*come@. with the
    // codes X , X X X X .
    clickWord(QStringLiteral(","));
    clickWord(QStringLiteral("I"));
    // Choose an answer.
    addSentence(MakerKind::Choose, QStringLiteral("Two _____ sat on the fence."));
    type(control<QLineEdit>("Choice_1"), QStringLiteral("bird"));
    type(control<QLineEdit>("Choice_2"), QStringLiteral("birds"));
    EXPECT_TRUE(checker().join(QLatin1Char('\n')).contains(QStringLiteral("Sentence 3: error")))
        << "no right choice yet: " << checker().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(control<QPushButton>("Save")->isEnabled()) << "a lesson with an error cannot be saved";
    // An entry of this list is made of the choice's number and text, so the choices have to be
    // typed before one can be picked.
    choose(QStringLiteral("RightChoice"), QStringLiteral("2: birds"));
    // Choose for a word.
    addSentence(MakerKind::ChooseForWord, QStringLiteral("Maya found a shell."));
    // The clicked word is the one the question is about. It is token 4, saved as 04 in "#041", and
    // the last digit is the right choice.
    clickWord(QStringLiteral("shell"));
    type(control<QLineEdit>("Choice_1"), QStringLiteral("noun"));
    type(control<QLineEdit>("Choice_2"), QStringLiteral("verb"));
    choose(QStringLiteral("RightChoice"), QStringLiteral("1: noun"));

    // Only errors are kept; messages of another sort do not fail the test.
    const QStringList errors = checker().filter(QStringLiteral(": error:"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    press(QStringLiteral("Save"));
    EXPECT_FALSE(maker->session()->modified());

    // Read back from disk and not from the session, so the files themselves are tested.
    const LessonModelLoad saved = LoadLessonModel(dir.folder(), Topic, NewLesson);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    const QList<LessonModel::Line> expected = {
        {QStringLiteral("The*dog*ran*to*the*park@."), QStringLiteral("*N X N X X X N X")},
        {QStringLiteral("Yes@ @I@ @will*come@."), QStringLiteral("*, X , X X X X .")},
        {QStringLiteral("Two*_____*sat*on*the*fence@."), QStringLiteral("+2[bird][birds]")},
        {QStringLiteral("Maya*found*a*shell@."), QStringLiteral("#041[noun][verb]")},
    };
    EXPECT_EQ(saved.model.lines(), expected);
    EXPECT_TRUE(ListLessons(dir.folder(), Topic).contains(NewLesson)) << "the choosers list it";
    // The directions file has to keep step with the number of lessons, so adding one must also
    // adjust its line count.
    const QStringList directions = ReadDirectionsFile(dir.folder(), Topic);
    EXPECT_EQ(directions.size(), DirectionsLineCount(ListLessons(dir.folder(), Topic).size()));
}

TEST_F(LessonMakerFormTest, UndoAndRedoAndLeavingWithChangesAsks)
{
    const QString before = child<QListWidget>(maker, QStringLiteral("Sentences"))->item(0)->text();
    type(control<QLineEdit>("SentenceText"), QStringLiteral("A changed sentence."));
    EXPECT_TRUE(maker->session()->modified());
    // The text went in one key at a time, yet a single Undo must bring back the whole old
    // sentence. The keystrokes therefore have to count as one change.
    press(QStringLiteral("Undo"));
    EXPECT_EQ(child<QListWidget>(maker, QStringLiteral("Sentences"))->item(0)->text(), before);
    press(QStringLiteral("Redo"));
    EXPECT_NE(child<QListWidget>(maker, QStringLiteral("Sentences"))->item(0)->text(), before);

    platform.nextAnswers.push_back(MessageAnswer::Cancel);
    press(QStringLiteral("Done"));
    EXPECT_TRUE(maker->isVisible()) << "Cancel stays";
    platform.nextAnswers.push_back(MessageAnswer::Discard);
    press(QStringLiteral("Done"));
    EXPECT_NE(window(QStringLiteral("ChangeOptions")), nullptr);
    // Loaded from disk again, because Discard must mean that nothing typed has reached the file.
    const LessonModelLoad kept = LoadLessonModel(dir.folder(), Topic, ListLessons(dir.folder(), Topic).first());
    EXPECT_FALSE(kept.model.line(0).sentence.contains(QStringLiteral("changed"))) << "discarded";
}

TEST_F(LessonMakerFormTest, RenameDeleteAndRestoreThroughTheirDialogs)
{
    // Taken before the rename, since the list is read from the folder as it stands. This is the
    // lesson the form has open.
    const QString first = ListLessons(dir.folder(), Topic).first();
    const QString renamed = QStringLiteral("Level 1 - Renamed Here");
    platform.nextInputs.push_back(renamed);
    press(QStringLiteral("Rename..."));
    EXPECT_TRUE(ListLessons(dir.folder(), Topic).contains(renamed));
    EXPECT_FALSE(ListLessons(dir.folder(), Topic).contains(first));
    ASSERT_NE(maker->session(), nullptr);
    EXPECT_EQ(maker->session()->lesson(), renamed);

    // The question's default button is No, so Yes has to be queued for the deletion to go ahead.
    platform.nextAnswers.push_back(MessageAnswer::Yes);
    press(QStringLiteral("Delete..."));
    EXPECT_FALSE(ListLessons(dir.folder(), Topic).contains(renamed));

    platform.nextInputs.push_back(std::nullopt);  // the list of the trash, cancelled: nothing comes back
    press(QStringLiteral("Restore..."));
    EXPECT_FALSE(ListLessons(dir.folder(), Topic).contains(renamed));
    // The list was shown once, so the trash had something to offer and it was the cancelled choice
    // that brought nothing back.
    ASSERT_EQ(platform.listPrompts.size(), 1U);

    // The trash offers the lesson with the time it was deleted; chosen, it comes back whole.
    const QList<TrashedLesson> trashed = ListTrashedLessons(dir.folder(), Topic);
    ASSERT_EQ(trashed.size(), 1);
    // The answer has to match the offered entry exactly, the lesson's name and the time of
    // deletion to the minute.
    platform.nextInputs.push_back(
        QStringLiteral("%1 (deleted %2)").arg(trashed[0].lesson, trashed[0].deleted.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    press(QStringLiteral("Restore..."));
    EXPECT_TRUE(ListLessons(dir.folder(), Topic).contains(renamed));
    EXPECT_EQ(maker->session()->lesson(), renamed);
    ASSERT_EQ(platform.messages.size(), 1U) << "only the question before deleting: " << platform.messages.back().text.toStdString();
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNoDefaultNo);
}
