/*
 * Runs the edits of the lesson catalogue against a temporary copy of a small program folder and
 * compares the result on disk, often byte for byte. Names are first put to the name checks alone.
 * Topics and lessons are then created, copied, renamed, deleted and restored, and after each step
 * the lesson list is read back next to the directions file, whose three blocks must follow the
 * lesson order. The last groups cover edits that are refused, find the lessons locked or fail
 * halfway. Those take a snapshot of the whole folder before the edit and expect an equal one after
 * it.
 */
#include "lessons/content_check.h"
#include "lessons/lesson_catalogue_edit.h"
#include "lessons/lesson_names.h"
#include "lessons/lesson_trash.h"
#include "lessons/new_topic.h"
#include "platform/atomic_file.h"
#include "platform/file_lock.h"
#include "quest/catalogue.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <functional>
#include <gtest/gtest.h>

// Stands outside the test namespace, beside the type, because gtest looks for PrintTo in the
// namespace of the value it prints. The bars show which of the three lines differs when a
// comparison fails.
inline void PrintTo(const DirectionsEntry& entry, std::ostream* os)
{
    *os << '{' << entry.worksheet.toStdString() << " | " << entry.review.toStdString() << " | "
        << entry.quest.toStdString() << '}';
}

namespace lesson_catalogue_edit_test {
namespace {

// Shared by the tests as the topic and its two lessons. "Finding Nouns" sorts before "Noun
// Choices", and a name that begins with "Level" sorts between them; the expected lists below
// depend on that.
const QString Nouns = QStringLiteral("Nouns");
const QString FindingNouns = QStringLiteral("Finding Nouns");
const QString NounChoices = QStringLiteral("Noun Choices");

// The entries of the clean fixture's Nouns.dir.
const DirectionsEntry FindingNounsDirections{"Underline every noun.", "Click on every %.", "Find every %."};
// No line is shared with the other two entries, so a line that lands in the wrong block or at the
// wrong lesson shows up in a comparison.
const DirectionsEntry NounChoicesDirections{"Circle the right answer.", "Choose the right answer.",
                                            "Pick the right answer."};
// Not in the fixture: these are the directions the tests give to a lesson they create themselves.
const DirectionsEntry PluralsDirections{"Circle the plural.", "Choose the plural.", "Pick the plural."};

// The clean fixture (tests/fixtures/content/clean): topics Nouns, with the lessons "Finding Nouns"
// and "Noun Choices", and Commas; themes island and Desert.
class LessonFolder {
public:
    // Each test builds its own LessonFolder and so starts from a fresh copy; nothing one test
    // changes on disk reaches the next.
    LessonFolder() { dir.copyFixture(QStringLiteral("content/clean")); }

    ProgramFolder folder() const { return dir.folder(); }

    // Every file and folder under the program folder with its bytes (a folder with none).
    QMap<QString, QByteArray> snapshot() const
    {
        // A QMap is sorted by key, so two snapshots compare equal whatever order the directory
        // iterator returns the entries in.
        QMap<QString, QByteArray> files;
        // Hidden and system entries count too. Temporary files here have names that begin with a
        // dot, such as ".Nouns.dir.", and one left behind by an edit must make the snapshots
        // differ.
        QDirIterator it(dir.root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(dir.root()).relativeFilePath(path);
            // The marker gives a folder an entry of its own, so an empty folder that was left
            // behind or removed is a difference even though no file changed.
            files.insert(relative, it.fileInfo().isDir() ? QByteArray("<folder>") : dir.read(relative));
        }
        return files;
    }

