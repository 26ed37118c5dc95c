/*
 * Checks that CheckContent reports faults in the lesson content by file, line and severity. Each
 * fault row starts from a fresh copy of a fixture that gives no findings, plants its fault through
 * CleanFolder's helpers and compares the findings with the one expected and with their total
 * number. Four tables of rows share that one test body. The last test runs the same check over the
 * shipped content and looks only at text colours.
 */
#include "lessons/content_check.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QFile>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The clean fixture: topics Nouns (lessons "Finding Nouns" and "Noun Choices") and Commas
// ("Comma Places"), 20 sentences each; themes island and Desert.
class CleanFolder {
public:
    // The fixture is copied when the object is built, so a test changes the copy and the next one
    // starts from the same files again.
    CleanFolder() { dir.copyFixture(QStringLiteral("content/clean")); }

    // Expects a file whose last line ends in \r\n. "a\r\nb\r\n" splits into "a", "b" and an empty
    // piece, and that piece is dropped; without the final line end a real line would be lost
    // instead.
    QStringList lines(const QString& file) const
    {
        QStringList all = QString::fromLatin1(dir.read(file)).split(QStringLiteral("\r\n"));
        all.removeLast(); // after the last line end
        return all;
    }
    // Ends every line with \r\n, the last one too, so lines() reads back what was written. The
    // bytes are Latin-1, so the text must stay within that character set. It is const because only
    // files change, which lets the fault rows take a const CleanFolder.
    void writeLines(const QString& file, const QStringList& lines) const
    {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += line.toLatin1() + "\r\n";
        dir.write(file, bytes);
    }
    // Lines count from 1, as in the findings, so a row can use the same number for planting and
    // for expecting. The line must already exist, since nothing is added here.
    void replaceLine(const QString& file, int line, const QString& text) const
    {
        QStringList all = lines(file);
        all[line - 1] = text;
        writeLines(file, all);
    }
    // Needs a file with at least one line. Used on one file of a pair it makes the line counts
    // differ; used on both it keeps them equal.
    void dropLastLine(const QString& file) const
    {
        QStringList all = lines(file);
        all.removeLast();
        writeLines(file, all);
    }
    // The path must match the name on disk. If no file is removed, no fault is planted and the row
    // fails for want of its finding.
    void remove(const QString& file) const { QFile::remove(dir.path(file)); }

    // Public because some rows need exact bytes, such as an empty file or one that is not RTF,
    // which writeLines cannot give them.
    TempProgramFolder dir;
};

// A lesson's path without its ending: .que holds the sentences and .ans the answer lines, matched
// line by line.
const QString FindingNouns = QStringLiteral("Nouns/Finding Nouns");
// Must stay below FindingNouns, as globals of one file are initialised from top to bottom.
const QString FindingNounsAnswers = FindingNouns + QStringLiteral(".ans");

// Puts each finding on a line of its own, for the message of a failed test.
QString describe(const Findings& findings)
{
    QString text;
    for (const Finding& finding : findings)
        text += FormatFinding(finding) + QLatin1Char('\n');
    return text;
}

// The other tests build on this one: a finding in the untouched fixture would add to the total of
// the fault rows and break their exact counts.
TEST(CheckContentTest, CleanFolderHasNoFindings)
{
    CleanFolder folder;
    const ContentCheck check = CheckContent(folder.dir.folder());
    EXPECT_TRUE(check.findings.isEmpty()) << describe(check.findings).toStdString();
    EXPECT_EQ(check.topics, 2);
    EXPECT_EQ(check.lessons, 3);
    EXPECT_EQ(SummaryLine(check), QStringLiteral("2 topics, 3 lessons checked: 0 errors, 0 warnings"));
}

TEST(CheckContentTest, NamesInAnyLetterCaseAreFound)
{
    CleanFolder folder;
    // Only the lists change; the folders and files on disk keep their names. The lookup therefore
    // has to ignore letter case even where the file system does not.
    folder.writeLines(QStringLiteral("directory.dat"), {"NOUNS", "commas"});
    folder.writeLines(QStringLiteral("themes.dat"), {"ISLAND", "desert"});
    const ContentCheck check = CheckContent(folder.dir.folder());
    EXPECT_TRUE(check.findings.isEmpty()) << describe(check.findings).toStdString();
}

