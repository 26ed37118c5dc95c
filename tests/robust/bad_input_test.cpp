// Every data file the quest reads, damaged one at a time as a classroom machine damages them:
// missing, empty, cut short, with junk bytes, with LF line ends, in UTF-8 and in Windows-1252. A
// student signed in plays the whole quest. Whatever the damage: no crash, no hang, the quest either
// plays to the end or stops with a message that says why, and every file that was whole before
// is whole afterwards (the student's record only gains the result).
#include "damaged_program_folder.h"
#include "lessons/review_options.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "quest/quest_options.h"
#include "quest_player.h"
#include "shell/lesson_form.h"
#include "shell/navigation.h"
#include "shell/title.h"
#include "support/param_name.h"
#include "support/screen_test.h"
#include "teacher/change_options.h"
#include "teacher/student_records.h"
#include "worksheets/work_sheet_options.h"

#include <QDir>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace {

using damage::Kind;
using questplayer::QuestRun;

// The outcome a row expects; it selects the branch of checks in
// QuestEndsOrSaysWhyAndNoFileIsHarmed. The checks on messages and files after that branch run for
// each outcome.
enum class Outcome {
    PlaysToTheEnd,     // the results screen comes; every chest could be opened
    NotOffered,        // the chooser does not list the quest or the lesson
    StaysOnMenu,       // no chooser opens: the main menu says why and stays
    StopsWithMessage,  // the preview says why and returns to the main menu
    ProgramStops,      // the main menu says why and the program ends in order
};

// One file, one kind of damage and the expected result. The later fields have defaults so that
// most rows can stop after the outcome.
struct DamageCase {
    std::string name;
    QString file;
    Kind kind;
    Outcome outcome;
    QString shown = {};  // a message the student sees, or a text shown on the way
    // Handed to damage::apply as they are. The Utf8 and Windows1252 rows set them, with a plain
    // text in from and one with a non-ASCII letter in to, since pure ASCII has the same bytes in
    // both encodings and would prove nothing.
    const char* from = nullptr;
    const char* to = nullptr;
    // Left null, it means that the fixture's file is used. The test asks isNull, not isEmpty, so
    // an empty but non-null value would still replace the file.
    QByteArray initial = {};  // the file's bytes before the damage, when not the fixture's
};

// GoogleTest finds this by argument lookup and prints the row's name in its messages; without it a
// failing row would be shown as a dump of raw bytes.
void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }

const QString Que = damage::Topic + QStringLiteral("/Lesson Two.que");
const QString Ans = damage::Topic + QStringLiteral("/Lesson Two.ans");
const QString Dir = damage::Topic + QStringLiteral("/Adventure Verbs.dir");

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one that ScreenTest already has.
class DamagedDataTest : public ScreenTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override
    {
        // The folder is filled whole and the student signed in before the test body does any
        // damage, so the state still names the record file in the rows where that file is then
        // missing.
        damage::fillProgramFolder(dir);
        state.StudentFile = dir.path(damage::RecordFile);
        state.StudentName = QStringLiteral("Ann Lee");
    }

    // Gathers in one list the texts met during the run and the messages the platform recorded, so
    // a row can name an expected text without saying where it appears.
    QStringList seen(const QuestRun& run) const
    {
        QStringList texts = run.questButtons + run.directions + run.sentences;
        for (const ScriptedPlatform::Message& message : platform.messages)
            texts << message.text;
        return texts;
    }
};

