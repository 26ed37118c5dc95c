// The real voice, chosen as the program chooses it, speaks into a private sound server (PulseAudio
// with a null sink), which reports the voice's sound streams as they begin and end.
// The program has a main of its own: the sound system takes the server from the environment as the
// application starts, so the server is started and named before that.
#include "platform/system_speech.h"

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

const QString kSentence = QStringLiteral("Find each verb in this sentence. The happy dog ran to the park.");

TEST_F(RealVoiceTest, TheChosenEngineSpeaksASentenceIntoTheSoundServerToTheEnd)
{
    SystemSpeech speech;
    if (!speech.hasVoice())
        GTEST_SKIP() << "no text-to-speech voice on this computer (Debian flite1-dev): "
                     << speech.failures().join(QStringLiteral("; ")).toStdString();
    std::cout << "speaking with the engine \"" << speech.engineName().toStdString() << "\"\n";

    speech.say(kSentence);
    EXPECT_TRUE(speech.isSpeaking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return speech.voiceBegan(); }, 10000)) << "the voice never began";
    EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("new") >= 1; }, 5000)) << "no sound reached the server";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 30000)) << "the voice never ended";
    if (speech.engineName() == QStringLiteral("flite")) {  // a speech service keeps its own stream open
        EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("remove") >= 1; }, 5000)) << "the sound was left open";
    }
}

TEST_F(RealVoiceTest, AStopSilencesTheOfflineVoiceAtOnceAndItSpeaksAgainAfterAndTheProgramEndingSilencesItToo)
{
    {
        SystemSpeech speech({QStringLiteral("flite")});
        if (speech.engineName() != QStringLiteral("flite"))
            GTEST_SKIP() << "no offline voice: " << speech.failures().join(QStringLiteral("; ")).toStdString();

        speech.say(kSentence + QLatin1Char(' ') + kSentence);
        ASSERT_TRUE(QTest::qWaitFor([&] { return streamEvents("new") >= 1; }, 10000)) << "no sound reached the server";
        QTest::qWait(300);  // mid-sentence
        speech.stop();
        EXPECT_FALSE(speech.isSpeaking());
        EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("remove") >= 1; }, 2000))
            << "the sound went on after the stop";

        speech.say(kSentence);
        ASSERT_TRUE(QTest::qWaitFor([&] { return streamEvents("new") >= 2; }, 10000)) << "silent after a stop";
        QTest::qWait(300);
    }  // the program ends while the voice reads
    EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("remove") >= 2; }, 2000))
        << "the sound went on after the voice was gone";
}

TEST_F(RealVoiceTest, StopsWhileTheSoundIsStillBeingMadeLeaveTheOfflineVoiceWhole)
{
    // A child clicking Read to Me, Reset and Skip in quick turns: each stop lands at another point
    // of making and playing the sound. The voice must neither fail nor fall silent for good.
    SystemSpeech speech({QStringLiteral("flite")});
    if (speech.engineName() != QStringLiteral("flite"))
        GTEST_SKIP() << "no offline voice: " << speech.failures().join(QStringLiteral("; ")).toStdString();

    for (int turn = 0; turn < 24; ++turn) {
        speech.say(kSentence);
        QTest::qWait(turn * 7 % 90);
        if (turn % 3 == 0)
            speech.say(kSentence);  // a new text over the one being made
        speech.stop();
        ASSERT_FALSE(speech.isSpeaking());
    }
    const int streamsBefore = streamEvents("new");
    speech.say(QStringLiteral("The end."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return streamEvents("new") > streamsBefore; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !speech.isSpeaking(); }, 20000));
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
