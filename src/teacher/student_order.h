#pragma once
// The order in which students are listed everywhere (the roster, the reports, the chooser of the
// individual report, the progress chart, the export, syntavo-tool report): by last name, then
// first name, letter case and accents folded as a person sorts ("Ångström" beside "Angstrom",
// "de Vries" beside "Devries"). Students of the same names keep the order of their record files,
// so the order never changes by itself. Record files are named by password hashes, so their own
// order looks random and changes with every new password.
#include <QList>
#include <QString>
#include <QStringList>

class StudentsFolder;

// Whether the record `a` (its lines: line 2 the first name, line 3 the last name) is listed before `b`.
bool listedBefore(const QStringList& a, const QStringList& b);

// A record file of a class with its lines as read (empty when it could not be read).
struct ListedRecord {
    QString file;
    QStringList lines;
};

// Sorts the records into the listing order (stable).
void sortForListing(QList<ListedRecord>& records);

// Every record file of the class with its lines, in the listing order.
QList<ListedRecord> listStudents(const StudentsFolder& students, const QString& className);