struct FaultCase {
    const char* name;
    // Changes the copied folder on disk, before the check runs.
    std::function<void(const CleanFolder&)> plant;
    Finding expected; // its message need only contain the expected text
    int findings;     // how many findings the fault gives in all
};

// GoogleTest finds this function by its argument type and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const FaultCase& row, std::ostream* out)
{
    *out << row.name;
}

class PlantedFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlantedFaultTest, NamesTheFaultByFileAndLine)
{
    CleanFolder folder;
    GetParam().plant(folder);
    const ContentCheck check = CheckContent(folder.dir.folder());
    const Finding& expected = GetParam().expected;
    // Severity, file and line must be equal, but the message need only contain the expected part,
    // so the rest of its wording can change without touching the rows. The finding may stand
    // anywhere in the list.
    const bool found = std::any_of(check.findings.begin(), check.findings.end(), [&](const Finding& finding) {
        return finding.severity == expected.severity && finding.file == expected.file &&
               finding.line == expected.line && finding.message.contains(expected.message);
    });
    EXPECT_TRUE(found) << "expected " << FormatFinding(expected).toStdString() << "\ngot:\n"
                       << describe(check.findings).toStdString();
    // The total catches side effects: a fault that brings extra findings fails here even when the
    // expected one is present.
    EXPECT_EQ(check.findings.size(), GetParam().findings) << describe(check.findings).toStdString();
    // In a row that expects a warning no finding at all may be an error.
    EXPECT_EQ(check.hasErrors(), expected.severity == Finding::Severity::Error);
}

Finding error(const QString& file, int line, const char* message)
{
    return {Finding::Severity::Error, file, line, QLatin1String(message)};
}
Finding warning(const QString& file, int line, const char* message)
{
    return {Finding::Severity::Warning, file, line, QLatin1String(message)};
}

// A missing lesson text is reported at the line of directory.dat that names its topic, while a
// text that exists but reads badly is reported in its own file. An empty directory.dat gives three
// findings, not only the one about topics.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PlantedFaultTest,
    ::testing::Values(
        FaultCase{"MissingQuestNames", [](const CleanFolder& f) { f.remove(QStringLiteral("QuestNames.dat")); },
                  error(QStringLiteral("QuestNames.dat"), 0, "missing"), 1},
        FaultCase{"ShortThemes", [](const CleanFolder& f) { f.dropLastLine(QStringLiteral("themes.dat")); },
                  error(QStringLiteral("themes.dat"), 0, "has 1 line but directory.dat has 2 lines"), 1},
        FaultCase{"EmptyDirectory", [](const CleanFolder& f) { f.dir.write(QStringLiteral("directory.dat"), ""); },
                  error(QStringLiteral("directory.dat"), 0, "no topics"), 3},
        FaultCase{
            "TopicFolderMissing",
            [](const CleanFolder& f) { f.replaceLine(QStringLiteral("directory.dat"), 2, QStringLiteral("Colons")); },
            error(QStringLiteral("directory.dat"), 2, "the topic folder \"Colons\" does not exist"), 1},
        FaultCase{"EmptyTopicName",
                  [](const CleanFolder& f) { f.dir.write(QStringLiteral("directory.dat"), "Nouns\r\n\r\n"); },
                  error(QStringLiteral("directory.dat"), 2, "empty"), 1},
        FaultCase{"TopicWithoutLessons",
                  [](const CleanFolder& f) {
                      f.remove(QStringLiteral("Commas/Comma Places.que"));
                      // A directions file needs three lines for each lesson and two more: 8 for
                      // two lessons, 5 for one. With no lesson left that makes 2, so two empty
                      // lines keep the directions from adding a finding.
                      f.writeLines(QStringLiteral("Commas/Commas.dir"), {"", ""});
                  },
                  error(QStringLiteral("directory.dat"), 2, "has no lessons"), 1},
        FaultCase{"LessonTextMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("Nouns/Nouns.rtf")); },
                  error(QStringLiteral("directory.dat"), 1, "the lesson text Nouns/Nouns.rtf is missing"), 1},
        FaultCase{"LessonTextNotRtf",
                  [](const CleanFolder& f) { f.dir.write(QStringLiteral("Nouns/Nouns.rtf"), "A noun names a thing."); },
                  error(QStringLiteral("Nouns/Nouns.rtf"), 0, "does not read as RTF"), 1},
        FaultCase{"LessonTextEmpty",
                  [](const CleanFolder& f) { f.dir.write(QStringLiteral("Nouns/Nouns.rtf"), "{\\rtf1\\ansi \\par}"); },
                  warning(QStringLiteral("Nouns/Nouns.rtf"), 0, "shows no text"), 1},
        // A pale green example on the viewer's white; the dark red key word beside it reads well.
        FaultCase{"LessonTextColourTooPale",
                  [](const CleanFolder& f) {
                      // The colour table starts with an empty entry, so \cf1 is the dark red and
                      // \cf2 the green. Green 200 is c8 in hex, which gives #00c800. Its contrast
                      // with white is 1.05 / 0.463, about 2.3, while the red reaches about 8.4 and
                      // gives no finding.
                      f.dir.write(QStringLiteral("Nouns/Nouns.rtf"),
                                  "{\\rtf1\\ansi{\\colortbl;\\red160\\green0\\blue0;\\red0\\green200\\blue0;}"
                                  "A {\\cf1 noun} names a thing: {\\cf2\\i the dog}.\\par}");
                  },
                  warning(QStringLiteral("Nouns/Nouns.rtf"), 0,
                          "the text colour #00c800 stands on the viewer's white at 2.3:1, below the 4.5:1"),
                  1},
        FaultCase{"TranslateMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("translate.dat")); },
                  error(QStringLiteral("translate.dat"), 0, "missing"), 1}),
    ParamName());