    // Public, so the tests can plant files and read back raw bytes past the functions they test.
    TempProgramFolder dir;
};

// Ties a lesson to its directions, so that one comparison checks both the order of the lessons and
// that each kept its own three lines. The defaulted operator compares both members.
struct LessonAndDirections {
    QString lesson;
    DirectionsEntry directions;
    bool operator==(const LessonAndDirections&) const = default;
};

// The qualified call reaches the overload for DirectionsEntry, which the PrintTo functions of this
// namespace would otherwise hide from ordinary lookup.
void PrintTo(const LessonAndDirections& entry, std::ostream* os)
{
    *os << entry.lesson.toStdString() << ' ';
    ::PrintTo(entry.directions, os);
}

// The topic's lessons in their order, each with its three lines of the directions file; the file
// must have its 3N + 2 lines with the separators empty.
QList<LessonAndDirections> lessonsOf(const ProgramFolder& folder, const QString& topic)
{
    // The names come from the lesson files and the lines from the directions file. The two are
    // joined by position alone, so an edit that updates only one of them is caught here.
    const QStringList lessons = ListLessons(folder, topic);
    const QStringList lines = ReadDirectionsFile(folder, topic);
    // For two lessons the file has 3 * 2 + 2 = 8 lines: 0 and 1 for the worksheet, 3 and 4 for the
    // review, 6 and 7 for the quest, with separators at 2 and 5. EXPECT is used because gtest's
    // ASSERT macros need a function that returns void.
    EXPECT_EQ(lines.size(), DirectionsLineCount(lessons.size())) << lines.join(QLatin1Char('|')).toStdString();
    // value() returns an empty string past the end of the list, so a file that is too short does
    // not crash here; the line count above reports it.
    EXPECT_EQ(lines.value(lessons.size()), QString());
    EXPECT_EQ(lines.value(2 * lessons.size() + 1), QString());
    QList<LessonAndDirections> entries;
    for (qsizetype i = 0; i < lessons.size(); ++i)
        entries.append({lessons.at(i), DirectionsEntryAt(lines, lessons.size(), i)});
    return entries;
}

// Only feeds failure messages: it puts each finding on a line of its own, so a failed count shows
// what the checker found.
QString describe(const Findings& findings)
{
    QString text;
    for (const Finding& finding : findings)
        text += FormatFinding(finding) + QLatin1Char('\n');
    return text;
}

// ---------------------------------------------------------------------------------------------
// Names

enum class NameKind { Topic, Lesson, QuestTitle };

// One row of the name table: the text goes to the check chosen by kind, and messageHas is a part
// of the expected refusal, not the whole message.
struct NameCase {
    std::string name;
    NameKind kind;
    QString text;
    const char* messageHas; // nullptr: accepted
};

// Without it gtest would print a failing row as the raw bytes of the struct.
void PrintTo(const NameCase& row, std::ostream* os)
{
    *os << row.name;
}

class LessonMakerNameTest : public ::testing::TestWithParam<NameCase> {};

// A check returns an empty string for a name it accepts and the reason for one it refuses. Topic
// and lesson names are also held against what the folder contains, while a quest title is judged
// by its text alone.
TEST_P(LessonMakerNameTest, RefusesNamesThatCannotBeFilesOrAreTaken)
{
    LessonFolder folder;
    // A lesson for the row "Level 1 - PLURALS" to collide with, in other letter case.
    folder.dir.write(QStringLiteral("Nouns/Level 1 - Plurals.que"), "");
    // An answers file without its sentences file is not listed as a lesson, yet a new "Level 2 -
    // left over" would take its place. That row therefore expects "holds a file" and not "has a
    // lesson".
    folder.dir.write(QStringLiteral("Nouns/Level 2 - Left Over.ANS"), "");
    const NameCase& row = GetParam();
    QString problem;
    switch (row.kind) {
    case NameKind::Topic:
        problem = newTopicNameProblem(folder.folder(), row.text);
        break;
    case NameKind::Lesson:
        problem = newLessonNameProblem(folder.folder(), Nouns, row.text);
        break;
    case NameKind::QuestTitle:
        problem = questTitleProblem(row.text);
        break;
    }
    // The accepting rows end here, since fromUtf8 below needs a text to look for.
    if (!row.messageHas) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_TRUE(problem.contains(QString::fromUtf8(row.messageHas))) << problem.toStdString();
}

// "Level 3 - " has 10 characters, so the x's fill the name up to exactly the limit; with a limit
// of 40 there are 30 of them. The row LessonTooLong adds one more character to step over it.
const QString Longest = QStringLiteral("Level 3 - ") + QString(MaxLessonNameLength - 10, u'x');

// Rows in pairs mark the edges of a rule: a name of the greatest length passes and one character
// more is refused. "Level 12 - Articles" must be refused as 12, which shows that the whole number
// is read and not just its first digit. "Level 1 - " has a proper level and fails only on the
// blank at its end. Each expected text names the reason, so a row refused for some other reason
// fails.
INSTANTIATE_TEST_SUITE_P(
    Names, LessonMakerNameTest,
    ::testing::Values(
        NameCase{"TopicPlain", NameKind::Topic, "Articles", nullptr},
        NameCase{"TopicEmpty", NameKind::Topic, "", "type a name for the topic"},
        NameCase{"TopicBlanks", NameKind::Topic, "   ", "type a name for the topic"},
        NameCase{"TopicLongestAllowed", NameKind::Topic, QString(MaxTopicNameLength, u't'), nullptr},
        NameCase{"TopicTooLong", NameKind::Topic, QString(MaxTopicNameLength + 1, u't'), "at most 40"},
        NameCase{"TopicSlash", NameKind::Topic, "Nouns/Verbs", "cannot contain"},
        NameCase{"TopicBackslashOut", NameKind::Topic, "..\\students", "cannot contain"},
        NameCase{"TopicColon", NameKind::Topic, "C:Nouns", "cannot contain"},
        NameCase{"TopicDoubleDot", NameKind::Topic, "..", "dot"},
        NameCase{"TopicHidden", NameKind::Topic, ".Nouns", "dot"},
        NameCase{"TopicTrailingDot", NameKind::Topic, "Nouns.", "dot"},
        NameCase{"TopicTrailingBlank", NameKind::Topic, "Articles ", "blank"},
        NameCase{"TopicLineBreak", NameKind::Topic, "Arti\ncles", "control"},
        NameCase{"TopicDevice", NameKind::Topic, "CON", "device"},
        NameCase{"TopicDeviceWithExtension", NameKind::Topic, "com1.txt", "device"},
        NameCase{"TopicInCatalogueInOtherCase", NameKind::Topic, "NOUNS", "There is a topic"},
        NameCase{"TopicNamesAFolder", NameKind::Topic, "Graphics", "holds \"Graphics\" already"},
        NameCase{"TopicNamesAFile", NameKind::Topic, "directory.DAT", "holds"},
        NameCase{"TopicNamesTheTrash", NameKind::Topic, "lesson trash", "holds"},
        NameCase{"TopicNamesTheStudentsFolder", NameKind::Topic, "Students", "holds"},
        NameCase{"LessonPlain", NameKind::Lesson, "Level 1 - Finding Articles", nullptr},
        NameCase{"LessonLongestAllowed", NameKind::Lesson, Longest, nullptr},
        NameCase{"LessonTooLong", NameKind::Lesson, Longest + QLatin1Char('x'), "at most 40"},
        NameCase{"LessonWithoutLevel", NameKind::Lesson, "Finding Articles", "begins with its level"},
        NameCase{"LessonLevelInLowerCase", NameKind::Lesson, "level 1 - Finding Articles", "begins with its level"},
        NameCase{"LessonNoBlankAfterDash", NameKind::Lesson, "Level 1 -Articles", "begins with its level"},
        NameCase{"LessonOnlyTheLevel", NameKind::Lesson, "Level 1 - ", "blank"},
        NameCase{"LessonLevelFour", NameKind::Lesson, "Level 4 - Articles", "1, 2 or 3, not 4"},
        NameCase{"LessonLevelZero", NameKind::Lesson, "Level 0 - Articles", "1, 2 or 3, not 0"},
        NameCase{"LessonLevelTwelve", NameKind::Lesson, "Level 12 - Articles", "1, 2 or 3, not 12"},
        NameCase{"LessonSlash", NameKind::Lesson, "Level 1 - a/an", "cannot contain"},
        NameCase{"LessonClimbsOut", NameKind::Lesson, "Level 1 - ..\\..\\stvdata", "cannot contain"},
        NameCase{"LessonQuestionMark", NameKind::Lesson, "Level 1 - Which One?", "cannot contain"},
        NameCase{"LessonTab", NameKind::Lesson, "Level 1 - A\tB", "control"},
        NameCase{"LessonTrailingDot", NameKind::Lesson, "Level 1 - Articles.", "dot"},
        NameCase{"LessonTakenInOtherCase", NameKind::Lesson, "Level 1 - PLURALS", "has a lesson"},
        NameCase{"LessonWouldReplaceAFile", NameKind::Lesson, "Level 2 - left over", "holds a file"},
        NameCase{"TitlePlain", NameKind::QuestTitle, "The Tower of Tiny Words", nullptr},
        NameCase{"TitleEmpty", NameKind::QuestTitle, " ", "type a title"},
        NameCase{"TitleTooLong", NameKind::QuestTitle, QString(MaxQuestTitleLength + 1, u'q'), "at most 60"},
        NameCase{"TitleLineBreak", NameKind::QuestTitle, "The Tower\r\nof Words", "control"},
        NameCase{"TitleLeadingBlank", NameKind::QuestTitle, " The Tower", "blank"}),
    ParamName());

// ---------------------------------------------------------------------------------------------
// New topic

TEST(CreateTopicTest, ANewTopicPassesTheCheckerOnceItHasALesson)
{
    LessonFolder folder;
    // A theme without its map and backdrop is no theme to choose.
    folder.dir.write(QStringLiteral("graphics/castle.cor"), "   0   0\r\n");
    // The castle has only its .cor file, so it must not be offered beside the two complete themes.
    EXPECT_EQ(AvailableThemes(folder.folder()), QStringList({"Desert", "island"}));

    // The theme is given as "desert" on purpose: themes.dat must receive "Desert", the spelling of
    // the theme in the folder.
    const LessonEdit made = CreateTopic(folder.folder(), {"Articles", "The Tower of Tiny Words", "desert"});
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    // The three catalogue files belong together by line number. The new topic must be the third
    // line in each of them, or it would get the title or theme of another topic.
    EXPECT_EQ(folder.dir.read(QStringLiteral("directory.dat")), QByteArray("Nouns\r\nCommas\r\nArticles\r\n"));
    EXPECT_EQ(folder.dir.read(QStringLiteral("QuestNames.dat")),
              QByteArray("Noun Hunt\r\nComma Cove\r\nThe Tower of Tiny Words\r\n"));
    EXPECT_EQ(folder.dir.read(QStringLiteral("themes.dat")), QByteArray("island\r\nDesert\r\nDesert\r\n"));
    // With no lessons the directions file has 3 * 0 + 2 = 2 lines, both of them empty separators.
    EXPECT_EQ(folder.dir.read(QStringLiteral("Articles/Articles.dir")), QByteArray("\r\n\r\n"));

    // Only the lessons are missing: the catalogue lines, the folder, the directions and the lesson
    // text are what the checker asks of a topic.
    const ContentCheck empty = CheckContent(folder.folder());
    // ASSERT and not EXPECT, because first() on the next line must not be called on an empty list.
    ASSERT_EQ(empty.count(Finding::Severity::Error), 1) << describe(empty.findings).toStdString();
    EXPECT_TRUE(empty.findings.first().message.contains(QStringLiteral("has no lessons")))
        << describe(empty.findings).toStdString();

    // The topic is asked for as "articles" and found all the same; the files read and written
    // below are in the folder "Articles".
    const LessonEdit lesson = CreateLesson(folder.folder(), QStringLiteral("articles"), "Level 1 - Finding Articles",
                                           {"Underline every article.", "Click on every %.", "Click on every %."});
    ASSERT_TRUE(lesson.ok()) << lesson.message.toStdString();
    // What the Lesson Maker's save then writes into the new lesson.
    folder.dir.write(QStringLiteral("Articles/Level 1 - Finding Articles.que"), "A*dragon*slept@.\r\n");
    // CreateLesson leaves both lesson files empty, so they get content before the checker is asked
    // for a topic without errors.
    folder.dir.write(QStringLiteral("Articles/Level 1 - Finding Articles.ans"), "*T T N V .\r\n");
    const ContentCheck check = CheckContent(folder.folder());
    EXPECT_EQ(check.count(Finding::Severity::Error), 0) << describe(check.findings).toStdString();
    // The two topics of the fixture and the new one.
    EXPECT_EQ(check.topics, 3);
    // Errors are ruled out already; this loop also rejects milder findings about the lesson text
    // and the directions, the files the edits themselves produce. Other findings are let through.
    for (const Finding& finding : check.findings) {
        EXPECT_FALSE(finding.file.endsWith(QStringLiteral(".rtf")) || finding.file.endsWith(QStringLiteral(".dir")))
            << FormatFinding(finding).toStdString();
    }
}

TEST(CreateTopicTest, KeepsTheFormOfEachCatalogueFile)
{
    LessonFolder folder;
    // The last line has no line end. The new line must bring the missing one before it and stay
    // without one itself.
    folder.dir.write(QStringLiteral("directory.dat"), "Nouns\r\nCommas");               // as shipped
    folder.dir.write(QStringLiteral("QuestNames.dat"), "Noun Hunt\n\xCE\xA9 Cove\n");   // UTF-8, LF
    // A hex escape in a literal takes in every hex digit after it. \xBF can stand before "island"
    // but would swallow the D and e of "Desert", so the literal would have to be split if the
    // lines changed places.
    folder.dir.write(QStringLiteral("themes.dat"), "\xEF\xBB\xBFisland\r\nDesert\r\n"); // with a mark
    const LessonEdit made = CreateTopic(folder.folder(), {QStringLiteral(u"\u00c9tude"), "Caf\u00e9 Quest", "island"});
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    // The file held plain ASCII, so the accented letter goes in as the single byte C9.
    EXPECT_EQ(folder.dir.read(QStringLiteral("directory.dat")), QByteArray("Nouns\r\nCommas\r\n\xC9tude"));
    // The omega marks this file as UTF-8, so the accented e is written as the two bytes C3 A9, and
    // the line ends with LF like the others.
    EXPECT_EQ(folder.dir.read(QStringLiteral("QuestNames.dat")),
              QByteArray("Noun Hunt\n\xCE\xA9 Cove\nCaf\xC3\xA9 Quest\n"));
    // The mark stays at the start and is not repeated before the appended line.
    EXPECT_EQ(folder.dir.read(QStringLiteral("themes.dat")), QByteArray("\xEF\xBB\xBFisland\r\nDesert\r\nisland\r\n"));
    // Reading the catalogue back closes the circle: the single byte C9 must come out as the letter
    // that went in.
    EXPECT_EQ(LoadQuestCatalogue(folder.folder()).topics.last(), QStringLiteral(u"\u00c9tude"));
}

// ---------------------------------------------------------------------------------------------
// Lessons and their directions

TEST(LessonFilesEditTest, EveryChangeKeepsTheDirectionsBlocksInLessonOrder)
{
    // One long run in which each step starts from the folder the step before it left. A new step
    // in the middle changes the expected lists of the later ones.
    LessonFolder folder;
    const ProgramFolder program = folder.folder();
    // Kept from before the edits, to prove later that the files moved or were copied with their
    // content and were not made anew.
    const QByteArray findingSentences = folder.dir.read(QStringLiteral("Nouns/Finding Nouns.que"));
    const QByteArray findingAnswers = folder.dir.read(QStringLiteral("Nouns/Finding Nouns.ans"));
    const QByteArray choiceSentences = folder.dir.read(QStringLiteral("Nouns/Noun Choices.que"));
    // The expected list stands in parentheses because the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    ASSERT_EQ(lessonsOf(program, Nouns), (QList<LessonAndDirections>{{FindingNouns, FindingNounsDirections},
                                                                     {NounChoices, NounChoicesDirections}}));

    // Between the two.
    ASSERT_TRUE(CreateLesson(program, Nouns, "Level 1 - Plurals", PluralsDirections).ok());
    EXPECT_EQ(lessonsOf(program, Nouns), (QList<LessonAndDirections>{{FindingNouns, FindingNounsDirections},
                                                                     {"Level 1 - Plurals", PluralsDirections},
                                                                     {NounChoices, NounChoicesDirections}}));
    // An empty read alone need not prove that the file is there, so its existence is checked
    // separately.
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Level 1 - Plurals.que")), QByteArray());
    EXPECT_TRUE(folder.dir.exists(QStringLiteral("Nouns/Level 1 - Plurals.que")));
    EXPECT_TRUE(folder.dir.exists(QStringLiteral("Nouns/Level 1 - Plurals.ans")));

    ASSERT_TRUE(CopyLesson(program, Nouns, NounChoices, "Level 2 - Choices Again").ok());
    // The copy takes over the directions of its source, and the source keeps its own.
    EXPECT_EQ(lessonsOf(program, Nouns), (QList<LessonAndDirections>{{FindingNouns, FindingNounsDirections},
                                                                     {"Level 1 - Plurals", PluralsDirections},
                                                                     {"Level 2 - Choices Again", NounChoicesDirections},
                                                                     {NounChoices, NounChoicesDirections}}));
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Level 2 - Choices Again.que")), choiceSentences);

    // From first to third: its lines go with it.
    ASSERT_TRUE(RenameLesson(program, Nouns, FindingNouns, "Level 3 - Finding Nouns").ok());
    EXPECT_EQ(lessonsOf(program, Nouns),
              (QList<LessonAndDirections>{{"Level 1 - Plurals", PluralsDirections},
                                          {"Level 2 - Choices Again", NounChoicesDirections},
                                          {"Level 3 - Finding Nouns", FindingNounsDirections},
                                          {NounChoices, NounChoicesDirections}}));
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Level 3 - Finding Nouns.que")), findingSentences);
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Level 3 - Finding Nouns.ans")), findingAnswers);
    EXPECT_FALSE(folder.dir.exists(QStringLiteral("Nouns/Finding Nouns.que")));

    // Only the letter case.
    ASSERT_TRUE(RenameLesson(program, Nouns, "level 1 - plurals", "Level 1 - PLURALS").ok());
    // The old name matches in any letter case, and the new name must not be refused as taken by
    // the very lesson being renamed.
    EXPECT_EQ(ListLessons(program, Nouns).first(), QStringLiteral("Level 1 - PLURALS"));
    // The directory listing shows the spelling on disk. A test for existence would say yes to
    // either spelling on a file system that ignores case. The list also shows that no third file
    // was left over.
    EXPECT_EQ(QDir(folder.dir.path(Nouns))
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(QStringLiteral("plurals"), Qt::CaseInsensitive),
              QStringList({"Level 1 - PLURALS.ans", "Level 1 - PLURALS.que"}));

    ASSERT_TRUE(DeleteLesson(program, Nouns, "Level 2 - Choices Again").ok());
    EXPECT_EQ(lessonsOf(program, Nouns),
              (QList<LessonAndDirections>{{"Level 1 - PLURALS", PluralsDirections},
                                          {"Level 3 - Finding Nouns", FindingNounsDirections},
                                          {NounChoices, NounChoicesDirections}}));

    // The deleted lesson has to be found in the trash with its directions, since its lines are
    // gone from Nouns.dir.
    const QList<TrashedLesson> trashed = ListTrashedLessons(program, Nouns);
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(trashed.first().lesson, QStringLiteral("Level 2 - Choices Again"));
    EXPECT_EQ(trashed.first().directions, NounChoicesDirections);
    EXPECT_EQ(folder.dir.read(QStringLiteral("Lesson Trash/Nouns/Level 2 - Choices Again.que")), choiceSentences);
    ASSERT_TRUE(RestoreLesson(program, trashed.first()).ok());
    // Back at index 1, where its name sorts, and not at the end of the blocks.
    EXPECT_EQ(lessonsOf(program, Nouns),
              (QList<LessonAndDirections>{{"Level 1 - PLURALS", PluralsDirections},
                                          {"Level 2 - Choices Again", NounChoicesDirections},
                                          {"Level 3 - Finding Nouns", FindingNounsDirections},
                                          {NounChoices, NounChoicesDirections}}));
    EXPECT_TRUE(ListTrashedLessons(program, Nouns).isEmpty());
    // The trash folder goes with its last lesson, so a delete followed by a restore leaves no
    // trace.
    EXPECT_FALSE(folder.dir.exists(LessonTrashFolderName));

    // The last lesson of a topic gone, and the first one back.
    for (const QString& lesson : ListLessons(program, Nouns))
        ASSERT_TRUE(DeleteLesson(program, Nouns, lesson).ok());
    // The loop above walks over a list taken before the first delete, so the deletes do not
    // disturb it. What remains are the two separators.
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Nouns.dir")), QByteArray("\r\n\r\n"));
    // Puts a lesson into a directions file without any entries. The last one in the trash is "Noun
    // Choices", as the next check shows.
    ASSERT_TRUE(RestoreLesson(program, ListTrashedLessons(program, Nouns).last()).ok());
    EXPECT_EQ(lessonsOf(program, Nouns), (QList<LessonAndDirections>{{NounChoices, NounChoicesDirections}}));
}

