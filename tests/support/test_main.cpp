// Every test program runs inside a QApplication on the offscreen platform, with the user's real
// folders out of reach, the cheap password hash, and keys taken at once by a sentence just shown
// (the test of that guard turns it on for itself).
#include "platform/fonts.h"
#include "shell/keyboard_play.h"
#include "shell/password_hash.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    fonts::installSubstitutions();
    passwordhash::useFastHashingForTesting(true);
    setStaleKeyWindowForTesting(0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