INSTANTIATE_TEST_SUITE_P(
    Directions, PlantedFaultTest,
    ::testing::Values(
        FaultCase{"Missing", [](const CleanFolder& f) { f.remove(QStringLiteral("Commas/Commas.dir")); },
                  error(QStringLiteral("directory.dat"), 2, "the directions file Commas/Commas.dir is missing"), 1},
        FaultCase{"OneLineShort", [](const CleanFolder& f) { f.dropLastLine(QStringLiteral("Nouns/Nouns.dir")); },
                  error(QStringLiteral("Nouns/Nouns.dir"), 0, "has 7 lines; 2 lessons need 8 lines"), 1},
        FaultCase{"OneLineLong",
                  [](const CleanFolder& f) {
                      // Six lines where one lesson needs 3 + 2 = 5. Too many lines are an error
                      // just as too few are.
                      f.writeLines(QStringLiteral("Commas/Commas.dir"), {"a", "", "b", "", "c", "d"});
                  },
                  error(QStringLiteral("Commas/Commas.dir"), 0, "has 6 lines; 1 lesson need 5 lines"), 1},
        FaultCase{"TwoPercents",
                  [](const CleanFolder& f) {
                      // The % after 100 counts as well as the one in %s, which makes two. This is
                      // only a warning.
                      f.replaceLine(QStringLiteral("Nouns/Nouns.dir"), 7, QStringLiteral("Find 100% of the %s."));
                  },
                  warning(QStringLiteral("Nouns/Nouns.dir"), 7, "more than one \"%\""), 1}),
    ParamName());

