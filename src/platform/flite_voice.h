#pragma once
// The offline voice: Flite makes the sound of a text on a thread of its own, phrase by phrase, and
// the program plays it through its own audio output. A stop drops the output and whatever is still
// to be made, at once: nothing of the voice runs on when it has been stopped.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QAudioSink;
class QIODevice;
class QObject;
class QThread;
class QTimer;
struct cst_voice_struct;

// The phrases of `text` in the order they are read, each made and played as soon as it can be, so
// that a long text begins at once: split after the end of each sentence. Typographic quotes, dashes
// and the ellipsis become their plain forms, line breaks spaces; other characters the voice cannot
// read (outside Latin-1) are left out.
QStringList phrasesToSpeak(const QString& text);

class FliteVoice {
public:
    // Null, with the reason in `why`, when the voice cannot be loaded.
    static std::unique_ptr<FliteVoice> open(QString* why);
    ~FliteVoice();
    FliteVoice(const FliteVoice&) = delete;
    FliteVoice& operator=(const FliteVoice&) = delete;

    // Whether a sound output is there now to play the voice on (outputs come and go).
    static bool hasSoundOutput();

    void say(const QString& text);
    void stop();
    // From say() until the sound has been played (or could not be).
    bool isSpeaking() const { return current_ != 0; }
    // Whether the sound of the last text began to play (it cannot without a sound device).
    bool voiceBegan() const { return began_; }

private:
    explicit FliteVoice(cst_voice_struct* voice);
    void phraseMade(quint64 reading, const QByteArray& samples, int sampleRate);
    void allMade(quint64 reading);
    void feed();

    cst_voice_struct* voice_;
    std::unique_ptr<QThread> maker_;     // makes the sound; one phrase at a time
    std::unique_ptr<QObject> makerSide_;  // lives on `maker_`: what it is asked to make
    std::unique_ptr<QObject> playerSide_;  // lives here: receives what has been made
    std::unique_ptr<QTimer> feeder_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* out_ = nullptr;  // the sink's input, owned by it
    // The number of the reading being made and played; 0 when silent. The maker drops a reading that
    // is no longer the current one between two phrases.
    std::atomic<quint64> current_{0};
    quint64 lastReading_ = 0;
    QElapsedTimer clock_;  // from the start of the sink
    qint64 heardBy_ = 0;   // on `clock_`: when what has been handed to the sink will have been heard
    QByteArray pending_;  // made, not yet handed to the sink
    bool allMade_ = false;
    bool began_ = false;
};
