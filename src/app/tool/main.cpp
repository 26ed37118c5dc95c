// syntavo-tool: works on a classroom data folder without a window.
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("syntavo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SYNTAVO_VERSION_TEXT));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Syntavo's command-line companion: works on a classroom data folder."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.isEmpty()) {
        parser.showHelp(0);
    }
    QTextStream(stderr) << "syntavo-tool: unknown command \"" << args.first() << "\". See syntavo-tool --help.\n";
    return 2;
}
