#pragma once
// The directions shown for a word-finding sentence, made from the screen's directions template.
#include <QString>

// The template with its last "%" replaced by the name in lower case ("Find all of the %s." and
// "Verb" give "Find all of the verbs."); any earlier "%" stays, and a template without one is
// returned unchanged.
QString MakeDirections(const QString& directionsTemplate, const QString& name);
