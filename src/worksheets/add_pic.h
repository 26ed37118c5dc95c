#pragma once
// The picture chooser: a drive list, a folder list and a list of the folder's picture files, a
// preview of the chosen picture and "Add This Picture", which puts it on the clipboard and pastes
// it into the worksheet box at its caret. One chooser at a time; it does not block the editor.
#include "shell/app_context.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

class AddPic : public QWidget {
    Q_OBJECT
public:
    // Shows the chooser for the worksheet box, starting in the given folder; when one is already
    // open it is brought to the front instead.
    static AddPic* open(AppContext& context, QTextEdit* quizBox, const QString& startFolder);

    QString folder() const { return folder_; }
    void setFolder(const QString& folder);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AddPic(AppContext& context, QTextEdit* quizBox);

    void fillDrives();
    void fillFolders();
    void fillFiles();
    void chooseDrive(int index);
    void chooseFolder(QListWidgetItem* item);
    void chooseFile(int row);
    void addThisPicture();

    static QPointer<AddPic> instance_;

    AppContext& context_;
    QPointer<QTextEdit> quizBox_;
    QString folder_;
    QImage picture_;
    QPixmap background_;
    QListWidget* dir1_ = nullptr;
    QListWidget* file1_ = nullptr;
    QComboBox* drive1_ = nullptr;
    QLabel* image1_ = nullptr;
    QPushButton* command1_ = nullptr;
};
