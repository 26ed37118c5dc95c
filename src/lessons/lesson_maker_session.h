#pragma once
// One lesson open in the Lesson Maker, without a window: its lines and directions as they are being
// edited, every change undoable, the checker's findings for what stands now, and whether there is
// anything to save. The screen shows it and hands every change to it.
#include "lessons/finding.h"
#include "lessons/lesson_editing.h"
#include "lessons/lesson_model.h"
#include "lessons/translation_table.h"

#include <QUndoStack>
#include <functional>

struct LessonDraft {
    LessonModel model;
    DirectionsEntry directions;
    bool operator==(const LessonDraft& other) const
    {
        return model.lines() == other.model.lines() && directions == other.directions;
    }
};

class LessonMakerSession {
public:
    LessonMakerSession(QString topic, QString lesson, LessonDraft draft, TranslationTable translations);

    const QString& topic() const { return topic_; }
    const QString& lesson() const { return lesson_; }
    const LessonDraft& draft() const { return draft_; }
    const TranslationTable& translations() const { return translations_; }

    // Applies `edit` to a copy of the draft as one undoable step named `what`. Steps of the same
    // `mergeKey` in a row (typing into one box) are undone together; 0 merges nothing.
    void change(const QString& what, const std::function<void(LessonDraft&)>& edit, int mergeKey = 0);
    QUndoStack& undoStack() { return undo_; }
    bool modified() const { return !undo_.isClean(); }
    // After a save: what stands now is what the files hold.
    void markSaved() { undo_.setClean(); }
    void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    // The checker's findings for the lesson as it stands (every rule of the lesson checker), and
    // whether one is an error: a lesson with an error cannot be saved.
    const Findings& findings() const { return findings_; }
    bool hasErrors() const;

    // The lesson's files as the findings name them.
    QString sentenceFileName() const;

private:
    friend class DraftCommand;
    void setDraft(const LessonDraft& draft);
    void recheck();

    QString topic_;
    QString lesson_;
    LessonDraft draft_;
    TranslationTable translations_;
    QUndoStack undo_;
    Findings findings_;
    std::function<void()> onChanged_;
};

// Merge keys of the editing boxes: one per box, per item.
inline int sentenceTextKey(qsizetype item) { return 1000 + static_cast<int>(item); }
inline int choicesKey(qsizetype item) { return 200000 + static_cast<int>(item); }
inline constexpr int DirectionsKey = 900000;
