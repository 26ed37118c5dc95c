#include "platform/qt_speech.h"

#include <QTextToSpeech>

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
        return;
    }
    if (failures_.isEmpty())
        failures_ << QStringLiteral("no text-to-speech engine is installed");  // none was tried
}

QtSpeech::~QtSpeech()
{
    // A speech service outlives the program: what it was asked to say must end with it.
    stop();
}

void QtSpeech::say(const QString& text)
{
    if (!engine_)
        return;
    engine_->stop();
    if (!text.isEmpty())
        engine_->say(text);
}

void QtSpeech::stop()
{
    if (engine_)
        engine_->stop();
}

bool QtSpeech::isSpeaking() const
{
    return engine_ && engine_->state() == QTextToSpeech::Speaking;
}
