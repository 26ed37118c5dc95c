#pragma once
// The program folder: every data path of the program is relative to it. It is chosen once at
// start-up: --data-dir when given; otherwise DataDir of the configuration files (one setting for a
// whole room: see config_file.h); otherwise the executable's folder when it holds the catalogue (a
// portable copy); otherwise the per-user data folder, filled on first run from the installed
// content. With a folder given either way nothing is copied into the user's home.
#include "platform/config_file.h"

#include <QString>

#include <optional>

class ProgramFolder {
public:
    ProgramFolder() = default;
    explicit ProgramFolder(QString root);

    const QString& root() const { return root_; }
    // "\sounds\gong.wav" -> <root>/sounds/gong.wav, letter case resolved against the disk.
    QString path(const QString& relative) const;

private:
    QString root_;
};

struct ProgramFolderChoice {
    QString root;
    QString error;  // not empty when no usable folder could be made
    // How the folder was chosen, in words: "the command line (--data-dir)", where DataDir was set,
    // or the built-in rule that chose it.
    QString how;
    bool fillFromInstalled = false;  // the per-user folder is still to be filled from the installed content
};

struct ProgramFolderCandidates {
    std::optional<config::Value> dataDir;  // --data-dir, or DataDir of a configuration file
    QString executableFolder;              // the folder of the running program
    QString userDataFolder;                // per-user data folder
    QString installedContent;              // the installed copy of the classroom data
};

// The choice, touching nothing on the disk. A folder named by DataDir must exist and hold the
// catalogue (a share that is not mounted shows as an empty folder); one named by --data-dir must exist.
ProgramFolderChoice planProgramFolder(const ProgramFolderCandidates& candidates);

// The choice, and the first run's filling of the per-user folder from the installed content
// (copying only what is missing, so nothing the teacher changed is ever overwritten).
ProgramFolderChoice chooseProgramFolder(const ProgramFolderCandidates& candidates);

// What syntavo --print-config shows: every effective value and where it came from, then every
// configuration file looked for and what became of it.
QString configurationReport(const config::Configuration& configuration, const ProgramFolderChoice& folder);

// Copies every file of `from` that `to` lacks, folders included. False when something failed.
bool copyMissingFiles(const QString& from, const QString& to);
