#pragma once
// A rich-text box of the worksheet editor. Text goes to and comes from the clipboard as plain text
// only: formatting is neither copied nor pasted.
#include <QTextEdit>

class WorksheetBox : public QTextEdit {
    Q_OBJECT
public:
    WorksheetBox(QWidget* parent, const QString& objectName);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};
