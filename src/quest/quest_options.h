#pragma once
// The quest chooser: pages of five quests, then the lessons of the chosen quest; "Begin!" fills the
// program state with the choice and hands over to the quest preview.
#include "quest/catalogue.h"
#include "shell/app_context.h"
#include "shell/page_cursor.h"

#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

class QuestOptions : public QWidget {
    Q_OBJECT
public:
    explicit QuestOptions(AppContext& context);

private:
    void buildControls(double W, double H);
    void ShowQuestPage();
    void chooseQuest(int button);
    void beginQuest();
    void cancel();

    void fillLessonList();

    AppContext& context_;
    QuestCatalogue catalogue_;
    QStringList lessons_;        // the chosen topic's lessons, in the list after the practice entry
    bool practiceShown_ = false; // the list starts with "Practise My Mistakes (N)"
    PageCursor pages_;
    std::array<QPushButton*, PageCursor::PageSize> questButtons_{};
    std::array<QLabel*, PageCursor::PageSize> colorBacks_{};
    QLabel* heading_ = nullptr;
    QLabel* lessonLabel_ = nullptr;
    QListWidget* lessonList_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* start_ = nullptr;
};

inline const QString NoQuestsText =
    QStringLiteral("No quests were found: the file directory.dat in the program folder is missing or empty.");

// Creates and shows the chooser, maximised; without a topic in the catalogue it says so over
// `opener` instead and gives nothing, so that the caller stays where it is.
QuestOptions* showQuestOptions(AppContext& context, QWidget* opener = nullptr);
