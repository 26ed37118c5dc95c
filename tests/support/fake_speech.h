#pragma once
// A voice that speaks nothing and records what it was asked: `saying` is what it is reading now,
// empty when silent.
#include "platform/speech.h"

#include <QStringList>

class FakeSpeech : public Speech {
public:
    bool voice = true;
    QStringList said;
    QString saying;
    int stops = 0;

    bool hasVoice() const override { return voice; }
    void say(const QString& text) override
    {
        said << text;
        saying = text;
    }
    void stop() override
    {
        ++stops;
        saying.clear();
    }
};
