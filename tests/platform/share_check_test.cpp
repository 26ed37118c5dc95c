// Which mounts a classroom folder can be shared on: the mount that holds the folder, and whether an
// sshfs command line gives close-to-open consistency.
#include "platform/share_check.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace {

// Four mounts in the layout of /proc/self/mountinfo: the fifth field is the mount point, and the
// type follows the lone dash. The shared field is absent from the last line, so the type cannot be
// taken from a fixed column. The doubled backslash puts the four characters \040 into the text,
// the octal escape for a blank, so that mount point is /srv/class room.
const QString MountInfo = QStringLiteral(
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
    "40 22 0:35 / /srv rw,relatime shared:9 - ext4 /dev/sdb1 rw\n"
    "41 40 0:36 / /srv/class\\040room rw,nosuid,nodev,relatime shared:10 - fuse.sshfs teacher@server:/data rw,user_id=0\n"
    "42 40 0:37 / /srv/class rw,relatime - fuse.smbnetfs smbnetfs rw\n");

struct MountCase {
    const char* name;
    const char* path;
    const char* point;
    const char* type;
};

class MountHoldingTest : public ::testing::TestWithParam<MountCase> {};

TEST_P(MountHoldingTest, TheDeepestMountAboveThePathHoldsIt)
{
    const std::optional<sharecheck::Mount> mount = sharecheck::mountHolding(QString::fromUtf8(GetParam().path), MountInfo);
    ASSERT_TRUE(mount.has_value());
    EXPECT_EQ(mount->point, QString::fromUtf8(GetParam().point));
    EXPECT_EQ(mount->type, QString::fromUtf8(GetParam().type));
}

// /srv/classes starts with the letters of /srv/class but is no path below it, so a match has to
// end at a slash or at the end of the path; the next mount up, /srv, holds it.
INSTANTIATE_TEST_SUITE_P(
    Paths, MountHoldingTest,
    ::testing::Values(MountCase{"EscapedBlankInTheMountPoint", "/srv/class room/Syntavo", "/srv/class room", "fuse.sshfs"},
                      MountCase{"TheMountPointItself", "/srv/class", "/srv/class", "fuse.smbnetfs"},
                      MountCase{"ANameThatOnlyBeginsLikeAMountPoint", "/srv/classes", "/srv", "ext4"},
                      MountCase{"TheRootHoldsTheRest", "/home/ann", "/", "ext4"}),
    ParamName());

struct SshfsCase {
    const char* name;
    QStringList arguments;
    bool consistent;
};

class SshfsArgumentsTest : public ::testing::TestWithParam<SshfsCase> {};

TEST_P(SshfsArgumentsTest, OnlyTheCachesOffGiveConsistency)
{
    EXPECT_EQ(sharecheck::sshfsArgumentsConsistent(GetParam().arguments), GetParam().consistent);
}

const QString Remote = QStringLiteral("t@server:/data");
const QString Point = QStringLiteral("/mnt/class");

// Consistency needs the directory cache off and both kernel timeouts at zero: dir_cache=no alone
// fails, and so does attr_timeout=1. 0.0 counts as zero, options may be glued to -o or spread over
// several, and a later cache=yes undoes an earlier cache=no.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SshfsArgumentsTest,
    ::testing::Values(
        SshfsCase{"DefaultCaching", {"sshfs", Remote, Point}, false},
        SshfsCase{"TheManualsOptions", {"sshfs", Remote, Point, "-o", sharecheck::SshfsOptions}, true},
        SshfsCase{"OptionsGluedAndSplit",
                  {"sshfs", "-oreconnect,dir_cache=no", Remote, Point, "-o", "attr_timeout=0,entry_timeout=0.0"},
                  true},
        SshfsCase{"DirectoryCacheOnly", {"sshfs", Remote, Point, "-o", "dir_cache=no"}, false},
        SshfsCase{"KernelAttributesStillCached", {"sshfs", Remote, Point, "-o", "cache=no,entry_timeout=0,attr_timeout=1"}, false},
        SshfsCase{"CacheTurnedOnAgainLater", {"sshfs", Remote, Point, "-o", "cache=no,attr_timeout=0,entry_timeout=0,cache=yes"}, false}),
    ParamName());

TEST(SshfsMountPointTest, IsTheSecondPlainArgumentResolvedAgainstTheWorkingFolder)
{
    // 2222 is the value of -p. Counted as a plain argument it would become the first one, and the
    // remote would be returned as the mount point.
    EXPECT_EQ(sharecheck::sshfsMountPoint({"sshfs", "-p", "2222", Remote, Point, "-o", "reconnect"}, "/"), Point);
    // class/ resolved against /mnt gives /mnt/class, without the closing slash.
    EXPECT_EQ(sharecheck::sshfsMountPoint({"sshfs", Remote, "class/", "-C"}, "/mnt"), Point);
    EXPECT_EQ(sharecheck::sshfsMountPoint({"sshfs", Remote}, "/"), QString());
}

TEST(ConsistencyProblemTest, ALocalFolderHasNone)
{
    EXPECT_FALSE(sharecheck::consistencyProblem(QStringLiteral(SYNTAVO_FIXTURES)).has_value());
}

}  // namespace
