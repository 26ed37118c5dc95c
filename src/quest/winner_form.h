#pragma once
// The results screen over the finished quest map: the quest and lesson, the treasure and the lost
// chests, a harp; the signed-in student's result is recorded; "Continue" returns to a new main menu.
#include "shell/app_context.h"

#include <QPointer>
#include <QWidget>

class QuestForm;

class WinnerForm : public QWidget {
    Q_OBJECT
public:
    WinnerForm(AppContext& context, QuestForm* map);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void recordResult();
    void playHarp();
    void proceed();

    AppContext& context_;
    QPointer<QuestForm> map_;
    bool harpPending_ = true;
};
