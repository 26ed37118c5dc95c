// syntavo-tool: works on a classroom data folder without a window.
#include "app/tool/tool_command.h"
#include "platform/fonts.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

std::vector<const ToolCommand*>& registry()
{
    static std::vector<const ToolCommand*> commands;
    return commands;
}

void printHelp(QTextStream& out)
{
    out << "Usage: syntavo-tool COMMAND [ARGUMENTS]\n"
           "Syntavo's command-line companion: works on a classroom data folder without a window.\n\n"
           "Commands:\n";
    for (const ToolCommand* command : ToolCommand::all())
        out << "  " << command->name << ' ' << command->usage << "\n      " << command->summary << '\n';
    out << "\nOptions:\n  -h, --help     Show this help.\n  -v, --version  Show the version.\n";
}

// A command-line tool prints its own output only: Qt's notes about the session it runs in (no
// XDG_RUNTIME_DIR under cron or a root shell, fonts, the window-less platform) are not for its user.
void keepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

}  // namespace

ToolCommand::ToolCommand(const char* commandName, const char* commandUsage, const char* commandSummary, Run commandRun)
    : name(commandName), usage(commandUsage), summary(commandSummary), run(std::move(commandRun))
{
    registry().push_back(this);
}

const std::vector<const ToolCommand*>& ToolCommand::all() { return registry(); }

int main(int argc, char* argv[])
{
    qInstallMessageHandler(keepQtQuiet);
    // Documents are laid out with fonts, which needs a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    fonts::installSubstitutions();
    QCoreApplication::setApplicationName(QStringLiteral("syntavo-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SYNTAVO_VERSION_TEXT));
    QTextStream out(stdout);
    QTextStream err(stderr);
    ToolIo io{out, err};

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QStringLiteral("-h") || args.first() == QStringLiteral("--help")) {
        printHelp(out);
        return args.isEmpty() ? 2 : 0;
    }
    if (args.first() == QStringLiteral("-v") || args.first() == QStringLiteral("--version")) {
        out << "syntavo-tool " << SYNTAVO_VERSION_TEXT << '\n';
        return 0;
    }
    const QString name = args.takeFirst();
    for (const ToolCommand* command : ToolCommand::all()) {
        if (name == QLatin1String(command->name))
            return command->run(args, io);
    }
    err << "syntavo-tool: unknown command \"" << name << "\". See syntavo-tool --help.\n";
    return 2;
}