// Many rows change the sentence and its answer line together. The codes must match the tokens in
// number, or a second finding would spoil the row's count. In DrawWithoutCode only spaces follow
// the two stars, so there is nothing to draw from.
INSTANTIATE_TEST_SUITE_P(
    Lessons, PlantedFaultTest,
    ::testing::Values(
        FaultCase{"AnswerFileMissing", [](const CleanFolder& f) { f.remove(FindingNounsAnswers); },
                  error(FindingNounsAnswers, 0, "missing"), 1},
        FaultCase{"AnswerFileShort", [](const CleanFolder& f) { f.dropLastLine(FindingNounsAnswers); },
                  error(FindingNounsAnswers, 0, "has 19 lines but the sentence file has 20"), 1},
        FaultCase{"FewerThanTwentySentences",
                  [](const CleanFolder& f) {
                      // Both files lose their last line, so they still agree at 19 and only the
                      // shortage is reported.
                      f.dropLastLine(FindingNounsAnswers);
                      f.dropLastLine(FindingNouns + QStringLiteral(".que"));
                  },
                  warning(FindingNouns + QStringLiteral(".que"), 0, "19 sentences; a quest scores against 20"), 1},
        FaultCase{"NoMarker",
                  [](const CleanFolder& f) { f.replaceLine(FindingNounsAnswers, 3, QStringLiteral("N T N V .")); },
                  error(FindingNounsAnswers, 3, "begins with none of"), 1},
        FaultCase{"CodeMissing",
                  [](const CleanFolder& f) { f.replaceLine(FindingNounsAnswers, 2, QStringLiteral("*N T A N V")); },
                  error(FindingNounsAnswers, 2, "4 codes for the 5 tokens"), 1},
        FaultCase{"UnknownLetterCode",
                  [](const CleanFolder& f) { f.replaceLine(FindingNounsAnswers, 5, QStringLiteral("*N T N Q .")); },
                  error(FindingNounsAnswers, 5, "the code \"Q\" is not in translate.dat"), 1},
        FaultCase{"TooManyTokens",
                  [](const CleanFolder& f) {
                      f.replaceLine(FindingNouns + QStringLiteral(".que"), 4,
                                    QStringList(25, QStringLiteral("dog")).join(QLatin1Char('*')));
                      // Gives the long sentence 25 codes for its 25 tokens, so that only the
                      // number of tokens is at fault.
                      f.replaceLine(FindingNounsAnswers, 4,
                                    QStringLiteral("*N ") +
                                        QStringList(25, QStringLiteral("N")).join(QLatin1Char(' ')));
                  },
                  error(FindingNouns + QStringLiteral(".que"), 4, "25 tokens"), 1},
        FaultCase{"TooManyChoices",
                  [](const CleanFolder& f) {
                      // The right choice, 1, is in range, so the five choices are the only fault.
                      f.replaceLine(QStringLiteral("Nouns/Noun Choices.ans"), 2, QStringLiteral("+1[a][b][c][d][e]"));
                  },
                  error(QStringLiteral("Nouns/Noun Choices.ans"), 2, "5 choices"), 1},
        FaultCase{
            "RightChoiceOutOfRange",
            [](const CleanFolder& f) {
                f.replaceLine(QStringLiteral("Nouns/Noun Choices.ans"), 5, QStringLiteral("+3[gooses][geese]"));
            },
            error(QStringLiteral("Nouns/Noun Choices.ans"), 5, "the right choice \"3\" is not a number from 1 to 2"),
            1},
        FaultCase{"HighlightOutOfRange",
                  [](const CleanFolder& f) {
                      // After the # come two digits for the token to highlight and one for the
                      // right choice: 07 and 1. The sentence has 4 tokens, so 07 is out of range
                      // and 1 is not.
                      f.replaceLine(QStringLiteral("Nouns/Noun Choices.ans"), 1,
                                    QStringLiteral("#071[common][proper]"));
                  },
                  error(QStringLiteral("Nouns/Noun Choices.ans"), 1,
                        "the token to highlight \"07\" is not a number from 1 to 4"),
                  1},
        FaultCase{"SentenceRepeatedInItsLesson",
                  [](const CleanFolder& f) {
                      f.replaceLine(FindingNouns + QStringLiteral(".que"), 9, QStringLiteral("A*big*goat*hid@."));
                      f.replaceLine(FindingNounsAnswers, 9, QStringLiteral("*N T A N V ."));
                  },
                  error(FindingNouns + QStringLiteral(".que"), 9,
                        "the sentence \"A big goat hid.\" repeats Nouns/Finding Nouns.que:2"),
                  1},
        FaultCase{"SentenceRepeatedInAnotherLessonOfTheTopic",
                  [](const CleanFolder& f) {
                      // The answer line can stay as it is, since a line with choices has no code
                      // for each token. The repeat is reported in the second lesson, because the
                      // comparison covers the whole topic.
                      f.replaceLine(QStringLiteral("Nouns/Noun Choices.que"), 2, QStringLiteral("The*dog*barked@."));
                  },
                  error(QStringLiteral("Nouns/Noun Choices.que"), 2, "repeats Nouns/Finding Nouns.que:1"), 1},
        FaultCase{"SentenceRepeatedWithOtherMarkers",
                  [](const CleanFolder& f) {
                      // A space inside a token replaces the first *, so there are three tokens
                      // instead of four, yet the sentence reads the same. Repeats are found by the
                      // text shown, not by the markers.
                      f.replaceLine(FindingNouns + QStringLiteral(".que"), 20, QStringLiteral("The dog*barked@."));
                      f.replaceLine(FindingNounsAnswers, 20, QStringLiteral("*N N V ."));
                  },
                  error(FindingNouns + QStringLiteral(".que"), 20, "repeats Nouns/Finding Nouns.que:1"), 1},
        FaultCase{"PunctuationDecoysAllAlike",
                  [](const CleanFolder& f) {
                      // The odd lines of the comma lesson have two decoys, the even lines one; taking the
                      // last one out of the odd lines leaves one in every sentence.
                      QStringList sentences = f.lines(QStringLiteral("Commas/Comma Places.que"));
                      QStringList answers = f.lines(QStringLiteral("Commas/Comma Places.ans"));
                      for (qsizetype i = 0; i < sentences.size(); i += 2) {
                          // Cuts the last blank slot out by turning the three characters "@ @"
                          // into one @. The sentence then has one token fewer, which is why its
                          // answer line is rewritten with six codes.
                          sentences[i].replace(sentences[i].lastIndexOf(QStringLiteral("@ @")), 3, QLatin1Char('@'));
                          answers[i] = QStringLiteral("*, A , N N V .");
                      }
                      f.writeLines(QStringLiteral("Commas/Comma Places.que"), sentences);
                      f.writeLines(QStringLiteral("Commas/Comma Places.ans"), answers);
                  },
                  warning(QStringLiteral("Commas/Comma Places.que"), 0,
                          "all 20 punctuation sentences have 1 blank slot where the mark asked for does not belong"),
                  1},
        // Every right answer on button 1: a child who always presses it passes.
        FaultCase{"RightAnswersCrowdOneButton",
                  [](const CleanFolder& f) {
                      // Replaces the whole answer file. Twenty equal answers are also a run on one
                      // button, so the row expects two findings, both of them warnings.
                      QStringList answers;
                      for (int i = 0; i < 20; ++i)
                          answers << QStringLiteral("+1[geese][gooses][geeses]");
                      f.writeLines(QStringLiteral("Nouns/Noun Choices.ans"), answers);
                  },
                  warning(QStringLiteral("Nouns/Noun Choices.ans"), 0,
                          "the right answer is on button 1 in 20 of the 20 quest sentences (100%)"),
                  2},
        FaultCase{"RightAnswersInARowOnOneButton",
                  [](const CleanFolder& f) {
                      QStringList answers = f.lines(QStringLiteral("Nouns/Noun Choices.ans"));
                      for (int i = 11; i < 16; ++i)
                          answers[i] = QStringLiteral("+2[gooses][geese][geeses]");
                      f.writeLines(QStringLiteral("Nouns/Noun Choices.ans"), answers);
                  },
                  warning(QStringLiteral("Nouns/Noun Choices.ans"), 12, "on button 2 in 5 sentences in a row"),
                  1},
        FaultCase{"DrawWithoutCode",
                  [](const CleanFolder& f) { f.replaceLine(FindingNounsAnswers, 3, QStringLiteral("**       ")); },
                  error(FindingNounsAnswers, 3, "no code to draw"), 1}),
    ParamName());

