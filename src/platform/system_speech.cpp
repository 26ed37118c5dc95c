#include "platform/system_speech.h"

#include "platform/flite_voice.h"

#include <QTextToSpeech>

namespace {

const QString kOfflineVoice = QStringLiteral("flite");

QStringList enginesInTurn(const QStringList& preferred)
{
    const QStringList available = QTextToSpeech::availableEngines();
    QStringList order;
    for (const QString& name : preferred) {
        if (name == kOfflineVoice || available.contains(name))
            order << name;
    }
    for (const QString& name : available) {
        if (!order.contains(name) && name != kOfflineVoice)
            order << name;
    }
    if (!order.contains(kOfflineVoice))
        order << kOfflineVoice;
    return order;
}

} // namespace

SystemSpeech::SystemSpeech(const QStringList& preferred)
{
    for (const QString& name : enginesInTurn(preferred)) {
        if (name == kOfflineVoice ? tryOfflineVoice() : tryQtEngine(name)) {
            engineName_ = name;
            return;
        }
    }
}

SystemSpeech::~SystemSpeech()
{
    // A speech service outlives the program: what it was asked to say must end with it.
    stop();
}

bool SystemSpeech::hasVoice() const
{
    return engine_ != nullptr || (offline_ != nullptr && FliteVoice::hasSoundOutput());
}

QStringList SystemSpeech::failures() const
{
    QStringList why = failures_;
    if (offline_ && !FliteVoice::hasSoundOutput())
        why << kOfflineVoice + QStringLiteral(": no sound output (is a sound device there?)");
    return why;
}

bool SystemSpeech::tryQtEngine(const QString& name)
{
    auto engine = std::make_unique<QTextToSpeech>(name);
    // A speech service that is not running, or an engine without a voice, says nothing: try the next.
    if (engine->state() == QTextToSpeech::Error) {
        failures_ << name + QStringLiteral(": the engine did not start");
        return false;
    }
    if (engine->availableVoices().isEmpty()) {
        failures_ << name + QStringLiteral(": no voice");
        return false;
    }
    engine_ = std::move(engine);
    QObject::connect(engine_.get(), &QTextToSpeech::stateChanged, engine_.get(), [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            qtEngineBegan_ = true;
        else if (qtEngineBegan_ || state == QTextToSpeech::Error)
            qtEngineAsked_ = false;  // said, or it could not be
    });
    return true;
}

bool SystemSpeech::tryOfflineVoice()
{
    QString why;
    offline_ = FliteVoice::open(&why);
    if (offline_)
        return true;
    failures_ << kOfflineVoice + QStringLiteral(": ") + why;
    return false;
}

void SystemSpeech::say(const QString& text)
{
    if (offline_) {
        offline_->say(text);
    } else if (engine_) {
        engine_->stop();  // never two texts at once
        qtEngineBegan_ = false;
        qtEngineAsked_ = !text.isEmpty();
        if (qtEngineAsked_)
            engine_->say(text);
    }
}

void SystemSpeech::stop()
{
    if (offline_)
        offline_->stop();
    else if (engine_)
        engine_->stop();
    qtEngineAsked_ = false;
}

bool SystemSpeech::isSpeaking() const
{
    if (offline_)
        return offline_->isSpeaking();
    // The engine tells its state a moment after say(): the text counts as being read from then.
    return engine_ && (qtEngineAsked_ || engine_->state() == QTextToSpeech::Speaking);
}

bool SystemSpeech::voiceBegan() const
{
    if (offline_)
        return offline_->voiceBegan();
    return engine_ && (qtEngineBegan_ || engine_->state() == QTextToSpeech::Speaking);
}
