#pragma once
// The configuration files syntavo.conf, found the XDG way: the system-wide ones in
// $XDG_CONFIG_DIRS/Syntavo (normally /etc/xdg/Syntavo: one setting for every account of a room),
// then the user's own in $XDG_CONFIG_HOME/Syntavo (normally ~/.config/Syntavo); --data-dir on the
// command line wins over both.
//
// A file holds lines of Key=Value (blanks around the = and a pair of double quotes round the value
// are dropped); empty lines and lines that start with # or ; are comments; section headers such as
// [General] may stand above the keys and change nothing. Keys are matched without regard to letter
// case. The one key is DataDir, the program folder (a full path); an empty value counts as not set.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace config {

inline const QString FolderName = QStringLiteral("Syntavo");
inline const QString FileName = QStringLiteral("syntavo.conf");
inline const QString DataDirKey = QStringLiteral("DataDir");

// The environment variables that say where the files are.
struct Environment {
    QString configDirs;  // XDG_CONFIG_DIRS: absolute folders separated by ':', the most important first
    QString configHome;  // XDG_CONFIG_HOME
    QString home;        // the user's home folder
    static Environment ofProcess();
};

// Every file looked for, in the order they are read: the system-wide ones (from XDG_CONFIG_DIRS,
// or /etc/xdg when it names none; the most important last), then the user's. A value in a later
// file replaces the one in an earlier file.
QStringList filesToRead(const Environment& environment);

// Where a value came from.
struct Origin {
    enum class Kind { BuiltIn, File, CommandLine };
    Kind kind = Kind::BuiltIn;
    QString file;  // Kind::File
    int line = 0;  // Kind::File, counted from 1
    // "/etc/xdg/Syntavo/syntavo.conf, line 3", "the command line (--data-dir)" or "built-in".
    QString text() const;
};

struct Value {
    QString text;
    Origin origin;
};

enum class FileState { Absent, Read, Unreadable };

// One file as read.
struct FileSettings {
    QString path;
    FileState state = FileState::Absent;
    std::optional<Value> dataDir;  // not set in this file
    // Why the file may hide a setting, in one line naming the file: it cannot be read, or (the
    // first) line is not a setting. Empty when neither.
    QString failure;
    QStringList problems;  // what else is wrong, one line each, naming the file and the line
};

FileSettings readFile(const QString& path);

struct Configuration {
    std::optional<Value> dataDir;  // set nowhere: the program folder is chosen by the built-in rule
    QList<FileSettings> files;     // every file looked for, in the order read
    QStringList warnings;          // one line each; the program goes on without what they name
    // One line, empty when all is well: the program folder cannot be known (a file that cannot be
    // read or holds a line that is not a setting, a DataDir that is not a full path), so the program
    // must not start, neither on another folder where the class's records would not be.
    QString error;
};

// Reads the files, then lays --data-dir (empty when not given) over them.
Configuration load(const Environment& environment, const QString& dataDirOption);

}  // namespace config
