#pragma once
// The "Get ready!" screen between the chooser and the map: it loads the map out of sight while it
// says "Please Wait...", then offers "Begin!".
#include "quest/quest_form.h"
#include "shell/app_context.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;


class QuestPreview : public QWidget {
    Q_OBJECT
public:
    explicit QuestPreview(AppContext& context);

    // The map, once the timer has loaded it.
    QuestForm* map() const { return map_.data(); }

private:
    void loadMap();
    void begin();

    AppContext& context_;
    QPointer<QuestForm> map_;
    QLabel* pleaseWait_ = nullptr;
    QPushButton* begin_ = nullptr;
};

QuestPreview* showQuestPreview(AppContext& context);