TEST(LessonTrashTest, DeleteAndRestoreGiveBackTheFolderByteForByte)
{
    LessonFolder folder;
    // A directions file as an editor on Linux writes it: LF, no line end after the last line.
    folder.dir.write(QStringLiteral("Nouns/Nouns.dir"),
                     "Underline every noun.\nCircle the right answer.\n\nClick on every %.\nChoose the right "
                     "answer.\n\nFind every %.\nPick the right answer.");
    const QMap<QString, QByteArray> before = folder.snapshot();

    ASSERT_TRUE(DeleteLesson(folder.folder(), Nouns, FindingNouns).ok());
    // One lesson is left, so 3 * 1 + 2 = 5 lines. The LF ends and the unfinished last line must
    // survive the rewrite.
    EXPECT_EQ(folder.dir.read(QStringLiteral("Nouns/Nouns.dir")),
              QByteArray("Circle the right answer.\n\nChoose the right answer.\n\nPick the right answer."));
    // The trash keeps the lesson's name on the first line and its three directions below. This
    // file has CRLF ends although Nouns.dir uses LF, so the restore has to go by the form of
    // Nouns.dir.
    EXPECT_EQ(folder.dir.read(QStringLiteral("Lesson Trash/Nouns/Finding Nouns.dir")),
              QByteArray("Finding Nouns\r\nUnderline every noun.\r\nClick on every %.\r\nFind every %.\r\n"));
    const QList<TrashedLesson> trashed = ListTrashedLessons(folder.folder(), Nouns);
    ASSERT_EQ(trashed.size(), 1);
    const LessonEdit restored = RestoreLesson(folder.folder(), trashed.first());
    ASSERT_TRUE(restored.ok()) << restored.message.toStdString();

    // The snapshot was taken before the first edit, so a trash folder or a temporary file left
    // behind fails here too.
    EXPECT_EQ(folder.snapshot(), before);
}

