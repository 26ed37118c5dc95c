#pragma once
// What the screen and document benchmarks share: a copy of the shipped program folder in a
// temporary folder, with a 2000-sentence lesson and a class of 40 students added, a platform that
// answers every dialog at once and reports a 1920x1080 screen, and a silent sound channel and voice.
#include "app/screen_navigator.h"
#include "shell/app_context.h"

#include <QTemporaryDir>

inline const QString BenchClass = QStringLiteral("Room 5");
inline const QString LongLessonTopic = QStringLiteral("Verbs");
inline const QString LongLessonName = QStringLiteral("Two Thousand Sentences");
inline constexpr int LongLessonSentences = 2000;
inline constexpr int ClassSize = 40;
inline constexpr int ResultsPerStudent = 30;

class BenchPlatform : public Platform {
public:
    MessageAnswer messageBox(const QString&, MessageButtons buttons, const QString&, QWidget*) override
    {
        switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::SaveDiscardCancel:
            return MessageAnswer::Discard;
        default:
            return MessageAnswer::No;
        }
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, QWidget*) override { return {}; }
    std::optional<QString> passwordBox(const QString&, const QString&, QWidget*) override { return {}; }
    std::optional<QString> openFileDialog(const QString&, const QString&, QWidget*) override { return {}; }
    std::optional<QString> saveFileDialog(const QString&, const QString&, QWidget*) override { return {}; }
    std::optional<PrinterChoice> printerDialog(const QString&, bool, QWidget*) override { return {}; }
    bool printSucceeded(PrinterChoice&) override { return false; }
    bool openWithDefaultApplication(const QString&) override { return false; }
    void beep() override {}
    std::optional<QString> chooseFromList(const QString&, const QString&, const QStringList&, QWidget*) override { return {}; }
    QString shortDateText() override { return QStringLiteral("12/15/2026"); }
    QDateTime currentDateTime() override { return {QDate(2026, 12, 15), QTime(10, 30)}; }
    twips::Size screenSize() override { return twips::fromPixels(QSize(1920, 1080)); }
    int colourBitsPerPixel() override { return 32; }
    void quitProgram() override {}
};

class SilentSound : public SoundBackend {
public:
    void start(const QString&, bool) override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
};

class SilentSpeech : public Speech {
public:
    bool hasVoice() const override { return false; }
    void say(const QString&) override {}
    void stop() override {}
};

class BenchProgram {
public:
    // Copies the shipped content of the build's program folder (bin), or SYNTAVO_BENCH_CONTENT.
    BenchProgram();
    AppContext& context() { return context_; }
    ProgramState& state() { return state_; }
    const ProgramFolder& folder() const { return context_.folder; }

private:
    QTemporaryDir dir_;
    BenchPlatform platform_;
    SilentSound silent_;
    SoundPlayer sound_{silent_};
    SilentSpeech speech_;
    ProgramState state_;
    ScreenNavigator navigator_;
    AppContext context_;
};

// The one program folder of a benchmark program, made on first use.
BenchProgram& benchProgram();

// Sets up a QApplication on the offscreen platform with a 1920x1080 screen and the program's font
// substitutions, then runs the benchmarks.
int runBenchmarks(int argc, char** argv);
