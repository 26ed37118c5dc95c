#pragma once
// The worksheet chooser: the teacher picks a topic and one of its lessons and confirms; the choice
// goes into the program state and the worksheet is generated and opened in the editor.
#include "shell/app_context.h"

#include <QWidget>

class QListWidget;
class QPushButton;

class WorkSheetOptions : public QWidget {
    Q_OBJECT
public:
    explicit WorkSheetOptions(AppContext& context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(double W, double H);
    void topicSelected();
    void createWorksheet();

    AppContext& context_;
    QListWidget* TopicList_ = nullptr;
    QListWidget* LessonList_ = nullptr;
};

inline const QString NoWorksheetTopicsText =
    QStringLiteral("No topics were found: the file directory.dat in the program folder is missing or empty.");

// Creates and shows the chooser, maximised; without a topic in the catalogue it says so over
// `opener` instead and gives nothing, so that the caller stays where it is.
WorkSheetOptions* showWorkSheetOptions(AppContext& context, QWidget* opener = nullptr);