TEST(LessonTrashTest, AnEarlierCopyInTheTrashIsKeptAndANameTakenAgainIsNotRestored)
{
    LessonFolder folder;
    const ProgramFolder program = folder.folder();
    // The content of the first lesson to be trashed, to show that the second delete does not
    // overwrite it.
    const QByteArray first = folder.dir.read(QStringLiteral("Nouns/Finding Nouns.que"));
    ASSERT_TRUE(DeleteLesson(program, Nouns, FindingNouns).ok());
    ASSERT_TRUE(CreateLesson(program, Nouns, "Level 1 - Plurals", PluralsDirections).ok());
    folder.dir.write(QStringLiteral("Nouns/finding nouns.que"), "A*new*one@.\r\n"); // made by hand
    folder.dir.write(QStringLiteral("Nouns/Nouns.dir"),
                     "Underline every noun.\r\nCircle the plural.\r\nCircle the right answer.\r\n\r\nNew.\r\nChoose "
                     "the plural.\r\nChoose the right answer.\r\n\r\nNew.\r\nPick the plural.\r\nPick the right "
                     "answer.\r\n");
    ASSERT_TRUE(DeleteLesson(program, Nouns, QStringLiteral("finding nouns")).ok());

    const QList<TrashedLesson> trashed = ListTrashedLessons(program, Nouns);
    // The checks below index into the list, so the test stops here if the size is wrong.
    ASSERT_EQ(trashed.size(), 2);
    EXPECT_EQ(trashed.at(0).entry, FindingNouns);
    EXPECT_EQ(trashed.at(0).directions, FindingNounsDirections);
    // The names differ only in letter case and still count as the same in the trash, so the second
    // gets a number. The entry names the files in the trash, while lesson keeps the name to
    // restore under.
    EXPECT_EQ(trashed.at(1).entry, QStringLiteral("finding nouns (2)"));
    EXPECT_EQ(trashed.at(1).lesson, QStringLiteral("finding nouns"));
    EXPECT_EQ(trashed.at(1).directions, (DirectionsEntry{"Underline every noun.", "New.", "New."}));
    EXPECT_EQ(folder.dir.read(QStringLiteral("Lesson Trash/Nouns/Finding Nouns.que")), first);

    ASSERT_TRUE(RestoreLesson(program, trashed.at(1)).ok());
    const QMap<QString, QByteArray> before = folder.snapshot();
    // "finding nouns" is back in the topic, which also blocks "Finding Nouns". The refused lesson
    // must stay in the trash, as the snapshot confirms.
    const LessonEdit again = RestoreLesson(program, trashed.at(0));
    EXPECT_EQ(again.outcome, LessonEdit::Outcome::Refused);
    EXPECT_TRUE(again.message.contains(QStringLiteral("has a lesson \"Finding Nouns\" already")))
        << again.message.toStdString();
    EXPECT_EQ(folder.snapshot(), before);
    // This item of the list is out of date, as its lesson was restored a few lines above. A second
    // restore must be refused with a reason.
    const LessonEdit gone = RestoreLesson(program, trashed.at(1));
    EXPECT_EQ(gone.outcome, LessonEdit::Outcome::Refused);
    EXPECT_TRUE(gone.message.contains(QStringLiteral("no longer in the trash"))) << gone.message.toStdString();
}

