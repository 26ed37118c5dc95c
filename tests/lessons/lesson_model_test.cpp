/*
 * Checks the way of a lesson from its two files to the model and back: bytes become lines with a
 * form (encoding and line ends), pairs of lines become items, and both are written out again.
 * Tables of small cases test each stage, while the shipped lessons and a fixture of odd lines show
 * that what is left unchanged is written back byte for byte. Items are also compared with what the
 * screens' own parsing functions read from the same lines. Failed and interrupted saves are
 * produced through hooks in atomicfile, and the next load has to find a matching pair.
 */
#include "lessons/answer_line.h"
#include "lessons/choices.h"
#include "lessons/lesson_model.h"
#include "lessons/tokens.h"
#include "platform/atomic_file.h"
#include "support/param_name.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

namespace lessonmodeltest {
namespace {

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Text for failure messages. Each token is followed by the marker it is written with, so The*dog@.
// appears as "The"* "dog"@ "."@, and empty tokens and spaces stay visible between the quotes.
std::string describe(const LessonItem& item)
{
    std::ostringstream out;
    out << "kind " << static_cast<int>(item.kind) << " tokens {";
    for (const SentenceToken& token : item.tokens)
        out << '"' << token.text.toStdString() << '"' << (token.spaceAfter ? "* " : "@ ");
    out << "} target \"" << item.targetCode.toStdString() << "\" codes {" << item.codes.join(QLatin1Char('|')).toStdString()
        << "} choices {" << item.choices.join(QLatin1Char('|')).toStdString() << "} right " << item.rightChoice
        << " highlight " << item.highlightToken;
    return out.str();
}

std::string describe(const TextForm& form)
{
    // Indexed by the value of the enum, so the names have to stand in the order of
    // TextForm::Encoding.
    static const char* const names[] = {"Windows1252", "Utf8", "Utf8WithMark"};
    return std::string(names[static_cast<int>(form.encoding)]) + (form.crlf ? " CRLF" : " LF") +
           (form.finalLineEnd ? " final line end" : " no final line end");
}

constexpr auto Ansi = TextForm::Encoding::Windows1252;
constexpr auto Utf8 = TextForm::Encoding::Utf8;
constexpr auto Marked = TextForm::Encoding::Utf8WithMark;

// Every lesson of the shipped content, as topic and lesson names.
struct ShippedLesson {
    QString topic;
    QString lesson;
};
// The folder that holds a .que file gives the topic, and the file name without its last four
// characters gives the lesson. The answer file is not looked for here. Callers assert that the
// list is not empty, because a loop over no lessons would pass without testing anything.
QList<ShippedLesson> shippedLessons()
{
    QList<ShippedLesson> lessons;
    QDirIterator it(QStringLiteral(SYNTAVO_CONTENT), {QStringLiteral("*.que")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        lessons.append({file.dir().dirName(), file.fileName().chopped(4)});
    }
    return lessons;
}

// ---- files and their forms ---------------------------------------------------------------------

struct FileFormRow {
    // The bytes are read and must give these lines and this form. A form is written as encoding,
    // CRLF or not, and final line end or not.
    std::string name;
    QByteArray bytes;
    QStringList lines;
    TextForm form;
};

class TextLinesTest : public ::testing::TestWithParam<FileFormRow> {};

TEST_P(TextLinesTest, ReadsTheLinesAndTheFormAndWritesTheSameBytes)
{
    const FileFormRow& row = GetParam();
    const TextLines text = readTextLines(row.bytes);
    EXPECT_EQ(text.lines, row.lines);
    EXPECT_EQ(text.form, row.form) << describe(text.form);
    // Writing must give back the very bytes that were read, which is what lets an unchanged lesson
    // be saved without a difference.
    EXPECT_EQ(textBytes(text), row.bytes);
}

// The final line end belongs to the form and is no extra line: "a\r\n\r\n" is the two lines "a"
// and "" with a final line end, while an empty file has no lines at all. A lone carriage return
// stays in its line, so "c\r\r\n" is the line "c\r". Plain ASCII without a mark counts as
// Windows-1252, and text without a line end counts as CRLF. In the last row E9 opens a UTF-8
// sequence that is never completed, so the mark's bytes are read as three ordinary characters.
INSTANTIATE_TEST_SUITE_P(
    Files, TextLinesTest,
    ::testing::Values(
        FileFormRow{"CrLfWithoutFinalLineEnd", "a*b\r\n+1[x]", {"a*b", "+1[x]"}, {Ansi, true, false}},
        FileFormRow{"CrLfWithFinalLineEnd", "a*b\r\n+1[x]\r\n", {"a*b", "+1[x]"}, {Ansi, true, true}},
        FileFormRow{"LfWithFinalLineEnd", "a*b\n+1[x]\n", {"a*b", "+1[x]"}, {Ansi, false, true}},
        FileFormRow{"LfWithoutFinalLineEnd", "a*b\n+1[x]", {"a*b", "+1[x]"}, {Ansi, false, false}},
        FileFormRow{"OneLineWithoutLineEndTakesCrLf", "a*b", {"a*b"}, {Ansi, true, false}},
        FileFormRow{"Windows1252", "Caf\xe9*is*open\r\n\x93Hi\x94", {QStringLiteral(u"Caf\u00e9*is*open"), QStringLiteral(u"\u201cHi\u201d")}, {Ansi, true, false}},
        FileFormRow{"Utf8", "Caf\xc3\xa9*is*open\n", {QStringLiteral(u"Caf\u00e9*is*open")}, {Utf8, false, true}},
        FileFormRow{"Utf8WithAMark", "\xef\xbb\xbf" "Caf\xc3\xa9\r\nx", {QStringLiteral(u"Caf\u00e9"), "x"}, {Marked, true, false}},
        FileFormRow{"AsciiWithAMark", "\xef\xbb\xbf" "a\r\n", {"a"}, {Marked, true, true}},
        FileFormRow{"MarkAlone", "\xef\xbb\xbf", {}, {Marked, true, false}},
        FileFormRow{"Empty", "", {}, {Ansi, true, false}},
        FileFormRow{"OneEmptyLine", "\r\n", {""}, {Ansi, true, true}},
        FileFormRow{"EmptyLastLine", "a\r\n\r\n", {"a", ""}, {Ansi, true, true}},
        FileFormRow{"CarriageReturnInsideALine", "a\rb\r\nc\r\r\n", {"a\rb", "c\r"}, {Ansi, true, true}},
        // Bytes of a mark followed by bytes that are no UTF-8: Windows-1252 throughout.
        FileFormRow{"MarkBytesInWindows1252", "\xef\xbb\xbf\xe9", {QStringLiteral(u"\u00ef\u00bb\u00bf\u00e9")}, {Ansi, true, false}}),
    ParamName());

// The lines are written in form, but a form that would not bring the same lines back has to give
// way, and written is what it gives way to.
struct WrittenFormRow {
    std::string name;
    QStringList lines;
    TextForm form;
    TextForm written;  // the form the bytes read back in
};

class WrittenFormTest : public ::testing::TestWithParam<WrittenFormRow> {};

TEST_P(WrittenFormTest, WritesWhatReadsBackAsTheSameLines)
{
    const WrittenFormRow& row = GetParam();
    const TextLines back = readTextLines(textBytes({row.lines, row.form}));
    EXPECT_EQ(back.lines, row.lines);
    EXPECT_EQ(back.form, row.written) << describe(back.form);
}

// Without a final line end, "a" and "" would be written as "a\r\n" and read back as one line, so
// one is added. With LF ends, "b\r" before a line end would look like a CRLF and lose its carriage
// return, so the file turns to CRLF. A text that begins with U+FEFF gets a mark of its own in
// front, because the reader takes one mark away.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrittenFormTest,
    ::testing::Values(
        WrittenFormRow{"FitsItsCodePage", {QStringLiteral(u"Caf\u00e9"), QStringLiteral(u"\u20ac5")}, {Ansi, false, true}, {Ansi, false, true}},
        WrittenFormRow{"ACharacterOutsideWindows1252MakesItUtf8", {QStringLiteral(u"Caf\u00e9"), QStringLiteral(u"M\u0101ui")},
                       {Ansi, true, false}, {Utf8, true, false}},
        // D5 93 in Windows-1252 would read back as one UTF-8 character.
        WrittenFormRow{"Windows1252BytesThatReadAsUtf8", {QStringLiteral(u"\u00d5\u201c")}, {Ansi, true, false}, {Utf8, true, false}},
        WrittenFormRow{"EmptyLastLineGetsItsLineEnd", {"a", ""}, {Ansi, true, false}, {Ansi, true, true}},
        WrittenFormRow{"TextBeginningWithAMarkKeepsIt", {QStringLiteral(u"\ufeffa")}, {Utf8, true, false}, {Marked, true, false}},
        WrittenFormRow{"LineEndingInACarriageReturnTakesCrLf", {"a", "b\r"}, {Ansi, false, false}, {Ansi, true, true}},
        WrittenFormRow{"Utf8StaysUtf8", {QStringLiteral(u"\u00e9"), "x"}, {Utf8, false, false}, {Utf8, false, false}}),
    ParamName());

TEST(TextLinesTest, ANewFileIsCrLfWithoutAFinalLineEndInTheSmallestCodePage)
{
    EXPECT_EQ(writingFormFor({"a", QStringLiteral(u"Caf\u00e9")}), (TextForm{Ansi, true, false}));
    EXPECT_EQ(writingFormFor({QStringLiteral(u"\u0101")}), (TextForm{Utf8, true, false}));
    EXPECT_EQ(writingFormFor({}), (TextForm{Ansi, true, false}));
}

// ---- line pairs and items ----------------------------------------------------------------------

SentenceToken joined(const char* text) { return {QString::fromUtf8(text), false}; }
// A spaced token is written with * after it and a joined one with @, except for the last token of
// a sentence, which has no marker. The last token in these tables is therefore a joined one, as
// the parser returns it.
SentenceToken spaced(const char* text) { return {QString::fromUtf8(text), true}; }

// The item is what the two lines must parse to. The sentence has no second form here, since it has
// to come back exactly as it was.
struct ItemRow {
    std::string name;
    QString sentence;
    QString answer;
    LessonItem item;
    QString written;  // answerLine() of the item: the answer as written, or the program's form of an odd one
};

// Fields not set here keep the defaults of LessonItem. The tests compare whole items, so a parser
// that filled in a field the kind does not use would fail.
LessonItem findCode(QList<SentenceToken> tokens, const char* target, QStringList codes)
{
    LessonItem item;
    item.kind = ExerciseKind::FindCode;
    item.tokens = std::move(tokens);
    item.targetCode = QString::fromUtf8(target);
    item.codes = std::move(codes);
    return item;
}

// There is no target code to pass, because this kind starts its answer line with "**" where the
// other has the code.
LessonItem randomCode(QList<SentenceToken> tokens, QStringList codes)
{
    LessonItem item;
    item.kind = ExerciseKind::RandomCode;
    item.tokens = std::move(tokens);
    item.codes = std::move(codes);
    return item;
}

// The highlight is left at 0 for a choice that is about no particular word. It counts tokens from
// 1, so 2 means dog in The*dog*barked@.
LessonItem choice(ExerciseKind kind, QList<SentenceToken> tokens, QStringList choices, int right, int highlight = 0)
{
    LessonItem item;
    item.kind = kind;
    item.tokens = std::move(tokens);
    item.choices = std::move(choices);
    item.rightChoice = right;
    item.highlightToken = highlight;
    return item;
}

// The kind stays at its default, which is what an empty answer line or one without a known marker
// must give.
LessonItem none(QList<SentenceToken> tokens)
{
    LessonItem item;
    item.tokens = std::move(tokens);
    return item;
}

const QList<SentenceToken> DogTokens = {spaced("The"), spaced("dog"), joined("barked"), joined(".")};
constexpr auto ChooseAnswer = ExerciseKind::ChooseAnswer;
constexpr auto ChooseForWord = ExerciseKind::ChooseForWord;

class LessonItemTest : public ::testing::TestWithParam<ItemRow> {};

TEST_P(LessonItemTest, ReadsTheLinesAndWritesThemBack)
{
    const ItemRow& row = GetParam();
    const LessonItem item = parseLessonItem(row.sentence, row.answer);
    EXPECT_TRUE(item == row.item) << describe(item) << "\nexpected " << describe(row.item);
    // The sentence must return unchanged, while an odd answer may return in the program's own
    // form, as "+x[a][b]" does in becoming "+0[a][b]".
    EXPECT_EQ(item.sentenceLine(), row.sentence);
    EXPECT_EQ(item.answerLine(), row.written);
    // The lines an item writes read back as the same item.
    const LessonItem again = parseLessonItem(item.sentenceLine(), item.answerLine());
    EXPECT_TRUE(again == item) << describe(again);
}

// Kept in a function so that the parametrised test and the comparison with the screens run over
// the same rows.
const std::vector<ItemRow>& itemRows()
{
    // Codes are read by position and not by splitting at spaces. In "*N N  V" column 4 holds N,
    // column 6 a space, and column 8 is past the end, so the V in column 7 is not read and the
    // item gets the codes "N" and " ". In "#7 1[yes][no]" the highlight takes two columns, "7 ",
    // and the right choice the third, so it is written back as "#071". Too many or too few codes
    // or choices are kept as they are and not adjusted to the sentence.
    static const std::vector<ItemRow> rows = {
        ItemRow{"FindCode", "The*dog*barked@.", "*N T N V .", findCode(DogTokens, "N", {"T", "N", "V", "."}), "*N T N V ."},
        ItemRow{"Punctuation", "Dogs@ @cats,*and*birds", "*, X , X X X",
                findCode({joined("Dogs"), joined(" "), spaced("cats,"), spaced("and"), joined("birds")}, ",", {"X", ",", "X", "X", "X"}),
                "*, X , X X X"},
        ItemRow{"BlankSlotFirstAndEmptyLastToken", " @Go@ @", "*. . X X X",
                findCode({joined(" "), joined("Go"), joined(" "), joined("")}, ".", {".", "X", "X", "X"}), "*. . X X X"},
        ItemRow{"RandomCode", "Wow@,*she*sings", "** I , P V", randomCode({joined("Wow"), spaced(","), spaced("she"), joined("sings")}, {"I", ",", "P", "V"}),
                "** I , P V"},
        ItemRow{"ChooseAnswer", "Because*the*bus*was*late@.", "+2[sentence][fragment]",
                choice(ChooseAnswer, {spaced("Because"), spaced("the"), spaced("bus"), spaced("was"), joined("late"), joined(".")},
                       {"sentence", "fragment"}, 2),
                "+2[sentence][fragment]"},
        ItemRow{"ChooseForWord", "The*dog*barked@.", "#023[noun][verb][adjective][adverb]",
                choice(ChooseForWord, DogTokens, {"noun", "verb", "adjective", "adverb"}, 3, 2), "#023[noun][verb][adjective][adverb]"},
        ItemRow{"NoMarkersIsOneToken", "Stop.", "+1[a][b]", choice(ChooseAnswer, {joined("Stop.")}, {"a", "b"}, 1), "+1[a][b]"},
        ItemRow{"EmptySentenceIsOneEmptyToken", "", "+1[a]", choice(ChooseAnswer, {joined("")}, {"a"}, 1), "+1[a]"},
        ItemRow{"SpacesInsideATokenAndInsideAChoice", "New York*is*big", "+1[ a city ][a[b]",
                choice(ChooseAnswer, {spaced("New York"), spaced("is"), joined("big")}, {" a city ", "a[b"}, 1), "+1[ a city ][a[b]"},
        // The odd lines the screens read in their tolerant way: the item keeps what they read.
        ItemRow{"CodeListShorterThanTheSentence", "The*dog*barked@.", "*N N", findCode(DogTokens, "N", {"N"}), "*N N"},
        ItemRow{"CodeListLongerThanTheSentence", "a*b", "*N N V X", findCode({spaced("a"), joined("b")}, "N", {"N", "V", "X"}), "*N N V X"},
        // The screens read the code of token k at column 4 + 2k, whatever stands around it.
        ItemRow{"SpaceWhereACodeBelongs", "a*b*c", "*N N  V", findCode({spaced("a"), spaced("b"), joined("c")}, "N", {"N", " "}),
                "*N N  "},
        ItemRow{"NoSeparatorAfterTheCode", "a*b", "*NN V", findCode({spaced("a"), joined("b")}, "N", {" "}), "*N  "},
        ItemRow{"CodeWithoutAList", "a", "*N", findCode({joined("a")}, "N", {}), "*N"},
        ItemRow{"StarAlone", "a", "*", findCode({joined("a")}, "", {}), "*"},
        ItemRow{"DoubleStarAlone", "a", "**", randomCode({joined("a")}, {}), "**"},
        ItemRow{"RightChoicePastTheChoices", "a", "+3[a][b]", choice(ChooseAnswer, {joined("a")}, {"a", "b"}, 3), "+3[a][b]"},
        ItemRow{"FiveChoices", "a", "+5[a][b][c][d][e]", choice(ChooseAnswer, {joined("a")}, {"a", "b", "c", "d", "e"}, 5),
                "+5[a][b][c][d][e]"},
        ItemRow{"RightChoiceNotANumber", "a", "+x[a][b]", choice(ChooseAnswer, {joined("a")}, {"a", "b"}, 0), "+0[a][b]"},
        ItemRow{"BracketWhereTheNumberBelongs", "a", "+[a][b]", choice(ChooseAnswer, {joined("a")}, {"b"}, 0), "+0[b]"},
        ItemRow{"TextOutsideBrackets", "a", "+1 or [yes] and [no]", choice(ChooseAnswer, {joined("a")}, {"yes", "no"}, 1), "+1[yes][no]"},
        ItemRow{"HighlightWrittenWithASpace", "a*b*c*d*e*f*g", "#7 1[yes][no]",
                choice(ChooseForWord, {spaced("a"), spaced("b"), spaced("c"), spaced("d"), spaced("e"), spaced("f"), joined("g")},
                       {"yes", "no"}, 1, 7),
                "#071[yes][no]"},
        ItemRow{"HeaderTooShort", "a", "#12[a]", choice(ChooseForWord, {joined("a")}, {"a"}, 0, 12), "#120[a]"},
        ItemRow{"HashAlone", "a", "#", choice(ChooseForWord, {joined("a")}, {}, 0, 0), "#000"},
        ItemRow{"EmptyAnswerLine", "a*b", "", none({spaced("a"), joined("b")}), ""},
        ItemRow{"AnswerOfNoKnownKind", "a", "N V", none({joined("a")}), ""}};
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Lines, LessonItemTest, ::testing::ValuesIn(itemRows()), ParamName());

TEST(LessonItemTest, WhatTheFormatCannotHoldIsLeftOut)
{
    // The characters * and @ are dropped from a token and ] from a choice, since each would end
    // the text early when read back. The right choice has one digit, so 12 becomes 0, which means
    // none.
    LessonItem item = choice(ChooseAnswer, {spaced("a*b"), joined("c@d")}, {"x]y", "z"}, 12, 0);
    EXPECT_EQ(item.sentenceLine(), QStringLiteral("ab*cd"));
    EXPECT_EQ(item.answerLine(), QStringLiteral("+0[xy][z]"));
    item.kind = ChooseForWord;
    // The highlight has two digits, so 100 becomes 00, while the right choice 2 fits and is kept:
    // "#002".
    item.highlightToken = 100;
    item.rightChoice = 2;
    EXPECT_EQ(item.answerLine(), QStringLiteral("#002[xy][z]"));
    // A code is one character, so "NOUN" is written as N and "Verb" as V. An empty code becomes X,
    // which keeps the later codes in their columns.
    const LessonItem codes = findCode({spaced("a"), spaced("b"), joined("c")}, "NOUN", {"", "Verb", "N"});
    EXPECT_EQ(codes.answerLine(), QStringLiteral("*N X V N"));
    // The last token is written without a marker whatever it says.
    EXPECT_EQ(sentenceLineOf({spaced("a"), spaced("b")}), QStringLiteral("a*b"));
    EXPECT_EQ(sentenceLineOf({}), QString());
}

struct BlankSlotRow {
    std::string name;
    SentenceToken token;
    bool blank;
};

class BlankSlotTest : public ::testing::TestWithParam<BlankSlotRow> {};

// As the screens show it: a blank slot is a caption of exactly one space (tokens.h IsBlankSlot).
TEST_P(BlankSlotTest, IsATokenShownAsOneSpace)
{
    // The token answers from its text and marker, the screens from the caption alone, and the two
    // answers must agree.
    EXPECT_EQ(GetParam().token.isBlankSlot(), GetParam().blank);
    EXPECT_EQ(GetParam().token.isBlankSlot(), IsBlankSlot(GetParam().token.caption()));
}

// A caption is the token's text with one space added when the marker is *. A space before @ and
// nothing before * therefore both show exactly one space, a space before * shows two, and nothing
// before @ shows none.
INSTANTIATE_TEST_SUITE_P(Tokens, BlankSlotTest,
                         ::testing::Values(BlankSlotRow{"SpaceBeforeAt", joined(" "), true},
                                           BlankSlotRow{"NothingBeforeStar", spaced(""), true},
                                           BlankSlotRow{"SpaceBeforeStarShowsTwoSpaces", spaced(" "), false},
                                           BlankSlotRow{"NothingBeforeAt", joined(""), false},
                                           BlankSlotRow{"AWord", spaced("dog"), false}),
                         ParamName());

// The item holds what the exercise screens read of the same lines, whatever the lines.
void expectTheScreensReadTheSame(const QString& sentence, const QString& answer)
{
    SCOPED_TRACE(sentence.toStdString() + " / " + answer.toStdString());
    const LessonItem item = parseLessonItem(sentence, answer);
    // ASSERT, because the checks below depend on the kind, and comparing codes with choices would
    // only bury the real failure.
    ASSERT_EQ(item.kind, AnswerKindOf(answer));
    EXPECT_EQ(item.tokens.size(), CountWrittenTokens(sentence));
    const QStringList captions = SplitSentence(sentence);
    // The last caption is left out of the loop and compared below under a condition, since a
    // sentence longer than MaxTokens is not held to it.
    for (qsizetype i = 0; i + 1 < captions.size(); ++i)
        EXPECT_EQ(item.tokens.at(i).caption(), captions.at(i));
    if (item.tokens.size() <= MaxTokens) {
        EXPECT_EQ(item.tokens.last().caption(), captions.last());
    }
    // For an answer shorter than the header this is empty, so the lookups below run on an empty
    // list.
    const QString codeList = answer.mid(AnswerHeaderLength);
    if (item.kind == ExerciseKind::FindCode || item.kind == ExerciseKind::RandomCode) {
        // Runs two places past the item's codes, where value() gives an empty string. The screens
        // must find nothing there either, so a code the item failed to pick up is noticed.
        for (qsizetype i = 0; i < item.codes.size() + 2; ++i)
            EXPECT_EQ(item.codes.value(i), TokenCode(codeList, i));
    }
    if (item.kind == ExerciseKind::FindCode) {
        EXPECT_EQ(item.targetCode, WrittenCode(answer));
    }
    if (item.kind == ChooseAnswer || item.kind == ChooseForWord) {
        const ChoiceSet set = ParseChoices(answer, item.kind);
        // The item keeps every choice written in the line and the screens read MaxChoices at most,
        // so just that many are compared.
        EXPECT_EQ(set.choices, item.choices.mid(0, MaxChoices));
        // The item keeps the number as written, the screens turn one past their choices into 0.
        // For "+3[a][b]" the item says 3 and the set 0.
        EXPECT_EQ(set.correctChoice, item.rightChoice <= set.choices.size() ? item.rightChoice : 0);
        EXPECT_EQ(set.highlightToken, item.highlightToken);
    }
}

// Goes beyond the table by pairing every sentence with every answer, fitting or not. The two
// readings have to agree even where the codes outrun the sentence or the highlight points past its
// end.
TEST(LessonItemTest, HoldsWhatTheScreensReadOfOddLines)
{
    for (const ItemRow& row : itemRows())
        expectTheScreensReadTheSame(row.sentence, row.answer);
    // The last sentence has 31 tokens, so that very long lines are covered as well.
    const QStringList sentences = {"The*dog*barked@.", " @Let's*go,@ @said*Mia@.", "a@*b", "a* *b", "",
                                   QStringLiteral("t*").repeated(30) + QStringLiteral("end")};
    const QStringList answers = {"*N T N V .", "*, , X X , X X .", "*N N", "*NN V", "*", "** X  N", "+3[a][b]",
                                 "+5[a][b][c][d][e]", "+x[a]", "#7 1[yes][no]", "#12[a]", "#", "#261[x]", "", "hello"};
    for (const QString& sentence : sentences) {
        for (const QString& answer : answers)
            expectTheScreensReadTheSame(sentence, answer);
    }
}

// Stricter than the round trip of items: for shipped lessons even the answer line must come back
// exactly, so opening and rewriting a lesson leaves no trace in its text.
TEST(LessonItemTest, EveryShippedLineIsWrittenBackAsItStands)
{
    const QList<ShippedLesson> lessons = shippedLessons();
    ASSERT_FALSE(lessons.isEmpty());
    const ProgramFolder content(QStringLiteral(SYNTAVO_CONTENT));
    for (const ShippedLesson& shipped : lessons) {
        const LessonModelLoad load = LoadLessonModel(content, shipped.topic, shipped.lesson);
        ASSERT_TRUE(load.ok()) << load.error.toStdString();
        for (qsizetype i = 0; i < load.model.size(); ++i) {
            const LessonModel::Line& line = load.model.line(i);
            const LessonItem item = load.model.item(i);
            EXPECT_EQ(item.sentenceLine(), line.sentence) << shipped.lesson.toStdString() << " line " << i + 1;
            EXPECT_EQ(item.answerLine(), line.answer) << shipped.lesson.toStdString() << " line " << i + 1;
            expectTheScreensReadTheSame(line.sentence, line.answer);
        }
    }
}

// ---- sentences typed as plain text -------------------------------------------------------------

struct PlainTextRow {
    // The text is what a teacher types, the line what must be stored for it.
    std::string name;
    QString text;
    QString line;
};

class PlainTextTest : public ::testing::TestWithParam<PlainTextRow> {};

TEST_P(PlainTextTest, CutsTheSentenceAsTheLessonsWriteIt)
{
    const QList<SentenceToken> tokens = tokensOfPlainText(GetParam().text);
    EXPECT_EQ(sentenceLineOf(tokens), GetParam().line);
    // last() must not be called on an empty list, which is what a text of nothing but spaces
    // gives.
    if (!tokens.isEmpty()) {
        EXPECT_FALSE(tokens.last().spaceAfter);
    }
    // What the child sees is what was typed, spaces aside.
    QString shown;
    for (const SentenceToken& token : tokens)
        shown += token.caption();
    // simplified() trims the ends and turns each run of spaces and tabs into one space, as the
    // cutting does. Any other difference means that a character was lost or added.
    EXPECT_EQ(shown, GetParam().text.simplified());
}

// A mark that stands beside a word becomes a token of its own, tied to it with @, and a space that
// was typed becomes *. For example go," said turns into go@,@"*said. Marks that belong to the word
// stay in it: the apostrophes in don't and cousins', the hyphen, the colon in 7:30, the stops in
// Mr. and a.m. and the point in 2.50, while the stop after 2.50 is cut off. Three dots stay
// together as one token.
INSTANTIATE_TEST_SUITE_P(
    Sentences, PlainTextTest,
    ::testing::Values(
        PlainTextRow{"FullStop", "The dog ran.", "The*dog*ran@."},
        PlainTextRow{"Commas", "Dogs, cats, and birds sing.", "Dogs@,*cats@,*and*birds*sing@."},
        PlainTextRow{"Quotes", "\"Let's go,\" said Mia.", "\"@Let's*go@,@\"*said*Mia@."},
        PlainTextRow{"CurlyQuotes", QStringLiteral(u"\u201cStop!\u201d he said."), QStringLiteral(u"\u201c@Stop@!@\u201d*he*said@.")},
        PlainTextRow{"ContractionStaysOneWord", "I don't know.", "I*don't*know@."},
        PlainTextRow{"PossessiveApostropheStays", "My cousins' dog barked.", "My*cousins'*dog*barked@."},
        PlainTextRow{"SpacedEmDash", QStringLiteral(u"Our neighbor \u2014 a firefighter \u2014 keeps bees."),
                     QStringLiteral(u"Our*neighbor*\u2014*a*firefighter*\u2014*keeps*bees@.")},
        PlainTextRow{"EmDashBetweenWords", QStringLiteral(u"We ran\u2014fast."), QStringLiteral(u"We*ran@\u2014@fast@.")},
        PlainTextRow{"SeveralSpaces", "  The   dog\tran.  ", "The*dog*ran@."},
        PlainTextRow{"HyphenAndTimeStayInTheWord", "My great-aunt came at 7:30.", "My*great-aunt*came*at*7:30@."},
        PlainTextRow{"TitleKeepsItsFullStop", "Mr. Kim and Dr. Ruiz smiled.", "Mr.*Kim*and*Dr.*Ruiz*smiled@."},
        PlainTextRow{"ShorteningWithStops", "We left at 8 a.m. today.", "We*left*at*8*a.m.*today@."},
        PlainTextRow{"NumberWithAPoint", "It cost 2.50.", "It*cost*2.50@."},
        PlainTextRow{"Brackets", "My uncle (a driver) waved!", "My*uncle*(@a*driver@)*waved@!"},
        PlainTextRow{"QuestionAndEllipsis", "Is it... ready?", "Is*it@...*ready@?"},
        PlainTextRow{"Empty", "   ", ""}),
    ParamName());

// ---- the model and its changes -----------------------------------------------------------------

class LessonModelFilesTest : public ::testing::Test {
protected:
    void SetUp() override { dir.copyFixture(QStringLiteral("lessons")); }
    // The hook is shared by the whole process, so one left behind by a test that failed halfway
    // would strike in the next test's save.
    void TearDown() override { atomicfile::setBeforeRenameHookForTesting({}); }

