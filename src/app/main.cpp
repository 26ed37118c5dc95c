// The desktop program: reads its command line and configuration files, chooses the program folder,
// then starts with the start-up backdrop.
#include "app/screen_navigator.h"
#include "platform/config_file.h"
#include "platform/fonts.h"
#include "platform/program_folder.h"
#include "platform/qt_platform.h"
#include "platform/qt_sound_backend.h"
#include "platform/system_speech.h"
#include "shell/splash_back.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QStringList argumentsOf(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Help and version need no display, so they are answered before the windowing system is opened.
bool displayIsNamed(const QStringList& arguments)
{
    const bool platformGiven = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& argument) {
        return argument == QLatin1String("-platform") || argument.startsWith(QLatin1String("-platform="));
    });
    return platformGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The candidates for the program folder of this installation and user.
ProgramFolderCandidates candidatesFor(const config::Configuration& configuration)
{
    const QString exeFolder = QCoreApplication::applicationDirPath();
    return {configuration.dataDir, exeFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QDir::cleanPath(exeFolder + QStringLiteral("/../share/syntavo/content"))};
}

// --print-config: what the program would use, and where each value came from; needs no display.
int printConfiguration(const config::Configuration& configuration)
{
    const ProgramFolderChoice folder =
        configuration.error.isEmpty()
            ? planProgramFolder(candidatesFor(configuration))
            : ProgramFolderChoice{{}, {}, configuration.dataDir ? configuration.dataDir->origin.text() : QStringLiteral("built-in"), false};
    std::fputs(configurationReport(configuration, folder).toLocal8Bit().constData(), stdout);
    return 0;
}

const char* const NoDisplayText = "syntavo: no display to show the program on (is this a desktop session?)\n";

// Qt ends the process with an abort when the display it was told of cannot be reached, after notes
// of its own; while the application starts, say why in one line and end with a plain failure.
void onStartingQtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*message*/)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayText, stderr);
        std::_Exit(1);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Syntavo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SYNTAVO_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Syntavo: grammar quests, reviews and worksheets for the classroom."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Use <folder> as the program folder (catalogue, lessons, pictures, "
                                                    "sounds, settings and student records)."),
                                     QStringLiteral("folder"));
    parser.addOption(dataDir);
    const QCommandLineOption printConfig(QStringLiteral("print-config"),
                                         QStringLiteral("Show the program folder the program would use and where that "
                                                        "setting came from (a configuration file, the command line or "
                                                        "built-in), then exit."));
    parser.addOption(printConfig);
    // Help and version are answered here, without a display; everything else is read once the
    // application has taken Qt's own options (-platform and the like) off the command line.
    const QStringList arguments = argumentsOf(argc, argv);
    parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(version)) {
        const QCoreApplication windowless(argc, argv);
        parser.process(windowless);  // shows them and ends
    }
    if (parser.isSet(printConfig)) {
        const QCoreApplication windowless(argc, argv);
        return printConfiguration(config::load(config::Environment::ofProcess(), parser.value(dataDir)));
    }
    if (!displayIsNamed(arguments)) {
        std::fputs(NoDisplayText, stderr);
        return 1;
    }

    qInstallMessageHandler(onStartingQtMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    // An installed copy's desktop entry and icon, so that the desktop shows the program by them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.syntavo.Syntavo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.syntavo.Syntavo")));
    parser.process(app);

    QtPlatform qtPlatform;
    Platform& platform = qtPlatform;
    const config::Configuration configuration = config::load(config::Environment::ofProcess(), parser.value(dataDir));
    for (const QString& warning : configuration.warnings)
        std::fprintf(stderr, "syntavo: %s\n", warning.toLocal8Bit().constData());
    if (!configuration.error.isEmpty()) {
        platform.messageBox(QStringLiteral("Syntavo cannot start: %1.").arg(configuration.error));
        return 1;
    }
    const ProgramFolderChoice folder = chooseProgramFolder(candidatesFor(configuration));
    if (!folder.error.isEmpty()) {
        platform.messageBox(folder.error);
        return 1;
    }

    fonts::installSubstitutions();
    ProgramState state;
    QtSoundBackend soundBackend;
    SoundPlayer sound(soundBackend);
    SystemSpeech speech;  // destroyed after the event loop: whatever it still says ends with the program
    ScreenNavigator navigator;
    AppContext context{state, platform, sound, speech, ProgramFolder(folder.root), navigator};
    navigator.attach(context);

    auto* backdrop = new SplashBack(context);
    backdrop->show();
    return QApplication::exec();
}