// ---------------------------------------------------------------------------------------------
// Refusals and failures leave everything as it was

struct EditCase {
    // One row of the table of refusals: plant prepares the folder, edit is the call under test,
    // and messageHas is a part of the message expected from it.
    std::string name;
    std::function<void(const TempProgramFolder&)> plant; // what the folder holds before the edit
    std::function<LessonEdit(const ProgramFolder&)> edit;
    LessonEdit::Outcome outcome;
    const char* messageHas;
};

void PrintTo(const EditCase& row, std::ostream* os)
{
    *os << row.name;
}

class RefusedLessonEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(RefusedLessonEditTest, ChangesNothingAndSaysWhy)
{
    LessonFolder folder;
    GetParam().plant(folder.dir);
    // Taken after plant, so that the damage a row puts in counts as the starting state and the
    // edit must not touch or repair it.
    const QMap<QString, QByteArray> before = folder.snapshot();
    const LessonEdit edit = GetParam().edit(folder.folder());
    EXPECT_EQ(edit.outcome, GetParam().outcome) << edit.message.toStdString();
    EXPECT_TRUE(edit.message.contains(QString::fromUtf8(GetParam().messageHas))) << edit.message.toStdString();
    EXPECT_EQ(folder.snapshot(), before);
}

// The plant step for rows whose edit is refused on the fixture as it is.
void nothing(const TempProgramFolder&) {}