// A missing picture, sound or coordinates file is reported at the theme's line in themes.dat, but
// a fault inside a coordinates file at its own line there. The backdrop's path in the message
// takes its capital from the theme name Desert, while the file removed is written in lower case.
INSTANTIATE_TEST_SUITE_P(
    Themes, PlantedFaultTest,
    ::testing::Values(
        FaultCase{"MapPictureMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("graphics/island.jpg")); },
                  error(QStringLiteral("themes.dat"), 1, "the map picture graphics/island.jpg is missing"), 1},
        FaultCase{"BackdropMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("graphics/desertback.jpg")); },
                  error(QStringLiteral("themes.dat"), 2, "the backdrop graphics/Desertback.jpg is missing"), 1},
        FaultCase{"DesertPlaysTheArcticSound",
                  [](const CleanFolder& f) { f.remove(QStringLiteral("sounds/arctic.wav")); },
                  error(QStringLiteral("themes.dat"), 2, "the theme sound sounds/arctic.wav is missing"), 1},
        FaultCase{"IslandSoundMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("sounds/island.wav")); },
                  error(QStringLiteral("themes.dat"), 1, "the theme sound sounds/island.wav is missing"), 1},
        FaultCase{"ChestFileMissing", [](const CleanFolder& f) { f.remove(QStringLiteral("graphics/island.cor")); },
                  error(QStringLiteral("themes.dat"), 1, "the chest coordinates file graphics/island.cor is missing"),
                  1},
        FaultCase{"ChestFileShort", [](const CleanFolder& f) { f.dropLastLine(QStringLiteral("graphics/island.cor")); },
                  error(QStringLiteral("graphics/island.cor"), 0, "has 19 lines; a map needs 20"), 1},
        FaultCase{"ChestLineMalformed",
                  [](const CleanFolder& f) {
                      f.replaceLine(QStringLiteral("graphics/island.cor"), 5, QStringLiteral("left top"));
                  },
                  error(QStringLiteral("graphics/island.cor"), 5, "not two numbers"), 1},
        FaultCase{"ChestRightOfTheMap",
                  [](const CleanFolder& f) {
                      // A line holds two fields of four characters, left and then top: "8191" and
                      // "   0".
                      f.replaceLine(QStringLiteral("graphics/desert.cor"), 7, QStringLiteral("8191   0"));
                  },
                  error(QStringLiteral("graphics/desert.cor"), 7, "left 8191, top 0 stands outside the map"), 1},
        FaultCase{"ChestBelowTheMap",
                  [](const CleanFolder& f) {
                      // The fields touch here: "   0" and "5221" give left 0 and top 5221.
                      // Splitting at spaces would see only one number.
                      f.replaceLine(QStringLiteral("graphics/desert.cor"), 20, QStringLiteral("   05221"));
                  },
                  error(QStringLiteral("graphics/desert.cor"), 20, "top 5221 stands outside"), 1}),
    ParamName());

