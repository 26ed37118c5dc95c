#pragma once
// The Lesson Maker of the Teacher Toolbox: a topic and one of its lessons, its sentences in a list,
// the selected sentence edited as the teacher sees it (typed, its words and marks clicked), a live
// preview drawn by the exercise itself, the checker's messages for the lesson, undo and redo, and
// saving. What the lesson holds and every rule live in LessonMakerSession and lesson_editing.
#include "lessons/lesson_maker_session.h"
#include "shell/app_context.h"

#include <QWidget>
#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

class LessonMakerForm : public QWidget {
    Q_OBJECT
public:
    explicit LessonMakerForm(AppContext& context);
    ~LessonMakerForm() override;

    // Tests only: the lesson open now (nothing before a lesson is chosen).
    LessonMakerSession* session() { return session_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildLessonRow();
    QWidget* buildSentenceList();
    QWidget* buildItemEditor();
    QWidget* buildPreview();
    QWidget* buildBottomRow();

    void fillTopics(const QString& select = {});
    void fillLessons(const QString& select = {});
    void chooseTopic();
    void chooseLesson();
    // False when the teacher cancelled leaving the lesson open now.
    bool mayLeaveLesson();
    void openLesson(const QString& lesson);

    void newTopic();
    void newLesson();
    void renameLesson();
    void copyLesson();
    void deleteLesson();
    void restoreLesson();
    void importLesson();
    void exportLesson();
    bool save();
    void done();

    void addSentence();
    void deleteSentence();
    void moveSentence(int by);

    // What the session holds now, shown: the list, the selected item's boxes, the checker, the preview.
    void showDraft();
    void showItem();
    void showTokens(const LessonItem& item);
    void showFindings();
    void schedulePreview();
    void drawPreview();
    void playAsChest();

    // The selected item changed by `edit`, as one undoable step.
    void changeItem(const QString& what, const std::function<LessonItem(const LessonItem&)>& edit, int mergeKey = 0);
    void clickToken(int token);
    qsizetype selectedRow() const;
    QStringList codeNames() const;

    AppContext& context_;
    std::unique_ptr<LessonMakerSession> session_;
    bool showing_ = false;  // while the boxes are filled from the session, their signals change nothing

    QComboBox* topics_ = nullptr;
    QComboBox* lessons_ = nullptr;
    QListWidget* sentences_ = nullptr;
    QComboBox* kind_ = nullptr;
    QLineEdit* sentence_ = nullptr;
    QListWidget* tokens_ = nullptr;  // the sentence's words and marks, clicked to give them a part
    QLabel* tokenHint_ = nullptr;
    QStackedWidget* kindPages_ = nullptr;
    QComboBox* codeToGive_ = nullptr;
    QComboBox* codeToFind_ = nullptr;
    QComboBox* markToFind_ = nullptr;
    std::array<QLineEdit*, 4> choices_{};
    QComboBox* rightChoice_ = nullptr;
    QLabel* highlighted_ = nullptr;
    QLineEdit* questDirections_ = nullptr;
    QLineEdit* reviewDirections_ = nullptr;
    QLineEdit* worksheetDirections_ = nullptr;
    QListWidget* findings_ = nullptr;
    QRadioButton* asChest_ = nullptr;
    QLabel* preview_ = nullptr;
    QTimer* previewTimer_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* redo_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* status_ = nullptr;  // what the last save did, read out when it changes
    QList<QWidget*> lessonControls_;  // enabled only while a lesson is open

    // The exercise played from the Lesson Maker keeps its own program state.
    ProgramState playState_;
    AppContext playContext_;
};

inline const QString LessonMakerTitle = QStringLiteral("Lesson Maker");

// Creates and shows the Lesson Maker, maximised.
LessonMakerForm* showLessonMakerForm(AppContext& context);
