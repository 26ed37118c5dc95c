#pragma once
// The review chooser: a topic first, then a lesson of that topic; "Begin!" fills the program state
// with the choice, offers the topic's lesson text, and hands over to the grammar review.
#include "shell/app_context.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class ReviewOptions : public QWidget {
    Q_OBJECT
public:
    explicit ReviewOptions(AppContext& context);

private:
    void buildControls(double W, double H);
    void chooseTopic();
    void beginReview();
    void cancel();

    AppContext& context_;
    QLabel* title_ = nullptr;
    QLabel* topicLabel_ = nullptr;
    QListWidget* topicList_ = nullptr;
    QLabel* lessonLabel_ = nullptr;
    QListWidget* lessonList_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* start_ = nullptr;
};

inline const QString NoTopicsToReviewText = QStringLiteral("There are no topics to review.");

// Creates and shows the chooser, maximised; without a topic in the catalogue it says so over
// `opener` instead and gives nothing, so that the caller stays where it is.
ReviewOptions* showReviewOptions(AppContext& context, QWidget* opener = nullptr);
