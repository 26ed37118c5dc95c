#include "platform/qt_speech.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>

namespace {

QStringList enginesInTurn(const QStringList& preferred)
{
    const QStringList available = QTextToSpeech::availableEngines();
    QStringList order;
    for (const QString& name : preferred) {
        if (available.contains(name))
            order << name;
    }
    for (const QString& name : available) {
        if (!order.contains(name))
            order << name;
    }
    return order;
}

} // namespace

QtSpeech::QtSpeech(const QStringList& preferred)
{
    for (const QString& name : enginesInTurn(preferred)) {
        auto engine = std::make_unique<QTextToSpeech>(name);
        // A speech service that is not running, or an engine without a voice, says nothing: try the next.
        if (engine->state() == QTextToSpeech::Error) {
            failures_ << name + QStringLiteral(": the engine did not start");
            continue;
        }
        if (engine->availableVoices().isEmpty()) {
            failures_ << name + QStringLiteral(": no voice");
            continue;
        }
        engine_ = std::move(engine);
        engineName_ = name;
        waitsToStop_ = name == QStringLiteral("flite");
        QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(),
                         [this](QTextToSpeech::State state) { stateChanged(state); });
        return;
    }
    if (failures_.isEmpty())
        failures_ << QStringLiteral("no text-to-speech engine is installed");  // none was tried
}

QtSpeech::~QtSpeech()
{
    if (!engine_)
        return;
    // A speech service outlives the program: what it was asked to say must end with it. The
    // offline voice is let finish making its sound first (bounded), as for any stop.
    next_.reset();
    stopWanted_ = true;
    const QDeadlineTimer deadline(3000);
    while (!mayStopNow() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    engine_->disconnect();  // nothing of this object is left to tell while the engine goes
    engine_->stop();
}

void QtSpeech::say(const QString& text)
{
    if (!engine_)
        return;
    stopWanted_ = true;
    next_ = text;
    settle();
}

void QtSpeech::stop()
{
    if (!engine_)
        return;
    stopWanted_ = true;
    next_.reset();
    settle();
}

bool QtSpeech::mayStopNow() const
{
    return !waitsToStop_ || !making_;
}

void QtSpeech::stateChanged(int state)
{
    // The engine tells its state from its own thread, a moment after say(): the sound is being made
    // from say() on, until the engine has been Speaking and has left it (or failed).
    if (state == QTextToSpeech::Speaking)
        sawSpeaking_ = true;
    else if (sawSpeaking_ || state == QTextToSpeech::Error)
        making_ = false;
    settle();
}

void QtSpeech::settle()
{
    if (!mayStopNow())
        return;  // the engine's next state change calls again
    if (stopWanted_) {
        stopWanted_ = false;
        engine_->stop();
    }
    if (next_) {
        const QString text = *next_;
        next_.reset();
        if (!text.isEmpty()) {
            making_ = true;
            sawSpeaking_ = false;
            engine_->say(text);
        }
    }
}

bool QtSpeech::isSpeaking() const
{
    return engine_ && (next_ || making_ || engine_->state() == QTextToSpeech::Speaking);
}

bool QtSpeech::voiceBegan() const
{
    return engine_ && (sawSpeaking_ || engine_->state() == QTextToSpeech::Speaking);
}