// Each row breaks one condition, and its text tells which check refused. The topic "../Nouns" is
// put into directory.dat first, so that it is found in the catalogue and falls only on its name.
// The short directions file has 5 lines where two lessons need 3 * 2 + 2 = 8.
INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedLessonEditTest,
    ::testing::Values(
        EditCase{"TopicNotInTheCatalogue", nothing,
                 [](const ProgramFolder& f) { return CreateLesson(f, "Verbs", "Level 1 - Verbs", {}); },
                 LessonEdit::Outcome::Refused, "no topic \"Verbs\""},
        EditCase{"TopicFolderMissing", [](const TempProgramFolder& d) { QDir(d.path("Commas")).removeRecursively(); },
                 [](const ProgramFolder& f) { return CreateLesson(f, "Commas", "Level 1 - Lists", {}); },
                 LessonEdit::Outcome::Refused, "folder"},
        EditCase{"TopicNameReachingOut",
                 [](const TempProgramFolder& d) { d.write("directory.dat", "Nouns\r\n../Nouns\r\n"); },
                 [](const ProgramFolder& f) { return DeleteLesson(f, "../Nouns", FindingNouns); },
                 LessonEdit::Outcome::Refused, "cannot be a folder name"},
        EditCase{"NoSuchLesson", nothing,
                 [](const ProgramFolder& f) { return RenameLesson(f, Nouns, "Level 1 - Gone", "Level 1 - Here"); },
                 LessonEdit::Outcome::Refused, "has no lesson \"Level 1 - Gone\""},
        EditCase{"DirectionsFileTooShort",
                 [](const TempProgramFolder& d) { d.write("Nouns/Nouns.dir", "One\r\n\r\nTwo\r\n\r\nThree\r\n"); },
                 [](const ProgramFolder& f) { return DeleteLesson(f, Nouns, NounChoices); },
                 LessonEdit::Outcome::Refused, "has 5 lines, but 2 lessons need 8"},
        EditCase{"DirectionsFileMissing", [](const TempProgramFolder& d) { QFile::remove(d.path("Nouns/Nouns.dir")); },
                 [](const ProgramFolder& f) { return CopyLesson(f, Nouns, NounChoices, "Level 2 - Copy"); },
                 LessonEdit::Outcome::Refused, "is missing"},
        EditCase{"RenameOntoAnotherLesson",
                 [](const TempProgramFolder& d) {
                     // The name that the rename to "Level 1 - TAKEN" runs into, in other letter
                     // case.
                     d.write("Nouns/Level 1 - Taken.que", "");
                     // The planted file makes a third lesson, so the directions need 11 lines to
                     // match. With the old 8 lines the edit could be refused for the count and not
                     // for the name.
                     d.write("Nouns/Nouns.dir", "a\r\nb\r\nc\r\n\r\nd\r\ne\r\nf\r\n\r\ng\r\nh\r\ni\r\n");
                 },
                 [](const ProgramFolder& f) { return RenameLesson(f, Nouns, NounChoices, "Level 1 - TAKEN"); },
                 LessonEdit::Outcome::Refused, "has a lesson \"Level 1 - TAKEN\" already"},
        EditCase{"NewTopicWhenTheCatalogueFilesDisagree",
                 [](const TempProgramFolder& d) { d.write("QuestNames.dat", "Noun Hunt\r\n"); },
                 [](const ProgramFolder& f) {
                     // Name, title and theme are all acceptable. The titles are one line short, so
                     // an appended title would land beside Commas and not beside the new topic.
                     return CreateTopic(f, {"Articles", "The Tower", "island"});
                 },
                 LessonEdit::Outcome::Refused, "directory.dat has 2 lines, QuestNames.dat 1"},
        EditCase{"NewTopicWithAThemeThatIsNotThere", nothing,
                 [](const ProgramFolder& f) {
                     return CreateTopic(f, {"Articles", "The Tower", "castle"});
                 },
                 LessonEdit::Outcome::Refused, "one of: Desert, island"}),
    ParamName());

