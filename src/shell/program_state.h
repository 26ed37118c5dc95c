#pragma once
// The program-wide variables through which the screens hand data to each other. One instance
// lives for the whole run and is never saved; every text starts empty, every number 0, every
// flag false. Each variable's writers and readers are listed beside it.
#include "shell/exercise_kind.h"

#include <QString>
#include <cstdint>

// What the class chooser does with the class chosen: the teacher's student management opens it in
// modes 1 to 4, 7, 8 and 9 (5 follows from 4), the main menu in mode 6.
enum ClassChooserModes : std::int16_t {
    EditClassMode = 1,
    DeleteClassMode = 2,
    ClassReportMode = 3,
    IndividualReportMode = 4,
    ChooseStudentMode = 5,
    SignInMode = 6,
    ProgressChartMode = 7,
    ExportResultsMode = 8,
    MissedSentencesMode = 9,
};

struct ProgramState {
    // The chosen quest or review: quest chooser, review chooser, worksheet chooser; the main menu
    // empties the quest choice each time it is created.
    QString TopicName;
    QString LessonName;
    std::int16_t TopicNumber = 0;
    QString QuestName;
    QString ThemeName;
    QString TopicKey;   // identifies the topic in the student record
    QString LessonKey;  // identifies the lesson in the student record
    QString DirectionsFile;
    QString DirectionsText;
    // The quest chooser's "Practise My Mistakes": the quest is the signed-in student's sentences to
    // practise in the topic, and records no lesson result.
    bool PracticeQuest = false;

    // The current sentence, written by the sentence parser and the exercises.
    std::int16_t SentenceNumber = 0;
    QString SentenceText;
    QString AnswerLine;
    QString AnswerCode;
    QString TargetCode;
    ::ExerciseKind ExerciseKind = ::ExerciseKind::None;
    bool PunctuationMode = false;
    int CorrectChoice = 0;
    std::int16_t SelectedWord = 0;

    // The running quest.
    std::int16_t ChestCountdown = 0;
    bool ChestWon = false;
    bool UnlockFinished = false;
    std::int32_t TreasureTotal = 0;
    bool QuestRunning = false;

    bool SoundEnabled = false;  // read from the settings at every creation of the main menu

    // The signed-in student; all empty when nobody is signed in. The first and last names are the
    // record's at sign-in, by which a record renamed since (a new password) is found again.
    QString StudentFile;
    QString StudentName;
    QString StudentFirstName;
    QString StudentLastName;

    std::int16_t ClassChooserMode = 0;  // one of ClassChooserModes
    QString CurrentClass;
    bool AnswerKeyAvailable = false;

    // The teacher was told that the program folder's share can lose records (once a run).
    bool ShareWarningShown = false;
};
