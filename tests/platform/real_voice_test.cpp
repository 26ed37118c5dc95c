// The real voice: Qt's text-to-speech engine, chosen as the program chooses it, speaks a sentence
// into a private sound server (PulseAudio with a null sink), which reports the voice's sound stream
// as it begins.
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
        // The server's own account of the sound streams that come and go, line by line as they do.
        events_.start(QStandardPaths::findExecutable(QStringLiteral("stdbuf")),
                      {QStringLiteral("-oL"), QStandardPaths::findExecutable(QStringLiteral("pactl")),
                       QStringLiteral("--server=") + server->address, QStringLiteral("subscribe")});
        ASSERT_TRUE(events_.waitForStarted(5000));
        QTest::qWait(300);  // subscribed
    }
    void TearDown() override
    {
        if (events_.state() != QProcess::NotRunning) {
            events_.kill();
            events_.waitForFinished(3000);
        }
    }

    // How many times the server has reported a playing stream created ("new") or ended ("remove").
    int streamEvents(const char* what)
    {
        seen_ += QString::fromUtf8(events_.readAllStandardOutput());
        return static_cast<int>(seen_.count(QStringLiteral("Event '%1' on sink-input").arg(QLatin1String(what))));
    }

    QProcess events_;
    QString seen_;
};

TEST_F(RealVoiceTest, TheChosenEngineSpeaksASentenceIntoTheSoundServer)
{
    QtSpeech speech;
    if (!speech.hasVoice())
        GTEST_SKIP() << "no text-to-speech voice on this computer (Debian qt6-speech-flite-plugin): "
                     << speech.failures().join(QStringLiteral("; ")).toStdString();
    std::cout << "speaking with the engine \"" << speech.engineName().toStdString() << "\"\n";

    speech.say(QStringLiteral("Find each verb in this sentence. The happy dog ran to the park."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.isSpeaking(); }, 10000)) << "the voice never began";
    EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("new") >= 1; }, 5000)) << "no sound reached the server";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 20000)) << "the voice never ended";

    // Stopping is tested with a fake voice: a stop while the offline voice is still making the sound
    // can crash its engine (Qt 6.4's flite plugin, seen here about once in twenty stops under
    // load), and once the sound is made the engine keeps its stream open, so the server cannot
    // tell a stop.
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