TEST(LessonEditLockTest, AnEditWhileAnotherComputerHoldsTheLessonsIsRefusedAsBusy)
{
    LessonFolder folder;
    // Taken while nobody holds the lock, so the later comparison also requires that the lock file
    // is gone again.
    const QMap<QString, QByteArray> before = folder.snapshot();
    const std::function<LessonEdit(const ProgramFolder&)> edits[] = {
        [](const ProgramFolder& f) {
            return CreateTopic(f, {"Articles", "The Tower", "island"});
        },
        [](const ProgramFolder& f) { return CreateLesson(f, Nouns, "Level 1 - Plurals", PluralsDirections); },
        [](const ProgramFolder& f) { return RenameLesson(f, Nouns, FindingNouns, "Level 1 - Finding Nouns"); },
        [](const ProgramFolder& f) { return CopyLesson(f, Nouns, FindingNouns, "Level 1 - Finding Nouns"); },
        [](const ProgramFolder& f) { return DeleteLesson(f, Nouns, FindingNouns); },
    };
    // Each of the five edits waits for the lock until its time is up, so a short wait keeps the
    // test quick.
    filelock::setWaitForTesting(std::chrono::milliseconds(50));
    {
        // Stands in for the other computer by holding the same lock file. The inner braces set its
        // life: the lock is released before the final snapshot and the last delete.
        const filelock::FileLock otherComputer(folder.dir.path(LessonsLockFileName));
        ASSERT_TRUE(otherComputer.held());
        for (const auto& edit : edits) {
            const LessonEdit busy = edit(folder.folder());
            EXPECT_EQ(busy.outcome, LessonEdit::Outcome::Busy) << busy.message.toStdString();
            EXPECT_TRUE(busy.message.contains(QStringLiteral("another computer"))) << busy.message.toStdString();
        }
    }
    // Takes the short wait back, as the setting is shared and would otherwise reach the tests that
    // run later.
    filelock::setWaitForTesting(std::nullopt);
    QMap<QString, QByteArray> after = folder.snapshot();
    EXPECT_EQ(after, before);
    // The same delete now succeeds, which shows that the lock alone had stopped it.
    EXPECT_TRUE(DeleteLesson(folder.folder(), Nouns, FindingNouns).ok());
}

