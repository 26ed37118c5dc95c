// The configuration files that point every account of a room at one classroom folder.
#include "platform/config_file.h"

#include "support/temp_program_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A system-wide folder (as /etc/xdg), a second one, and a user's home, each with its own file.
class ConfigFileTest : public ::testing::Test {
protected:
    config::Environment environment() const
    {
        // The system folder stands before the vendor's in the colon-separated list, yet
        // filesToRead gives the list back in reverse, so the system file is read later and
        // overrides the vendor's. With the middle member empty, the user's file is looked for
        // under .config in the home folder.
        return {system.path(QStringLiteral("xdg")) + QLatin1Char(':') + vendor.path(QStringLiteral("xdg")), {}, home.root()};
    }
    // Must build the same path as the write helpers below, or an expected origin would not match
    // the file written. `below` is "xdg" for the two system-wide folders and ".config" for the
    // home.
    static QString fileOf(const TempProgramFolder& dir, const QString& below)
    {
        return dir.path(below + QStringLiteral("/Syntavo/syntavo.conf"));
    }
    void writeSystem(const QByteArray& text) const { system.write(QStringLiteral("xdg/Syntavo/syntavo.conf"), text); }
    void writeVendor(const QByteArray& text) const { vendor.write(QStringLiteral("xdg/Syntavo/syntavo.conf"), text); }
    void writeUser(const QByteArray& text) const { home.write(QStringLiteral(".config/Syntavo/syntavo.conf"), text); }

    TempProgramFolder system, vendor, home;
};

TEST_F(ConfigFileTest, FilesAreReadFromTheLeastImportantToTheUsersOwn)
{
    EXPECT_EQ(config::filesToRead(environment()),
              QStringList({fileOf(vendor, QStringLiteral("xdg")), fileOf(system, QStringLiteral("xdg")),
                           fileOf(home, QStringLiteral(".config"))}));
    // Nothing in XDG_CONFIG_DIRS (or only relative folders): /etc/xdg.
    EXPECT_EQ(config::filesToRead({QStringLiteral("relative/dir"), {}, home.root()}).first(),
              QStringLiteral("/etc/xdg/Syntavo/syntavo.conf"));
}

TEST_F(ConfigFileTest, TheRoomsSettingNamesTheFolderAndTheLaterFilesAndTheCommandLineWin)
{
    writeVendor("DataDir=/srv/vendor\n");
    // One text for several reading rules: a comment, CR LF line ends, a section header, a key in
    // lower case, blanks around the setting and quotes whose inner blank is kept. The setting
    // stands on the third line, counted with the comment and the header, and the origin must say
    // so.
    writeSystem("# the classroom share\r\n[General]\r\n  datadir = \"/mnt/room 5\"  \r\n");
    config::Configuration room = config::load(environment(), {});
    // Stops the test here when nothing was read, as the next lines dereference the optional.
    ASSERT_TRUE(room.dataDir);
    EXPECT_EQ(room.dataDir->text, QStringLiteral("/mnt/room 5"));
    EXPECT_EQ(room.dataDir->origin.text(), fileOf(system, QStringLiteral("xdg")) + QStringLiteral(", line 3"));
    EXPECT_TRUE(room.error.isEmpty() && room.warnings.isEmpty());

    writeUser("DataDir=/home/teacher/classroom\n");
    EXPECT_EQ(config::load(environment(), {}).dataDir->text, QStringLiteral("/home/teacher/classroom"));

    // The user's file still names a folder, so this shows the command line winning over a file.
    // Its relative path is kept as given, while a file's relative path is an error in the test
    // below.
    const config::Configuration given = config::load(environment(), QStringLiteral("elsewhere"));
    EXPECT_EQ(given.dataDir->text, QStringLiteral("elsewhere"));
    EXPECT_EQ(given.dataDir->origin.kind, config::Origin::Kind::CommandLine);
}

// The program must not start on a folder of its own when the room's setting cannot be read: the
// class's records would be split without a word.
TEST_F(ConfigFileTest, ASettingThatCannotBeKnownStopsTheProgramUnlessALaterOneSettlesIt)
{
    struct Row {
        const char* name;
        QByteArray text;
        const char* errorHas;
    };
    // The large text is 71,680 '#' characters, a single comment line that would otherwise be
    // harmless, so only its size can cause the error.
    for (const Row& row : {Row{"not a setting", "/mnt/classroom\n", "is not a setting"},
                           Row{"relative folder", "DataDir=classroom\n", "must be a full folder path"},
                           Row{"far too large", QByteArray(70 * 1024, '#'), "far too large"}}) {
        writeSystem(row.text);
        const config::Configuration broken = config::load(environment(), {});
        EXPECT_TRUE(broken.error.contains(QLatin1String(row.errorHas))) << row.name << ": " << broken.error.toStdString();
        // The broken file is still in place: a folder on the command line settles the question
        // whatever the files hold.
        EXPECT_TRUE(config::load(environment(), QStringLiteral("/given")).error.isEmpty()) << row.name;
    }
    writeSystem("/mnt/classroom\n");
    writeUser("DataDir=/mnt/classroom\n");
    const config::Configuration settled = config::load(environment(), {});
    EXPECT_TRUE(settled.error.isEmpty());
    // The unreadable line is not dropped when the user's file settles the folder: it moves from
    // the error to the warnings.
    EXPECT_EQ(settled.warnings.size(), 1);
}

TEST_F(ConfigFileTest, AnUnknownKeyIsAWarningNamingItsLine)
{
    // The misspelt key comes last, so if it were taken for DataDir the folder would become
    // /mnt/other.
    writeSystem("DataDir=/mnt/classroom\nDataDri=/mnt/other\n");
    const config::Configuration configuration = config::load(environment(), {});
    EXPECT_EQ(configuration.dataDir->text, QStringLiteral("/mnt/classroom"));
    ASSERT_EQ(configuration.warnings.size(), 1);
    EXPECT_TRUE(configuration.warnings[0].contains(QStringLiteral("line 2")));
    EXPECT_TRUE(configuration.warnings[0].contains(QStringLiteral("DataDri")));
}

}  // namespace
