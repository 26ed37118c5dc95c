// Every test program runs inside a QApplication on the offscreen platform, with the user's real
// folders out of reach and the cheap password hash.
#include "platform/fonts.h"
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
