#pragma once
// A voice that reads text aloud. One text at a time: a new request replaces whatever is being said,
// so speech never overlaps itself. Requests return at once; the voice speaks asynchronously.
// Callers check SoundEnabled before offering speech; the voice itself does not.
#include <QString>

class Speech {
public:
    virtual ~Speech() = default;
    // False when no voice could be started on this computer: nothing is offered to read aloud.
    virtual bool hasVoice() const = 0;
    virtual void say(const QString& text) = 0;
    // Silent at once; harmless when nothing is being said.
    virtual void stop() = 0;
};
