#pragma once
// The commands of syntavo-tool. Each command lives in its own file and registers itself with a
// static ToolCommand object; main() looks the name up and runs it.
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

struct ToolIo {
    QTextStream& out;
    QTextStream& err;
};

struct ToolCommand {
    using Run = std::function<int(const QStringList& args, ToolIo& io)>;
    // Registers the command; `usage` is its argument list, `summary` one line for --help.
    ToolCommand(const char* name, const char* usage, const char* summary, Run run);

    const char* name;
    const char* usage;
    const char* summary;
    Run run;

    static const std::vector<const ToolCommand*>& all();
};