// Damages one file, opens the main menu, plays Lesson Two if the menu came up, then compares the
// folder with its state just before the menu opened.
TEST_P(DamagedDataTest, QuestEndsOrSaysWhyAndNoFileIsHarmed)
{
    const DamageCase& row = GetParam();
    // Has to come before the damage, which works on these bytes: the three-line record of
    // RecordFewerThanThreeLines is first written whole and then loses a line.
    if (!row.initial.isNull())
        dir.write(row.file, row.initial);
    damage::apply(dir, row.file, row.kind, row.from, row.to);
    // Taken after the damage, so that the damage itself does not count as a change, and before the
    // menu opens, so that anything written during the start is caught.
    const QMap<QString, QByteArray> before = damage::snapshot(dir);

    // No menu is the sign that the program refused to start, and ProgramStops is the one outcome
    // that allows it. The run then keeps its default values.
    const bool menuShown = showMainMenu(context) != nullptr;
    EXPECT_EQ(menuShown, row.outcome != Outcome::ProgramStops);
    QuestRun run;
    if (menuShown)
        run = questplayer::QuestPlayer(state, platform).play(damage::Topic, QStringLiteral("Lesson Two"));

    switch (row.outcome) {
    case Outcome::PlaysToTheEnd:
        // On failure this prints how far the run got, which tells a quest that was not offered
        // from one that stuck at a chest.
        EXPECT_TRUE(run.ended) << "offered " << run.offered << ", map " << run.mapShown << ", chests " << run.chests
                               << ", could not open " << run.stuckChests;
        EXPECT_EQ(run.stuckChests, 0);
        break;
    case Outcome::NotOffered:
        // Fails just when both were offered. A missing sentence file may hide the lesson alone,
        // while a catalogue cut short may hide the whole quest.
        EXPECT_FALSE(run.offered && run.lessonOffered);
        break;
    case Outcome::StaysOnMenu:
        EXPECT_FALSE(run.offered);
        // Both windows are checked: the menu must still be visible, and the chooser must not have
        // opened beside it.
        EXPECT_NE(questplayer::visibleWindow(QStringLiteral("Title")), nullptr);
        EXPECT_EQ(questplayer::visibleWindow(QStringLiteral("QuestOptions")), nullptr);
        break;
    case Outcome::StopsWithMessage:
        // The lesson could be chosen but the map never came, which places the stop between the
        // chooser and the map.
        EXPECT_TRUE(run.lessonOffered);
        EXPECT_FALSE(run.mapShown);
        EXPECT_NE(questplayer::waitForWindow(QStringLiteral("Title")), nullptr) << "back at the main menu";
        break;
    case Outcome::ProgramStops:
        // Exactly one request to quit: none would leave the program running without a window, and
        // a second would mean that the refusal was handled twice.
        EXPECT_EQ(platform.quitRequests, 1);
        break;
    }
    // A row without an expected text skips this. Otherwise a part of any gathered text is enough,
    // and a failure lists all of them.
    if (!row.shown.isEmpty()) {
        const QStringList texts = seen(run);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(row.shown); }))
            << "not shown: " << row.shown.toStdString() << "\nshown: " << texts.join(QStringLiteral(" | ")).toStdString();
    }

    // Every file is as it was, except that the record gains the quest's result when it ends, and
    // its history the chests answered.
    const QMap<QString, QByteArray> after = damage::snapshot(dir);
    // Looks for files lost or changed. The record is left out because it may rightly grow; it has
    // its own checks further down.
    for (auto file = before.begin(); file != before.end(); ++file) {
        if (file.key() == damage::RecordFile)
            continue;
        // Needed beside the comparison of contents: value() gives an empty array for a missing
        // key, so a vanished file that had been empty would otherwise pass as unchanged.
        EXPECT_TRUE(after.contains(file.key())) << file.key().toStdString() << " is gone";
        // Compared inside EXPECT_TRUE so that a failure names the file instead of printing the
        // bytes of a whole picture.
        EXPECT_TRUE(after.value(file.key()) == file.value()) << file.key().toStdString() << " changed";
    }
    for (auto file = after.begin(); file != after.end(); ++file) {
        // The history may appear only when there was a record to begin with. In the RecordMissing
        // row, playing must create neither a history nor a new record.
        if (file.key() == damage::HistoryFile && before.contains(damage::RecordFile))
            continue;
        EXPECT_TRUE(before.contains(file.key())) << file.key().toStdString() << " appeared";
    }
    if (before.contains(damage::RecordFile)) {
        // The old lines come from the snapshot, as the file on disk may have gained a result by
        // now. Decoding them first lets the UTF-8 and Windows-1252 rows be compared as text, not
        // as bytes.
        const QStringList old = textfile::splitLines(textcodec::decode(before.value(damage::RecordFile)));
        const std::optional<QStringList> now = ReadRecordLines(dir.path(damage::RecordFile));
        ASSERT_TRUE(now.has_value());
        // Record lines count from 1. Both sides go through recordLine, so a header cut short by
        // the damage is compared in the same way before and after.
        for (qsizetype line = 1; line <= RecordHeaderLines; ++line)
            EXPECT_EQ(recordLine(*now, line), recordLine(old, line)) << "record line " << line;
        // The search for the topic line starts behind the header, so a header line cannot pass for
        // it; indexOf gives -1 when it is absent. A run that did not end must leave the record's
        // lines exactly as they were.
        if (run.ended)
            EXPECT_TRUE(now->indexOf(QStringLiteral("*Adventure Verbs"), RecordHeaderLines) > 0 &&
                        now->contains(QStringLiteral("Lesson Two")))
                << now->join(QStringLiteral(" | ")).toStdString();
        else
            EXPECT_EQ(*now, old);
    }
}

