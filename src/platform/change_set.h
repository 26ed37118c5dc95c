#pragma once
// Files that must change together, such as a lesson's two files and its topic's directions file: a
// change that stops half-way would leave a topic whose directions belong to the wrong lessons. So
// every new content is first written beside its target (a full disk fails here, before anything
// has changed); then the steps are carried out in the order they were added, each a rename; and a
// step that fails undoes the steps before it, so that the files are left as they were. What cannot
// be undone is named in the error, never left unsaid.
//
// The caller holds the lock of the files (nobody else changes them meanwhile).
#include <QByteArray>
#include <QList>
#include <QString>

namespace filechanges {

struct Outcome {
    bool ok = false;
    QString error;  // for the user: what failed, and what could not be put back
};

class ChangeSet {
public:
    // A folder to be made before any file is written; one that exists already is left alone.
    void makeFolder(const QString& path);
    // The file at `path` replaced by, or made with, `bytes` (atomically, see atomic_file.h).
    void write(const QString& path, const QByteArray& bytes);
    // A file renamed to `to`, where nothing may stand.
    void move(const QString& from, const QString& to);
    // A file removed (its content is kept in memory until the end, to be put back on failure).
    void remove(const QString& path);

    Outcome apply();

private:
    enum class Kind { Write, Move, Remove };
    struct Step {
        Kind kind;
        QString path;   // the target of a write, the file moved or removed
        QString to;     // Move
        QByteArray bytes;  // Write: the new content; Remove: the content removed
        bool existed = false;  // Write: the target was there before (its old content in `before`)
        QByteArray before;
        QString temporary;  // Write: prepared beside the target
    };
    bool makeFolders(QString& error);
    bool prepare(QString& error);
    bool carryOut(Step& step, QString& error);
    QStringList undo(qsizetype applied);
    void discardPrepared(qsizetype from);
    void removeMadeFolders(QStringList& notRemoved);

    QStringList folders_;
    QStringList madeFolders_;
    QList<Step> steps_;
};

}  // namespace filechanges