    // Reports a failed load but still returns the model, so a test goes on and may report further
    // differences that stem from it.
    LessonModel load() const
    {
        const LessonModelLoad loaded = LoadLessonModel(dir.folder(), Topic, Lesson);
        EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
        return loaded.model;
    }
    atomicfile::WriteResult save(const LessonModel& model) const { return SaveLessonModel(dir.folder(), Topic, Lesson, model); }
    // Hidden files are listed too, so that a leftover temporary file or note is seen even if its
    // name begins with a dot. The names are sorted, which lets tests compare the list directly.
    QStringList filesInTopic() const
    {
        return QDir(dir.path(Topic)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Topic and lesson of the fixture copied in SetUp. The two file names below have to match
    // them, since the tests read the files directly and not through the model.
    const QString Topic = QStringLiteral("Odd Forms");
    const QString Lesson = QStringLiteral("Odd Lines");
    const QString SentenceFile = QStringLiteral("Odd Forms/Odd Lines.que");
    const QString AnswerFile = QStringLiteral("Odd Forms/Odd Lines.ans");
    TempProgramFolder dir;
};

// Works on a copy in the temporary folder, so the shipped content itself is not written to.
TEST_F(LessonModelFilesTest, SavingEveryShippedLessonUnchangedWritesTheSameBytes)
{
    const QList<ShippedLesson> lessons = shippedLessons();
    ASSERT_FALSE(lessons.isEmpty());
    const ProgramFolder content(QStringLiteral(SYNTAVO_CONTENT));
    for (const ShippedLesson& shipped : lessons) {
        const QString sentenceFile = SentenceFileName(shipped.topic, shipped.lesson);
        const QString answerFile = AnswerFileName(shipped.topic, shipped.lesson);
        const QByteArray sentences = fileBytes(content.path(sentenceFile));
        const QByteArray answers = fileBytes(content.path(answerFile));
        dir.write(sentenceFile, sentences);
        dir.write(answerFile, answers);
        const LessonModelLoad load = LoadLessonModel(dir.folder(), shipped.topic, shipped.lesson);
        ASSERT_TRUE(load.ok()) << load.error.toStdString();
        const atomicfile::WriteResult saved = SaveLessonModel(dir.folder(), shipped.topic, shipped.lesson, load.model);
        ASSERT_TRUE(saved.ok) << saved.error.toStdString();
        // Compared as bytes, so a changed encoding, line end or final line end fails even when the
        // text is the same.
        EXPECT_EQ(dir.read(sentenceFile), sentences) << sentenceFile.toStdString();
        EXPECT_EQ(dir.read(answerFile), answers) << answerFile.toStdString();
    }
}

TEST_F(LessonModelFilesTest, ALessonOfOddLinesAndFormsIsSavedUnchangedByteForByte)
{
    const QByteArray sentences = dir.read(SentenceFile);
    const QByteArray answers = dir.read(AnswerFile);
    const LessonModel model = load();
    // Checks the fixture too: it has to be LF with a final line end, which is not the form of a
    // new file, or the test would not show that the form is kept.
    EXPECT_EQ(model.sentenceForm(), (TextForm{Ansi, false, true})) << describe(model.sentenceForm());
    ASSERT_TRUE(save(model).ok);
    EXPECT_EQ(dir.read(SentenceFile), sentences);
    EXPECT_EQ(dir.read(AnswerFile), answers);
    // The two lesson files and nothing else, so the save has cleared up what it put beside them.
    EXPECT_EQ(filesInTopic(), QStringList({"Odd Lines.ans", "Odd Lines.que"}));
}

TEST_F(LessonModelFilesTest, AChangedItemIsWrittenInTheProgramsFormAndUntouchedLinesKeepTheirs)
{
    LessonModel model = load();
    // Only the sentence of line 1 changes: its short code list stays as written.
    LessonItem first = model.item(0);
    // The sentence has four tokens and its answer "*N N V" two codes. The answer has to stay that
    // way, because the change did not touch it.
    first.tokens[1].text = QStringLiteral("cat");
    model.setItem(0, first);
    // Only the right choice of line 2 changes: its answer line is written anew.
    LessonItem second = model.item(1);
    // Writing the answer line anew turns it into "#072[yes][no]", with two digits for the
    // highlight and 2 for the new right choice.
    second.rightChoice = 2;
    model.setItem(1, second);
    // An item set as it reads changes nothing, however oddly its lines are written.
    model.setItem(3, model.item(3));
    // The lesson has five lines, so index 5 appends.
    model.insertItem(5, parseLessonItem(QStringLiteral("New*line"), QStringLiteral("*N N V")));
    ASSERT_TRUE(save(model).ok);

    // The word Caf\xe9 keeps its single byte, so the file is still Windows-1252, with LF ends and
    // the final line end it had.
    EXPECT_EQ(dir.read(SentenceFile),
              QByteArray("The*cat*barked@.\nCaf\xe9*is*open@.\nIs*it*big@?\n @Let's*go,@ @said*Mia@.\nThe*dog*barked@.\nNew*line\n"));
    EXPECT_EQ(dir.read(AnswerFile), QByteArray("*N N V\n#072[yes][no]\n+3[a][b]\n*, X X X , X X .\n** X N V .\n*N N V\n"));
}

TEST_F(LessonModelFilesTest, ACharacterOutsideWindows1252MakesTheFileUtf8)
{
    LessonModel model = load();
    LessonItem item = model.item(4);
    item.tokens[1].text = QStringLiteral(u"M\u0101ui");
    model.setItem(4, item);
    EXPECT_EQ(model.sentenceForm(), (TextForm{Utf8, false, true})) << describe(model.sentenceForm());
    // Each file has a form of its own. The answers are still plain and stay as they were.
    EXPECT_EQ(model.answerForm(), (TextForm{Ansi, false, true})) << describe(model.answerForm());
    ASSERT_TRUE(save(model).ok);
    // The encoding applies to the whole file: the untouched second line now has C3 A9 where it had
    // E9. Line ends and the final line end are kept.
    EXPECT_EQ(dir.read(SentenceFile),
              QByteArray("The*dog*barked@.\nCaf\xc3\xa9*is*open@.\nIs*it*big@?\n @Let's*go,@ @said*Mia@.\nThe*M\xc4\x81ui*barked@.\n"));
    const LessonModel reloaded = load();
    EXPECT_EQ(reloaded.lines(), model.lines());
}

TEST_F(LessonModelFilesTest, ASaveCutShortLeavesTheOldPair)
{
    const QByteArray sentences = dir.read(SentenceFile);
    const QByteArray answers = dir.read(AnswerFile);
    LessonModel model = load();
    // The model has to differ from the files, or a save that did go through could not be told from
    // one that did not.
    model.removeAt(0);
    // Applies to the next write, which breaks off after 5 bytes. It happens before either lesson
    // file is replaced, so both have to be as they were.
    atomicfile::failNextWriteAfterBytesForTesting(5);
    const atomicfile::WriteResult saved = save(model);
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Odd Lines.que"))) << saved.error.toStdString();
    EXPECT_EQ(dir.read(SentenceFile), sentences);
    EXPECT_EQ(dir.read(AnswerFile), answers);
    EXPECT_EQ(filesInTopic(), QStringList({"Odd Lines.ans", "Odd Lines.que"}));  // no temporary file left
}

TEST_F(LessonModelFilesTest, AnAnswerFileThatCannotBeReplacedIsReported)
{
    QFile::remove(dir.path(AnswerFile));
    QDir(dir.root()).mkdir(AnswerFile);  // a folder where the answer file should go
    // Built from bytes because the folder no longer has an answer file to load.
    LessonModel model = LessonModel::fromBytes(dir.read(SentenceFile), "*N N V\n");
    const atomicfile::WriteResult saved = save(model);
    EXPECT_FALSE(saved.ok);
    // By now the new sentences are in place and the answers are not, so the message has to say
    // that the two files do not match and name the one that failed.
    EXPECT_TRUE(saved.error.contains(QStringLiteral("no longer match"))) << saved.error.toStdString();
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Odd Lines.ans"))) << saved.error.toStdString();
}

// The program dies (the hook throws, so nothing after it runs) just before the n-th rename of a save:
// rename 1 writes the note, 2 is the sentence file's, 3 the answer file's. The next load finds both
// files of the new save.
class CutOffLessonSaveTest : public LessonModelFilesTest, public ::testing::WithParamInterface<int> {
protected:
    // A type of its own, so the test expects this exception and no other failure can pass for it.
    struct Killed {};
};

TEST_P(CutOffLessonSaveTest, TheNextLoadFinishesTheSave)
{
    LessonModel model = load();
    // Moving the last line to the front changes both files, so a new sentence file beside an old
    // answer file would give wrong pairs.
    model.move(4, 0);
    const LessonModel saved = model;
    int renames = 0;
    // Every rename is counted, the note's own included, which is why the sentence file's is number
    // 2. The check on the name leaves the note's rename alone, because without the note the next
    // load could not know of the save.
    atomicfile::setBeforeRenameHookForTesting([&](const QString& temporary) {
        if (++renames == GetParam() && !temporary.contains(QStringLiteral("syntavo-pair")))
            throw Killed{};
    });
    EXPECT_THROW(save(model), Killed);
    // Cleared before loading, so that the load runs like a program started afresh, with nothing to
    // stop it while it finishes the save.
    atomicfile::setBeforeRenameHookForTesting({});

    EXPECT_EQ(load().lines(), saved.lines());
    // The note must be gone as well, or a later load would try to finish the same save again.
    EXPECT_EQ(filesInTopic(), QStringList({"Odd Lines.ans", "Odd Lines.que"}));
}

// The parameter is the number of the rename that is cut off, 2 or 3, and the names say what is
// already in place at that moment.
INSTANTIATE_TEST_SUITE_P(Lessons, CutOffLessonSaveTest, ::testing::Values(2, 3), [](const ::testing::TestParamInfo<int>& row) {
    return row.param == 2 ? std::string("BeforeTheSentenceFilesRename") : std::string("BetweenTheTwoRenames");
});

TEST(LessonModelTest, FilesOfDifferentLengthsKeepThemUntilAChange)
{
    // Three sentences and one answer. The model counts by the longer file but must not fill up the
    // shorter one just because it was loaded.
    LessonModel model = LessonModel::fromBytes("a*b\r\nc*d\r\ne", "*V V N\r\n");
    EXPECT_EQ(model.size(), 3);
    EXPECT_EQ(model.lesson().sentences, QStringList({"a*b", "c*d", "e"}));
    EXPECT_EQ(model.lesson().answers, QStringList({"*V V N"}));
    EXPECT_EQ(model.answerBytes(), QByteArray("*V V N\r\n"));
    // Setting an item to what it already reads as is no change, so the answer file keeps its one
    // line.
    model.setItem(0, model.item(0));
    EXPECT_EQ(model.answerLineCount(), 1);

    // An answer for the third line needs a second one before it, so an empty line is put in
    // between and the count goes from 1 to 3. The line break inside the text becomes a space, as
    // it would otherwise split one line into two and shift every answer after it.
    model.setLine(2, {QStringLiteral("e"), QStringLiteral("+1[x\ny]")});
    EXPECT_EQ(model.sentenceLineCount(), 3);
    EXPECT_EQ(model.answerLineCount(), 3);
    EXPECT_EQ(model.answerBytes(), QByteArray("*V V N\r\n\r\n+1[x y]\r\n"));
    EXPECT_EQ(model.sentenceBytes(), QByteArray("a*b\r\nc*d\r\ne"));
}

// Changing, removing and moving ignore a position that does not exist. With two lines the valid
// positions are 0 and 1, so a move to 2 does nothing either.
TEST(LessonModelTest, ChangesOutOfRangeChangeNothing)
{
    LessonModel model = LessonModel::fromBytes("a\r\nb", "*N N\r\n*V V");
    const LessonItem item = parseLessonItem(QStringLiteral("c"), QStringLiteral("*N N"));
    model.setItem(2, item);
    model.setLine(-1, {QStringLiteral("x"), QStringLiteral("y")});
    model.removeAt(5);
    model.move(0, 2);
    EXPECT_EQ(model.sentenceBytes(), QByteArray("a\r\nb"));
    // Inserting is more lenient: 99 is taken as the end and -3 as the front, which turns a, b into
    // c, a, b, c. The answers must follow the sentences.
    model.insertItem(99, item);
    model.insertItem(-3, item);
    EXPECT_EQ(model.sentenceBytes(), QByteArray("c\r\na\r\nb\r\nc"));
    EXPECT_EQ(model.lesson().answers, QStringList({"*N N", "*N N", "*V V", "*N N"}));
}

// A model that was loaded from no file has no form to keep, so it is written with CRLF ends,
// without a final one, and in Windows-1252 while the text fits, hence the single byte E9.
TEST(LessonModelTest, ANewLessonIsWrittenInTheProgramsForm)
{
    LessonModel model;
    model.insertItem(0, parseLessonItem(QStringLiteral("The*dog*ran@."), QStringLiteral("*N T N V .")));
    model.insertItem(1, parseLessonItem(QStringLiteral(u"Caf\u00e9*is*open"), QStringLiteral("+1[a][b]")));
    EXPECT_EQ(model.sentenceBytes(), QByteArray("The*dog*ran@.\r\nCaf\xe9*is*open"));
    EXPECT_EQ(model.answerBytes(), QByteArray("*N T N V .\r\n+1[a][b]"));
}

}  // namespace
}  // namespace lessonmodeltest
