#pragma once
// What "Read to Me" speaks for an exercise: the directions line, then the sentence as the screen
// shows it (a blank slot, where a punctuation mark may be missing, read as a pause), then the
// choices numbered as the screen reader numbers them, left to right: "Answer 1: ...". One text, so
// that a speech engine without a queue reads it in one go and a new request replaces it whole.
#include <QString>
#include <QStringList>

QString readAloudText(const QString& directions, const QStringList& captions, const QStringList& choicesOnScreen);
