// The desktop program: chooses the program folder, then starts with the start-up backdrop.
#include "platform/fonts.h"
#include "platform/qt_platform.h"
#include "platform/qt_sound_backend.h"
#include "shell/app_context.h"
#include "shell/splash_back.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Syntavo"));
    QApplication::setApplicationVersion(QStringLiteral(SYNTAVO_VERSION_TEXT));
    // An installed copy's desktop entry and icon, so that the desktop shows the program by them.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.syntavo.Syntavo"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.syntavo.Syntavo")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Syntavo: grammar quests, reviews and worksheets for the classroom."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Use <folder> as the program folder (catalogue, lessons, pictures, "
                                                    "sounds, settings and student records)."),
                                     QStringLiteral("folder"));
    parser.addOption(dataDir);
    parser.process(app);

    QtPlatform qtPlatform;
    Platform& platform = qtPlatform;
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const ProgramFolderChoice folder = chooseProgramFolder({
        parser.value(dataDir),
        exeFolder,
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QDir::cleanPath(exeFolder + QStringLiteral("/../share/syntavo/content")),
    });
    if (!folder.error.isEmpty()) {
        platform.messageBox(folder.error);
        return 1;
    }

    fonts::installSubstitutions();
    ProgramState state;
    QtSoundBackend soundBackend;
    SoundPlayer sound(soundBackend);
    AppContext context{state, platform, sound, ProgramFolder(folder.root)};

    auto* backdrop = new SplashBack(context);
    backdrop->show();
    return QApplication::exec();
}
