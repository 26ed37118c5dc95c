// The real voice: Qt's text-to-speech engine, chosen as the program chooses it, speaks a sentence
// into a private sound server (PulseAudio with a null sink), which shows the voice's sound stream
// while it plays.
// The program has a main of its own: the sound system takes the server from the environment as the
// application starts, so the server is started and named before that.
#include "platform/qt_speech.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

// PulseAudio with one null sink, in a folder of its own; empty `address` when it cannot run here.
class SoundServer {
public:
    SoundServer()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            why = "no sound server to speak into: install Debian's pulseaudio and pulseaudio-utils";
            return;
        }
        const QString socket = folder_.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
            environment.insert(QString::fromLatin1(name), folder_.path());
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());  // its notes on running as root and without a bus
        process_.start(program, {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                 QStringLiteral("--use-pid-file=no"), QStringLiteral("-n"),
                                 QStringLiteral("--load=module-null-sink sink_name=classroom"),
                                 QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        if (!process_.waitForStarted(5000)) {
            why = "the sound server did not start";
            return;
        }
        for (int wait = 0; wait < 200 && !QFile::exists(socket); ++wait)
            QThread::msleep(50);
        if (!QFile::exists(socket)) {
            why = "the sound server did not open its socket";
            return;
        }
        address = QStringLiteral("unix:") + socket;
    }
    ~SoundServer()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    QString address;
    std::string why;

private:
    QTemporaryDir folder_;
    QProcess process_;
};

SoundServer* server = nullptr;

class RealVoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server->address.isEmpty())
            GTEST_SKIP() << server->why;
    }

    // The sound streams that play on the server now: one while the voice speaks.
    static int playingStreams()
    {
        QProcess list;
        list.start(QStandardPaths::findExecutable(QStringLiteral("pactl")),
                   {QStringLiteral("--server=") + server->address, QStringLiteral("list"), QStringLiteral("short"),
                    QStringLiteral("sink-inputs")});
        if (!list.waitForFinished(5000))
            return -1;
        return static_cast<int>(list.readAllStandardOutput().count('\n'));
    }
};

TEST_F(RealVoiceTest, TheChosenEngineSpeaksASentenceIntoTheSoundServerAndStopsAtOnce)
{
    QtSpeech speech;
    if (!speech.hasVoice())
        GTEST_SKIP() << "no text-to-speech voice on this computer (Debian qt6-speech-flite-plugin): "
                     << speech.failures().join(QStringLiteral("; ")).toStdString();
    std::cout << "speaking with the engine \"" << speech.engineName().toStdString() << "\"\n";
    ASSERT_EQ(playingStreams(), 0);

    speech.say(QStringLiteral("Find each verb in this sentence. The happy dog ran to the park."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 10000)) << "the voice never began";
    EXPECT_TRUE(QTest::qWaitFor([&] { return playingStreams() == 1; }, 5000)) << "no sound reached the server";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 20000)) << "the voice never ended";

    speech.say(QStringLiteral("This is a long sentence that goes on and on, so that there is time to stop it "
                              "long before it comes to its end, as a child who moves on would."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking() && playingStreams() == 1; }, 10000));
    QTest::qWait(300);
    speech.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 500)) << "still speaking after stop()";
    EXPECT_TRUE(QTest::qWaitFor([&] { return playingStreams() == 0; }, 1000)) << "the sound went on after stop()";
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    SoundServer sound;
    if (!sound.address.isEmpty())
        qputenv("PULSE_SERVER", sound.address.toLocal8Bit());
    server = &sound;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
