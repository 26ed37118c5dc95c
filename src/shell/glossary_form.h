#pragma once
// The glossary: every topic on pages of five buttons; a click opens the topic's lesson text. It
// closes itself when another window of the program becomes active.
#include "shell/app_context.h"
#include "shell/page_cursor.h"

#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

class GlossaryForm : public QWidget {
    Q_OBJECT
public:
    explicit GlossaryForm(AppContext& context);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPage();
    void chooseTopic(int button);

    AppContext& context_;
    QStringList topics_;
    PageCursor pages_;
    std::array<QPushButton*, PageCursor::PageSize> topicButtons_{};
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    bool wasActive_ = false;
};

// Opens the glossary over the current screen, which stays open.
GlossaryForm* showGlossary(AppContext& context);
