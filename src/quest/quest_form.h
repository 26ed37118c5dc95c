#pragma once
// The quest map: the theme's map with one chest per sentence (up to 20), the counters and the
// treasure; a click on a chest zooms to its unlock exercise, an opened chest leaves the map, and the
// last one ends the quest with the results.
#include "quest/quest_sentences.h"
#include "shell/app_context.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <optional>

struct ItemOutcome;

class QLabel;
class QTimer;

class QuestForm : public QMainWindow {
    Q_OBJECT
public:
    explicit QuestForm(AppContext& context);
    ~QuestForm() override;

    // The load found a quest map already loaded since the main menu was last shown, and closed this one.
    bool closedAtLoad() const { return closedAtLoad_; }
    // Why the quest cannot be played (lesson missing or without sentences); empty when it can.
    const QString& loadError() const { return loadError_; }
    int chestTotal() const { return chestTotal_; }

    void clickChest(int chest);
    // One tick of the zoom timer (Timer2): the opening zoom shows a rectangle per tick and the
    // exercise on the eighth; the closing zoom hides them largest first and restarts the theme.
    void zoomTick();
    // While an exercise or the results stand over the map, its chests and menus take no input.
    bool inputLocked() const { return inputLocked_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoard(double W, double H);
    void buildMenus();
    void placeChests();
    void startThemeSound();
    void loadSentences();
    void unlockClosed(bool chestOpened, const std::optional<ItemOutcome>& outcome);
    void recordAttempt(const ItemOutcome& outcome);
    void removeOpenedChest();
    void endQuest();
    void setInputLocked(bool locked);

    AppContext& context_;
    QuestSentences quest_;
    QString directionsTemplate_;
    bool attemptFailureShown_ = false;
    QString loadError_;
    bool closedAtLoad_ = false;
    bool inputLocked_ = false;
    bool finished_ = false;
    int currentChest_ = 0;
    int chestTotal_ = 0;
    int zoomStep_ = 0;
    double mapLeft_ = 0;

    QLabel* mapImage_ = nullptr;
    std::array<QLabel*, 20> chests_{};
    std::array<QWidget*, 7> zoom_{};
    QLabel* unlocked_ = nullptr;
    QLabel* remaining_ = nullptr;
    QLabel* treasure_ = nullptr;
    QTimer* removalTimer_ = nullptr;
    QTimer* zoomTimer_ = nullptr;
    QTimer* themeTimer_ = nullptr;
    QPointer<QWidget> unlock_;
};