// Ends right after the dot so that a row can add the extension and the rest of the sentence. The
// message shows the path with the system's own separator, hence QDir::separator().
const QString LessonTwoUnreadable = QStringLiteral("The lesson file \"Adventure Verbs") + QDir::separator() + QStringLiteral("Lesson Two.");

// Missing and empty differ for lesson files: without sentences the lesson is not listed, while an
// empty file is listed and stopped at the preview; missing answers stop the quest, but empty ones
// do not. The Utf8 and Windows1252 rows of a file expect the same text, so both encodings must be
// told apart on reading. In the translation rows Vérb is stored with a capital but shown inside
// the direction as vérb.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDataTest,
    ::testing::Values(
        DamageCase{"SentencesMissing", Que, Kind::Missing, Outcome::NotOffered},
        DamageCase{"SentencesEmpty", Que, Kind::Empty, Outcome::StopsWithMessage, QStringLiteral("has no sentences")},
        DamageCase{"SentencesOneLineShort", Que, Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"SentencesJunk", Que, Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"SentencesLf", Que, Kind::LfLineEnds, Outcome::PlaysToTheEnd, QStringLiteral("The girl jumped and laughed.")},
        DamageCase{"SentencesUtf8", Que, Kind::Utf8, Outcome::PlaysToTheEnd, QStringLiteral("The gïrl jumped"), "girl", "gïrl"},
        DamageCase{"SentencesWindows1252", Que, Kind::Windows1252, Outcome::PlaysToTheEnd, QStringLiteral("The gïrl jumped"), "girl", "gïrl"},
        DamageCase{"AnswersMissing", Ans, Kind::Missing, Outcome::StopsWithMessage, LessonTwoUnreadable + QStringLiteral("ans\" could not be read.")},
        DamageCase{"AnswersEmpty", Ans, Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"AnswersOneLineShort", Ans, Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"AnswersJunk", Ans, Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"AnswersLf", Ans, Kind::LfLineEnds, Outcome::PlaysToTheEnd},
        DamageCase{"DirectionsMissing", Dir, Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"DirectionsEmpty", Dir, Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"DirectionsOneLineShort", Dir, Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"DirectionsJunk", Dir, Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"DirectionsLf", Dir, Kind::LfLineEnds, Outcome::PlaysToTheEnd, QStringLiteral("Find each verb in this sentence!")},
        DamageCase{"DirectionsUtf8", Dir, Kind::Utf8, Outcome::PlaysToTheEnd, QStringLiteral("Find éach verb"), "Find each", "Find éach"},
        DamageCase{"DirectionsWindows1252", Dir, Kind::Windows1252, Outcome::PlaysToTheEnd, QStringLiteral("Find éach verb"), "Find each", "Find éach"},
        DamageCase{"CatalogueMissing", QStringLiteral("directory.dat"), Kind::Missing, Outcome::StaysOnMenu, NoQuestsText},
        DamageCase{"CatalogueEmpty", QStringLiteral("directory.dat"), Kind::Empty, Outcome::StaysOnMenu, NoQuestsText},
        DamageCase{"CatalogueOneLineShort", QStringLiteral("directory.dat"), Kind::OneLineShort, Outcome::NotOffered},
        DamageCase{"CatalogueJunk", QStringLiteral("directory.dat"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"CatalogueLf", QStringLiteral("directory.dat"), Kind::LfLineEnds, Outcome::PlaysToTheEnd},
        DamageCase{"QuestNamesMissing", QStringLiteral("QuestNames.dat"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"QuestNamesOneLineShort", QStringLiteral("QuestNames.dat"), Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"QuestNamesJunk", QStringLiteral("QuestNames.dat"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"QuestNamesUtf8", QStringLiteral("QuestNames.dat"), Kind::Utf8, Outcome::PlaysToTheEnd, QStringLiteral("Sands of Àction!"), "Action", "Àction"},
        DamageCase{"QuestNamesWindows1252", QStringLiteral("QuestNames.dat"), Kind::Windows1252, Outcome::PlaysToTheEnd, QStringLiteral("Sands of Àction!"), "Action", "Àction"},
        DamageCase{"ThemesMissing", QStringLiteral("themes.dat"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"ThemesOneLineShort", QStringLiteral("themes.dat"), Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"ThemesJunk", QStringLiteral("themes.dat"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"TranslationsMissing", QStringLiteral("translate.dat"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"TranslationsEmpty", QStringLiteral("translate.dat"), Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"TranslationsOneLineShort", QStringLiteral("translate.dat"), Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"TranslationsJunk", QStringLiteral("translate.dat"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"TranslationsLf", QStringLiteral("translate.dat"), Kind::LfLineEnds, Outcome::PlaysToTheEnd, QStringLiteral("Find each verb in this sentence!")},
        DamageCase{"TranslationsUtf8", QStringLiteral("translate.dat"), Kind::Utf8, Outcome::PlaysToTheEnd, QStringLiteral("Find each vérb in"), "Verb", "Vérb"},
        DamageCase{"TranslationsWindows1252", QStringLiteral("translate.dat"), Kind::Windows1252, Outcome::PlaysToTheEnd, QStringLiteral("Find each vérb in"), "Verb", "Vérb"},
        DamageCase{"CoordinatesMissing", QStringLiteral("graphics/desert.cor"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"CoordinatesEmpty", QStringLiteral("graphics/desert.cor"), Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"CoordinatesOneLineShort", QStringLiteral("graphics/desert.cor"), Kind::OneLineShort, Outcome::PlaysToTheEnd},
        DamageCase{"CoordinatesJunk", QStringLiteral("graphics/desert.cor"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"CoordinatesLf", QStringLiteral("graphics/desert.cor"), Kind::LfLineEnds, Outcome::PlaysToTheEnd},
        DamageCase{"MapPictureMissing", QStringLiteral("graphics/desert.jpg"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"MapPictureEmpty", QStringLiteral("graphics/desert.jpg"), Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"MapPictureCorrupt", QStringLiteral("graphics/desert.jpg"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"ChestPictureMissing", QStringLiteral("graphics/chest.gif"), Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"ChestPictureCorrupt", QStringLiteral("graphics/chest.gif"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"SettingsMissing", QStringLiteral("stvdata.dat"), Kind::Missing, Outcome::ProgramStops, QStringLiteral("is missing or cannot be read")},
        DamageCase{"SettingsEmpty", QStringLiteral("stvdata.dat"), Kind::Empty, Outcome::ProgramStops, QStringLiteral("it has 0 of the 3 lines")},
        DamageCase{"SettingsOneLineShort", QStringLiteral("stvdata.dat"), Kind::OneLineShort, Outcome::ProgramStops, QStringLiteral("it has 2 of the 3 lines")},
        DamageCase{"SettingsJunk", QStringLiteral("stvdata.dat"), Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"SettingsLf", QStringLiteral("stvdata.dat"), Kind::LfLineEnds, Outcome::PlaysToTheEnd},
        DamageCase{"RecordMissing", damage::RecordFile, Kind::Missing, Outcome::PlaysToTheEnd},
        DamageCase{"RecordEmpty", damage::RecordFile, Kind::Empty, Outcome::PlaysToTheEnd},
        DamageCase{"RecordFewerThanThreeLines", damage::RecordFile, Kind::OneLineShort, Outcome::PlaysToTheEnd, {}, nullptr, nullptr, "12/01/2026\r\nAnn\r\nLee\r\n"},
        DamageCase{"RecordJunk", damage::RecordFile, Kind::JunkBytes, Outcome::PlaysToTheEnd},
        DamageCase{"RecordLf", damage::RecordFile, Kind::LfLineEnds, Outcome::PlaysToTheEnd},
        DamageCase{"RecordUtf8", damage::RecordFile, Kind::Utf8, Outcome::PlaysToTheEnd, {}, "Ann", "Zoë"},
        DamageCase{"RecordWindows1252", damage::RecordFile, Kind::Windows1252, Outcome::PlaysToTheEnd, {}, "Ann", "Zoë"}),
    ParamName());

// The topic's lesson text in the viewer: a text that cannot be read is said in the box; a damaged
// one shows what could be read. The viewer never writes.
struct LessonTextCase {
    std::string name;
    Kind kind;
    // False means that the box must hold the message instead of a text. An empty file counts as
    // unreadable, just like a missing one.
    bool readable;
};

void PrintTo(const LessonTextCase& row, std::ostream* out) { *out << row.name; }

class DamagedLessonTextTest : public ScreenTest, public ::testing::WithParamInterface<LessonTextCase> {};

TEST_P(DamagedLessonTextTest, ViewerShowsTheTextOrSaysItCannotBeRead)
{
    damage::fillProgramFolder(dir);
    // The lesson text bears the name of its topic and lies in the topic's folder.
    const QString file = damage::Topic + QLatin1Char('/') + damage::Topic + QStringLiteral(".rtf");
    damage::apply(dir, file, GetParam().kind);
    const QMap<QString, QByteArray> before = damage::snapshot(dir);

    LessonForm* viewer = showLessonText(context, damage::Topic);
    // Plain text leaves out the RTF control words, so the check below sees what a student would
    // read and not the raw file.
    const QString shown = viewer->findChild<QTextEdit*>()->toPlainText();
    // One common word in any case is asked for, not the whole text, because the cut and junk rows
    // may lose part of it.
    if (GetParam().readable)
        EXPECT_TRUE(shown.contains(QStringLiteral("verb"), Qt::CaseInsensitive)) << shown.toStdString();
    else
        EXPECT_EQ(shown, missingLessonTextMessage(damage::Topic));
    EXPECT_TRUE(damage::snapshot(dir) == before);
}

// CutShort expects a text, so a document that breaks off before its end must still show what came
// before the cut.
INSTANTIATE_TEST_SUITE_P(Files, DamagedLessonTextTest,
                         ::testing::Values(LessonTextCase{"Missing", Kind::Missing, false},
                                           LessonTextCase{"Empty", Kind::Empty, false},
                                           LessonTextCase{"CutShort", Kind::OneLineShort, true},
                                           LessonTextCase{"Junk", Kind::JunkBytes, true},
                                           LessonTextCase{"LfLineEnds", Kind::LfLineEnds, true}),
                         ParamName());

// Without a topic in the catalogue no chooser opens blank: the screen that would open it says why
// and stays, and nothing is written.
enum class Catalogue { Missing, Empty, FolderInItsPlace };

struct EmptyCatalogueCase {
    std::string name;
    bool fromTeacherMenu;  // else from the main menu
    // Object name of the button to press. Command4 exists on both menus and leads to different
    // choosers: the reviews from the main menu, the worksheets from the teacher's.
    const char* button;
    Catalogue catalogue;
    QString message;
};

void PrintTo(const EmptyCatalogueCase& row, std::ostream* out) { *out << row.name; }

class EmptyCatalogueTest : public ScreenTest, public ::testing::WithParamInterface<EmptyCatalogueCase> {};

// Spoils the catalogue, presses one button on the chosen menu, and expects a single message, the
// same menu still showing and an unchanged folder.
TEST_P(EmptyCatalogueTest, OpenerSaysWhyAndStays)
{
    const EmptyCatalogueCase& row = GetParam();
    damage::fillProgramFolder(dir);
    const QString catalogue = QStringLiteral("directory.dat");
    if (row.catalogue == Catalogue::Empty) {
        damage::apply(dir, catalogue, Kind::Empty);
    } else {
        // Also done for FolderInItsPlace, since mkdir fails while a file of that name exists. The
        // folder then gives a path that exists but cannot be read as a file.
        damage::apply(dir, catalogue, Kind::Missing);
        if (row.catalogue == Catalogue::FolderInItsPlace) {
            ASSERT_TRUE(QDir(dir.root()).mkdir(catalogue));
        }
    }
    const QMap<QString, QByteArray> before = damage::snapshot(dir);

    // The cast gives both arms of the conditional a common type; the two menus are different
    // classes.
    QWidget* opener = row.fromTeacherMenu ? static_cast<QWidget*>(showChangeOptions(context)) : showMainMenu(context);
    ASSERT_NE(opener, nullptr);
    questplayer::click(questplayer::button(opener, QString::fromLatin1(row.button)));

    // Stops the test unless there is exactly one message, because the next line reads the first
    // entry.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, row.message);
    EXPECT_TRUE(opener->isVisible());
    // All three choosers are looked for, not just the one behind the button, so a wrong one
    // opening fails as well.
    for (const char* chooser : {"QuestOptions", "ReviewOptions", "WorkSheetOptions"})
        EXPECT_EQ(questplayer::visibleWindow(QString::fromLatin1(chooser)), nullptr) << chooser;
    // Refusing to open must not create a new catalogue or touch the folder put in its place.
    EXPECT_TRUE(damage::snapshot(dir) == before);
}

// The quest button appears just with the unreadable catalogue, as the missing and empty ones are
// rows of DamagedDataTest. Each button expects its own message, so a text borrowed from another
// chooser fails.
INSTANTIATE_TEST_SUITE_P(
    Choosers, EmptyCatalogueTest,
    ::testing::Values(
        EmptyCatalogueCase{"QuestCatalogueUnreadable", false, "Command1", Catalogue::FolderInItsPlace, NoQuestsText},
        EmptyCatalogueCase{"ReviewCatalogueMissing", false, "Command4", Catalogue::Missing, NoTopicsToReviewText},
        EmptyCatalogueCase{"ReviewCatalogueUnreadable", false, "Command4", Catalogue::FolderInItsPlace, NoTopicsToReviewText},
        EmptyCatalogueCase{"WorksheetCatalogueMissing", true, "Command4", Catalogue::Missing, NoWorksheetTopicsText},
        EmptyCatalogueCase{"WorksheetCatalogueEmpty", true, "Command4", Catalogue::Empty, NoWorksheetTopicsText},
        EmptyCatalogueCase{"WorksheetCatalogueUnreadable", true, "Command4", Catalogue::FolderInItsPlace, NoWorksheetTopicsText}),
    ParamName());

}  // namespace
