// syntavo-tool voice: which voice "Read to Me" speaks with on this computer, or why there is none;
// with a text, speaks it, so that a teacher can hear the voice and the loudspeakers.
#include "app/tool/tool_command.h"
#include "platform/system_speech.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace {

// Runs the event loop until `done` or the time is up; true when done.
template <typename Done>
bool waitFor(Done done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

int voice(const QStringList& args, ToolIo& io)
{
    if (args.size() > 1) {
        io.err << "usage: syntavo-tool voice [TEXT]\n";
        return 2;
    }
    SystemSpeech speech;
    const QString tried = speech.failures().join(QStringLiteral("; "));
    if (!speech.hasVoice()) {
        io.out << "no voice: " << tried << "\n\"Read to Me\" is not offered on this computer.\n";
        return 1;
    }
    io.out << "voice: " << speech.engineName();
    if (!tried.isEmpty())
        io.out << " (" << tried << ')';
    io.out << '\n';
    if (args.isEmpty())
        return 0;
    io.out.flush();
    speech.say(args.first());
    waitFor([&] { return speech.voiceBegan() || !speech.isSpeaking(); }, 10000);
    if (!speech.voiceBegan()) {
        io.err << "syntavo-tool: the voice did not begin to speak (is a sound device there?)\n";
        return 1;
    }
    waitFor([&] { return !speech.isSpeaking(); }, 120000);
    return 0;
}

const ToolCommand command("voice", "[TEXT]",
                          "Tell which voice \"Read to Me\" uses here, or why there is none; speak TEXT with it.", voice);

}  // namespace
