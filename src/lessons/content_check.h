#pragma once
// The rule book of a classroom data folder, executable: checks the catalogue, every topic with
// its lessons, directions and lesson text, translate.dat and every theme's pictures, chest
// positions and sound, and names each fault by file and line.
#include "lessons/finding.h"
#include "platform/program_folder.h"

struct ContentCheck {
    Findings findings;
    int topics = 0;  // topic folders looked into
    int lessons = 0; // lessons whose lines were checked

    qsizetype count(Finding::Severity severity) const;
    bool hasErrors() const { return count(Finding::Severity::Error) > 0; }
};

ContentCheck CheckContent(const ProgramFolder& folder);

// "4 topics, 9 lessons checked: 0 errors, 2 warnings"
QString SummaryLine(const ContentCheck& check);