TEST(CheckContentTest, TopicsMayShareASentence)
{
    CleanFolder folder;
    folder.replaceLine(QStringLiteral("Commas/Comma Places.que"), 3, QStringLiteral("The*dog*barked@."));
    // Four codes for the four tokens of the new sentence, so that the sharing is the only thing
    // tested.
    folder.replaceLine(QStringLiteral("Commas/Comma Places.ans"), 3, QStringLiteral("*. T N V ."));
    const ContentCheck check = CheckContent(folder.dir.folder());
    EXPECT_TRUE(check.findings.isEmpty()) << describe(check.findings).toStdString();
}

TEST(FormatFindingTest, FileLineSeverityAndMessage)
{
    EXPECT_EQ(FormatFinding(error(QStringLiteral("Nouns/a.ans"), 3, "bad")),
              QStringLiteral("Nouns/a.ans:3: error: bad"));
    EXPECT_EQ(FormatFinding(warning(QStringLiteral("themes.dat"), 0, "odd")),
              QStringLiteral("themes.dat: warning: odd"));
}

} // namespace

namespace {

// The lesson viewer shows the lesson texts on white: every colour the shipped ones use reads there.
TEST(ShippedContentTest, EveryLessonTextColourReadsOnTheViewersWhite)
{
    // The macro must be a string literal holding the path of the shipped content, as
    // QStringLiteral needs one when compiling.
    const ContentCheck check = CheckContent(ProgramFolder(QStringLiteral(SYNTAVO_CONTENT)));
    // Only findings about text colours fail this test; others pass through without notice.
    for (const Finding& finding : check.findings)
        EXPECT_FALSE(finding.message.contains(QStringLiteral("text colour"))) << FormatFinding(finding).toStdString();
    // Guards against an empty check: with a wrong path there would be no colour findings either,
    // and the loop alone would pass.
    EXPECT_GT(check.topics, 20);
}

}  // namespace
