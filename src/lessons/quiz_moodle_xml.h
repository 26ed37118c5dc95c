#pragma once
// Moodle XML, the XML question format of learning platforms: <quiz> holding one <question> per
// question. Every question is a multichoice question (the platform's standard types have none that
// marks words in a text: marking words is a contributed plugin a school may not have), with
//   <name><text>                 the question's name
//   <questiontext format="html"> its text as HTML in a CDATA section, one <p> per line, the
//                                highlighted word of a choose-for-word question in <strong>
//   <single>                     true for one right answer, false for several
//   <shuffleanswers>             false: the answers stay in the lesson's (or the sentence's) order
//   <answer fraction="...">      each answer, its text as HTML in CDATA, its share of the grade
// and a first "category" question naming where the platform files them.
#include "lessons/quiz_questions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The questions as a Moodle XML file (UTF-8); `comments` become XML comments at its top.
QByteArray moodleXmlOfQuestions(const QList<QuizQuestion>& questions, const QString& category,
                                const QStringList& comments);

// The HTML of a question's text: every line a paragraph, its characters escaped.
QString questionTextHtml(const QuizQuestion& question);
