#pragma once
// The command line of the commands on one lesson (export-lesson, import-lesson): the data folder,
// the topic and the lesson, in that order, and the command's options anywhere among them.
#include "platform/program_folder.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

struct LessonOptions {
    // Each option that takes the next word, with what that word is ("a value", "a file"), for the
    // problem when it is missing.
    QList<std::pair<QString, QString>> withValue;
    QStringList flags; // the options that stand alone
};

struct LessonArguments {
    QString dataDir;
    QString topic;
    QString lesson;
    QHash<QString, QString> values; // each option given with its value, by name
    QSet<QString> flags;            // each option given that stands alone
    // What is wrong with the command line, said before its usage; empty when nothing is.
    QString problem;

    // The problem when the data folder is not there; empty when it is.
    QString missingFolderProblem() const;
    ProgramFolder folder() const;
};

LessonArguments readLessonArguments(const QStringList& args, const LessonOptions& options);
