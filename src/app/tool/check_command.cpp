// syntavo-tool check: validates a classroom data folder and names each fault by file and line.
#include "app/tool/tool_command.h"
#include "lessons/content_check.h"
#include "platform/share_check.h"
#include "teacher/key_check.h"

#include <QDir>
#include <QFileInfo>

namespace {

int runCheck(const QStringList& args, ToolIo& io)
{
    if (args.size() > 1) {
        io.err << "Usage: syntavo-tool check [DATA_DIR]\n";
        return 2;
    }
    const QString dataDir = args.value(0, QStringLiteral("."));
    if (!QFileInfo(dataDir).isDir()) {
        io.err << "syntavo-tool check: the folder \"" << dataDir << "\" does not exist.\n";
        return 2;
    }
    const ProgramFolder folder(QDir(dataDir).absolutePath());
    ContentCheck check = CheckContent(folder);
    check.findings.append(CheckKeys(folder));
    if (const std::optional<QString> problem = sharecheck::consistencyProblem(folder.root()))
        check.findings.append({Finding::Severity::Warning, QStringLiteral("."), 0, *problem});
    for (const Finding& finding : check.findings)
        io.out << FormatFinding(finding) << '\n';
    io.out << SummaryLine(check) << '\n';
    return check.hasErrors() ? 1 : 0;
}

const ToolCommand command("check", "[DATA_DIR]",
                          "Check a classroom data folder (default: the current folder): its content, and the student "
                          "record keys and teacher password hash that no password can match, and whether the folder is on a mount "
                          "known to lose records; name every fault as "
                          "file:line: error|warning: ...; exit status 1 when there is an error.",
                          runCheck);

} // namespace
