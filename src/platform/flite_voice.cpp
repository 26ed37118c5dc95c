#include "platform/flite_voice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMetaObject>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <flite/flite.h>

#include <algorithm>
#include <iterator>

extern "C" {
cst_voice* register_cmu_us_slt(const char* voxdir);
void unregister_cmu_us_slt(cst_voice* voice);
}

namespace {

// Children who read slowly follow a little more slowly spoken text better.
constexpr float kSlowerSpeech = 1.15F;
// Played after the last phrase: the sound handed to the sound server is heard a moment later, and a
// reading ends by the clock of what has been handed over.
constexpr int kTailMs = 250;
constexpr int kFeedEveryMs = 20;

QString plainForTheVoice(const QString& text)
{
    static const std::pair<char16_t, const char*> plain[] = {
        {u'\u2018', "'"}, {u'\u2019', "'"}, {u'\u201C', "\""}, {u'\u201D', "\""},
        {u'\u2013', ", "}, {u'\u2014', ", "}, {u'\u2026', "..."}};
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto known = std::find_if(std::begin(plain), std::end(plain),
                                        [c](const auto& entry) { return entry.first == c.unicode(); });
        if (known != std::end(plain))
            out += QLatin1String(known->second);
        else if (c.isSpace() || c.category() == QChar::Other_Control)
            out += QLatin1Char(' ');
        else if (c.unicode() <= 0xFF)
            out += c;
    }
    return out;
}

} // namespace

QStringList phrasesToSpeak(const QString& text)
{
    static const QRegularExpression phraseEnd(QStringLiteral("(?<=[.!?])\\s+"));
    QStringList phrases;
    for (const QString& phrase : plainForTheVoice(text).split(phraseEnd)) {
        const QString trimmed = phrase.trimmed();
        if (!trimmed.isEmpty())
            phrases << trimmed;
    }
    return phrases;
}

std::unique_ptr<FliteVoice> FliteVoice::open(QString* why)
{
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    if (voice == nullptr) {
        *why = QStringLiteral("the voice did not load");
        return nullptr;
    }
    flite_feat_set_float(voice->features, "duration_stretch", kSlowerSpeech);
    return std::unique_ptr<FliteVoice>(new FliteVoice(voice));
}

FliteVoice::FliteVoice(cst_voice_struct* voice)
    : voice_(voice), maker_(std::make_unique<QThread>()), makerSide_(std::make_unique<QObject>()),
      playerSide_(std::make_unique<QObject>()), feeder_(std::make_unique<QTimer>())
{
    makerSide_->moveToThread(maker_.get());
    maker_->start();
    feeder_->setInterval(kFeedEveryMs);
    QObject::connect(feeder_.get(), &QTimer::timeout, playerSide_.get(), [this] { feed(); });
}

FliteVoice::~FliteVoice()
{
    stop();
    maker_->quit();
    maker_->wait();  // at most the phrase being made
    // Destroyed after the maker has ended: nothing it made can reach this side any more.
    makerSide_.reset();
    playerSide_.reset();
    unregister_cmu_us_slt(voice_);
}

bool FliteVoice::hasSoundOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void FliteVoice::say(const QString& text)
{
    stop();
    const QStringList phrases = phrasesToSpeak(text);
    if (phrases.isEmpty())
        return;
    const quint64 reading = ++lastReading_;
    current_ = reading;
    allMade_ = false;
    began_ = false;
    QMetaObject::invokeMethod(makerSide_.get(), [this, phrases, reading] {
        for (const QString& phrase : phrases) {
            if (current_ != reading)
                return;  // stopped, or another text asked for
            cst_wave* wave = flite_text_to_wave(phrase.toLatin1().constData(), voice_);
            if (wave == nullptr)
                continue;
            QByteArray samples(reinterpret_cast<const char*>(wave->samples),
                               static_cast<qsizetype>(wave->num_samples) * wave->num_channels * 2);
            const int rate = wave->sample_rate;
            delete_wave(wave);
            QMetaObject::invokeMethod(playerSide_.get(), [this, reading, samples, rate] {
                phraseMade(reading, samples, rate);
            });
        }
        QMetaObject::invokeMethod(playerSide_.get(), [this, reading] { allMade(reading); });
    });
}

void FliteVoice::stop()
{
    current_ = 0;
    feeder_->stop();
    pending_.clear();
    out_ = nullptr;
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
}

void FliteVoice::phraseMade(quint64 reading, const QByteArray& samples, int sampleRate)
{
    if (reading != current_)
        return;
    if (!sink_) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        out_ = sink_->start();
        if (out_ == nullptr || sink_->error() != QAudio::NoError) {
            stop();  // no sound device: the text cannot be heard
            return;
        }
        clock_.start();
        heardBy_ = 0;
        feeder_->start();
    }
    pending_ += samples;
    feed();
}

void FliteVoice::allMade(quint64 reading)
{
    if (reading != current_)
        return;
    allMade_ = true;
    if (!sink_) {
        current_ = 0;  // nothing could be made of the text
        return;
    }
    const int bytesPerMs = sink_->format().bytesForDuration(1000);
    pending_.append(QByteArray(static_cast<qsizetype>(kTailMs) * bytesPerMs, '\0'));
    feed();
}

void FliteVoice::feed()
{
    if (!sink_)
        return;
    if (sink_->state() == QAudio::ActiveState)
        began_ = true;
    if (sink_->error() != QAudio::NoError && sink_->error() != QAudio::UnderrunError) {
        stop();
        return;
    }
    if (!pending_.isEmpty()) {
        const qint64 room = std::min<qint64>(sink_->bytesFree(), pending_.size());
        const qint64 written = room > 0 ? out_->write(pending_.constData(), room) : 0;
        if (written > 0) {
            pending_.remove(0, written);
            // What is handed over plays after what is still queued, or now when the sink ran dry.
            const qint64 playsForMs = sink_->format().durationForBytes(static_cast<qint32>(written)) / 1000;
            heardBy_ = std::max(heardBy_, clock_.elapsed()) + playsForMs;
        }
        return;
    }
    // The sink tells that it has run dry only long after the sound has been heard: its clock is
    // the data handed to the sound server, not what the server has played.
    if (allMade_ && clock_.elapsed() >= heardBy_)
        stop();
}