struct FailureCase {
    // A row holds only a name and an edit, because both tests expect the same outcome and message
    // from each of them.
    std::string name;
    std::function<LessonEdit(const ProgramFolder&)> edit;
};

void PrintTo(const FailureCase& row, std::ostream* os)
{
    *os << row.name;
}

class FailedLessonEditTest : public ::testing::TestWithParam<FailureCase> {};

// A disk that fills up while the new content is written: nothing has been put in place yet.
TEST_P(FailedLessonEditTest, AFailedWriteLeavesTheFilesAsTheyWere)
{
    LessonFolder folder;
    const QMap<QString, QByteArray> before = folder.snapshot();
    // The write breaks off after 3 bytes, so a partly written temporary file may exist at that
    // moment; if it stayed, the snapshot would show it.
    atomicfile::failNextWriteAfterBytesForTesting(3);
    const LessonEdit edit = GetParam().edit(folder.folder());
    // Disarms the failure, so that it cannot strike a write in a later test.
    atomicfile::failNextWriteAfterBytesForTesting(-1);
    // Failed and not Refused: the request itself was in order and got past the checks, and then
    // the disk let it down.
    EXPECT_EQ(edit.outcome, LessonEdit::Outcome::Failed);
    EXPECT_TRUE(edit.message.contains(QStringLiteral("Nothing was changed."))) << edit.message.toStdString();
    EXPECT_EQ(folder.snapshot(), before);
}

// The last rename refused (a server that keeps the file open): the steps before it are undone.
TEST_P(FailedLessonEditTest, AFailedLastRenameIsUndone)
{
    LessonFolder folder;
    const QMap<QString, QByteArray> before = folder.snapshot();
    // The directions file, or themes.dat for a new topic, is the last file a change puts in place.
    atomicfile::setBeforeRenameHookForTesting([](const QString& temporary) {
        // A temporary file is named after its target with a dot before and after, so the start of
        // its name tells which file is about to be replaced.
        const QString name = QFileInfo(temporary).fileName();
        // With the temporary file gone the rename has nothing to move and fails. The leading dot
        // matters: a deleted lesson's "Finding Nouns.dir" in the trash does not match
        // ".Nouns.dir.". A new topic writes Articles.dir, so only themes.dat stops it.
        if (name.startsWith(QStringLiteral(".Nouns.dir.")) || name.startsWith(QStringLiteral(".themes.dat.")))
            QFile::remove(temporary);
    });
    const LessonEdit edit = GetParam().edit(folder.folder());
    // An empty function removes the hook, which would otherwise go on deleting temporary files in
    // later tests.
    atomicfile::setBeforeRenameHookForTesting({});
    EXPECT_EQ(edit.outcome, LessonEdit::Outcome::Failed);
    EXPECT_TRUE(edit.message.contains(QStringLiteral("Nothing was changed."))) << edit.message.toStdString();
    // By now other files had already been put in place, such as directory.dat for a new topic. All
    // of it has to be taken back, new folders included.
    EXPECT_EQ(folder.snapshot(), before);
}

// Each row runs through both tests above, so a new kind of edit needs only one row. It must be
// valid on the plain fixture, and it must replace Nouns.dir or themes.dat, or the second test has
// nothing to make fail.
INSTANTIATE_TEST_SUITE_P(
    Edits, FailedLessonEditTest,
    ::testing::Values(FailureCase{"NewTopic",
                                  [](const ProgramFolder& f) {
                                      return CreateTopic(f, {"Articles", "The Tower", "island"});
                                  }},
                      FailureCase{"NewLesson",
                                  [](const ProgramFolder& f) {
                                      return CreateLesson(f, Nouns, "Level 1 - Plurals", PluralsDirections);
                                  }},
                      FailureCase{"Rename",
                                  [](const ProgramFolder& f) {
                                      // Under its new name the lesson is still first, so its
                                      // directions keep their place. The row still counts on
                                      // Nouns.dir being written, as that is the step the second
                                      // test breaks.
                                      return RenameLesson(f, Nouns, FindingNouns, "Level 3 - Finding Nouns");
                                  }},
                      FailureCase{"Copy",
                                  [](const ProgramFolder& f) {
                                      return CopyLesson(f, Nouns, FindingNouns, "Level 3 - Finding Nouns");
                                  }},
                      FailureCase{"Delete",
                                  [](const ProgramFolder& f) { return DeleteLesson(f, Nouns, FindingNouns); }}),
    ParamName());

} // namespace
} // namespace lesson_catalogue_edit_test
