#pragma once
// Readers of the exported question files written for the tests, apart from the program's own: the
// GIFT grammar read strictly (a special character left unescaped is a failure), the Moodle XML
// read with Qt's XML parser against the elements the format documents. Both give the questions in
// one form, so that the same expectations hold for both files.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct ReadAnswer {
    QString text;
    double weight = 0;  // percent of the grade
};

struct ReadQuestion {
    QString name;
    QStringList lines;  // the question's text, line by line, as plain text
    bool multipleAnswers = false;
    QList<ReadAnswer> answers;
    QString html;  // Moodle XML: the question text as written
};

struct ReadQuiz {
    QString category;
    QList<ReadQuestion> questions;
    QStringList faults;  // every way the file breaks its format; empty for a good file
};

ReadQuiz readGiftForTest(const QByteArray& bytes);
ReadQuiz readMoodleXmlForTest(const QByteArray& bytes);

// The right answers' texts.
QStringList rightAnswers(const ReadQuestion& question);
