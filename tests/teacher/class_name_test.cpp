/*
 * Runs classNameProblem over a table of class names and checks the text that comes back. An
 * accepted name must give an empty string. A refused name must give a message that contains the
 * row's fragment, so a name turned down for a different reason than the expected one still fails.
 */
#include "teacher/class_name.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

struct ClassNameCase {
    std::string name;
    QString className;
    const char* messageHas;  // nullptr: the name is accepted
};

class ClassNameTest : public ::testing::TestWithParam<ClassNameCase> {};

TEST_P(ClassNameTest, RefusesNamesThatCannotBeAClassFolder)
{
    const QString problem = classNameProblem(GetParam().className);
    // With no fragment to look for, an accepted name is settled here, and a failure prints the
    // message that came back.
    if (!GetParam().messageHas) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_TRUE(problem.contains(QString::fromUtf8(GetParam().messageHas))) << problem.toStdString();
}

// Length is tried on both sides of the limit: MaxClassNameLength letters pass and one more is
// refused. "Console" passes while "CON" and "aux.txt" do not, so a device name counts as the whole
// name or the part before an extension, not as a mere beginning. The row with U+0000 needs
// QStringLiteral, which takes its length from the literal; a conversion from a plain char string
// would stop at the null and test only "Room".
INSTANTIATE_TEST_SUITE_P(
    Names, ClassNameTest,
    ::testing::Values(
        ClassNameCase{"PlainName", "Room 5", nullptr},
        ClassNameCase{"InnerDotsAndApostrophe", "Mrs. O'Neil's 3rd grade", nullptr},
        ClassNameCase{"AccentedLetters", QStringLiteral(u"Klasse 3\u00e4 \u00e9t\u00e9"), nullptr},
        ClassNameCase{"DeviceNameInsideAWord", "Console", nullptr},
        ClassNameCase{"LongestAllowed", QString(MaxClassNameLength, u'a'), nullptr},
        ClassNameCase{"Empty", "", "type a name"},
        ClassNameCase{"OnlyBlanks", "   ", "type a name"},
        ClassNameCase{"TooLong", QString(MaxClassNameLength + 1, u'a'), "at most 80"},
        ClassNameCase{"Backslash", "Room\\5", "cannot contain"},
        ClassNameCase{"Slash", "Room/5", "cannot contain"},
        ClassNameCase{"ClimbsOut", "../settings", "cannot contain"},
        ClassNameCase{"Colon", "C:Room", "cannot contain"},
        ClassNameCase{"Wildcard", "Room*", "cannot contain"},
        ClassNameCase{"DoubleDot", "..", "dot"},
        ClassNameCase{"LeadingDotHidesIt", ".room", "dot"},
        ClassNameCase{"TrailingDot", "Room 5.", "dot"},
        ClassNameCase{"LeadingBlank", " Room 5", "blank"},
        ClassNameCase{"TrailingBlank", "Room 5 ", "blank"},
        ClassNameCase{"Tab", "Room\t5", "control"},
        ClassNameCase{"LineBreak", "Room\n5", "control"},
        ClassNameCase{"NulCharacter", QStringLiteral(u"Room\u00005"), "control"},
        ClassNameCase{"LoneSurrogate", QString(QChar(0xD800)) + QStringLiteral("Room"), "control"},
        ClassNameCase{"Con", "CON", "device"},
        ClassNameCase{"NulLowerCase", "nul", "device"},
        ClassNameCase{"Com1", "com1", "device"},
        ClassNameCase{"Lpt9", "LPT9", "device"},
        ClassNameCase{"SuperscriptPortNumber", QStringLiteral(u"COM\u00b9"), "device"},
        ClassNameCase{"DeviceWithExtension", "aux.txt", "device"}),
    ParamName());

}  // namespace
