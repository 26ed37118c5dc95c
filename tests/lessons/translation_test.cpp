/*
 * Checks the two steps that turn a code into directions: a table of lines gives the code's name,
 * and that name goes into a directions template. In the table a code stands on one line and its
 * name on the next. The lookup and template rules run as rows of cases, while reading the table
 * and keeping it for a program folder are tried on real files in temporary folders.
 */
#include "lessons/directions.h"
#include "lessons/translation_table.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <gtest/gtest.h>

namespace {

struct LookUpCase {
    const char* name;
    QStringList table;
    QString code;
    QString shown;
};

class LookUpTranslationTest : public ::testing::TestWithParam<LookUpCase> {};

TEST_P(LookUpTranslationTest, NameIsTheLineAfterTheFirstMatchingLine)
{
    EXPECT_EQ(LookUpTranslation(TranslationTable(GetParam().table), GetParam().code), GetParam().shown);
}

const QStringList PartsOfSpeech{"N", "Noun", "V", "Verb", ",", "Comma"};

// The search goes line by line, not pair by pair. In A, B, B, Bee the code B is first met at index
// 1, where it is the name of A, so the answer is the line after it, B, and not Bee. A code with no
// line after it, like Z, comes back as itself, and an empty code gives an empty name even when the
// table has a blank line followed by a name.
INSTANTIATE_TEST_SUITE_P(Codes, LookUpTranslationTest,
                         ::testing::Values(LookUpCase{"Found", PartsOfSpeech, "V", "Verb"},
                                           LookUpCase{"Punctuation", PartsOfSpeech, ",", "Comma"},
                                           LookUpCase{"CaseMatters", PartsOfSpeech, "v", "v"},
                                           LookUpCase{"MissingCodeShowsItself", PartsOfSpeech, "X", "X"},
                                           LookUpCase{"NoCodeNoName", {"", "Blank", "N", "Noun"}, "", ""},
                                           LookUpCase{"CodeOnTheLastLineShowsItself", {"N", "Noun", "Z"}, "Z", "Z"},
                                           LookUpCase{"FirstMatchWins", {"N", "Noun", "N", "Name"}, "N", "Noun"},
                                           LookUpCase{"NameLinesAreSearchedToo", {"A", "B", "B", "Bee"}, "B", "B"},
                                           LookUpCase{"EmptyTable", {}, "N", "N"}),
                         ParamName());

TEST(TranslationTableTest, ReadsTheFileAndAMissingFileGivesAnEmptyTable)
{
    TempProgramFolder dir;
    // Both line endings are mixed and the last line has none, yet no carriage return may stay in a
    // line, or a code would no longer match.
    dir.write(QStringLiteral("translate.dat"), "N\r\nNoun\nV\r\nVerb");
    EXPECT_EQ(TranslationTable::read(dir.path(QStringLiteral("translate.dat"))).lines(),
              QStringList({"N", "Noun", "V", "Verb"}));
    EXPECT_TRUE(TranslationTable::read(dir.path(QStringLiteral("other.dat"))).lines().isEmpty());
}

TEST(TranslationTableTest, ProgramFoldersTableIsReadOnceAndKept)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("TRANSLATE.DAT"), "N\r\nNoun\r\n");
    const TranslationTable& table = TranslationTable::of(dir.folder());
    // The file changes after the first read. The same address and the old name Noun below show
    // that the table was kept and not read again.
    dir.write(QStringLiteral("TRANSLATE.DAT"), "N\r\nName\r\n");
    EXPECT_EQ(&TranslationTable::of(dir.folder()), &table);
    EXPECT_EQ(LookUpTranslation(table, QStringLiteral("N")), QStringLiteral("Noun"));

    // A second folder without a table must give an empty one, so what was kept for the first
    // folder is not handed out for another.
    TempProgramFolder other;
    EXPECT_TRUE(TranslationTable::of(other.folder()).lines().isEmpty());
}

struct DirectionsCase {
    const char* name;
    QString directionsTemplate;
    QString nameOfCode;
    QString directions;
};

class MakeDirectionsTest : public ::testing::TestWithParam<DirectionsCase> {};

TEST_P(MakeDirectionsTest, ReplacesTheLastPercentByTheLowerCasedName)
{
    EXPECT_EQ(MakeDirections(GetParam().directionsTemplate, GetParam().nameOfCode), GetParam().directions);
}

// Only the percent sign is replaced, so an s after it stays and makes the plural: Verb in "the
// %s." gives "the verbs.", and an empty name leaves "the s.". Taking the last percent keeps the
// one in "100%" as text.
INSTANTIATE_TEST_SUITE_P(
    Templates, MakeDirectionsTest,
    ::testing::Values(DirectionsCase{"OnePercent", "Find all of the %s.", "Verb", "Find all of the verbs."},
                      DirectionsCase{"NoPercentUnchanged", "Click the subject.", "Verb", "Click the subject."},
                      DirectionsCase{"OnlyTheLastOfSeveral", "Find 100% of the %s.", "Noun", "Find 100% of the nouns."},
                      DirectionsCase{"PercentAtTheStart", "% here", "Comma", "comma here"},
                      DirectionsCase{"PercentAtTheEnd", "Find a %", "Proper Noun", "Find a proper noun"},
                      DirectionsCase{"EmptyName", "Find the %s.", "", "Find the s."},
                      DirectionsCase{"EmptyTemplate", "", "Verb", ""},
                      DirectionsCase{"NonAsciiName", "Find the %.", QStringLiteral(u"\u00c9T\u00c9"),
                                     QStringLiteral(u"Find the \u00e9t\u00e9.")}),
    ParamName());

} // namespace
