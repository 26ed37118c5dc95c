/*
 * Checks the rules for which sound may play, and then how the Qt backend copes with files it
 * cannot play. The rules run against a fake backend that records starts and stops, so no audio is
 * needed: a single sound gives way to whatever is playing, while a loop replaces it.
 */
#include "platform/sound_player.h"

#include "support/fake_sound_backend.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class SoundRuleTest : public ::testing::Test {
protected:
    FakeSoundBackend backend;
    // Declared after the backend it is built on, because members are constructed in this order and
    // destroyed in reverse.
    SoundPlayer player{backend};
};

TEST_F(SoundRuleTest, OnceIsDroppedWhileAnythingPlays)
{
    player.PlaySoundLoop(QStringLiteral("arctic.wav"));
    player.PlaySoundOnce(QStringLiteral("gong.wav"));
    EXPECT_EQ(backend.current, QStringLiteral("arctic.wav"));
    // The number of starts shows that the second request never reached the backend.
    EXPECT_EQ(backend.starts.size(), 1u);

    player.StopSound();
    player.PlaySoundOnce(QStringLiteral("harp.wav"));
    player.PlaySoundOnce(QStringLiteral("lock.wav"));
    EXPECT_EQ(backend.current, QStringLiteral("harp.wav"));
    EXPECT_EQ(backend.starts.size(), 2u);

    backend.finish();
    // The request refused above is accepted now that nothing plays.
    player.PlaySoundOnce(QStringLiteral("lock.wav"));
    EXPECT_EQ(backend.current, QStringLiteral("lock.wav"));
    EXPECT_FALSE(backend.starts.back().loop);
}

TEST_F(SoundRuleTest, LoopEndsWhatPlaysAndRepeats)
{
    player.PlaySoundOnce(QStringLiteral("harp.wav"));
    player.PlaySoundLoop(QStringLiteral("jungle.wav"));
    EXPECT_EQ(backend.current, QStringLiteral("jungle.wav"));
    EXPECT_TRUE(backend.starts.back().loop);
    // Any number of stops will do, as long as there was one.
    EXPECT_GE(backend.stops, 1);
}

TEST_F(SoundRuleTest, StopEndsWhatPlaysAndIsHarmlessWhenSilent)
{
    player.StopSound();
    EXPECT_FALSE(backend.isPlaying());
    player.PlaySoundLoop(QStringLiteral("jungle.wav"));
    player.StopSound();
    EXPECT_FALSE(backend.isPlaying());
    EXPECT_EQ(backend.starts.size(), 1u);
}

}  // namespace

#include "platform/qt_sound_backend.h"
#include "support/temp_program_folder.h"

namespace {

TEST(QtSoundBackendTest, MissingOrUnplayableFileIsSilentAndDoesNotBlockTheNextSound)
{
    TempProgramFolder dir;
    dir.write(QStringLiteral("sounds/broken.wav"), "not a wave file");
    QtSoundBackend backend;
    backend.start(dir.path(QStringLiteral("sounds/missing.wav")), false);
    EXPECT_FALSE(backend.isPlaying());

    backend.start(dir.path(QStringLiteral("sounds/broken.wav")), true);
    // A bad file may be noticed only later, so this runs the event loop until playing ends, for up
    // to 5 seconds. Looping is on, to show that a broken sound is not repeated forever.
    QTRY_VERIFY_WITH_TIMEOUT(!backend.isPlaying(), 5000);
    backend.stop();
    EXPECT_FALSE(backend.isPlaying());
}

}  // namespace
