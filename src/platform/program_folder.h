#pragma once
// The program folder: every data path of the program is relative to it. It is chosen once at
// start-up: `--data-dir DIR` when given; otherwise the executable's folder when it holds the
// catalogue (a portable copy, as on a classroom share); otherwise the per-user data folder,
// filled on first run from the installed content.
#include <QString>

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
};

struct ProgramFolderCandidates {
    QString dataDirOption;       // --data-dir, empty when not given
    QString executableFolder;    // the folder of the running program
    QString userDataFolder;      // per-user data folder
    QString installedContent;    // the installed copy of the classroom data
};

// Chooses the program folder; fills the per-user folder from the installed content the first time
// (copying only what is missing, so nothing the teacher changed is ever overwritten).
ProgramFolderChoice chooseProgramFolder(const ProgramFolderCandidates& candidates);

// Copies every file of `from` that `to` lacks, folders included. False when something failed.
bool copyMissingFiles(const QString& from, const QString& to);
