/*
 * Lets the user browse drives and folders, previews the picture file picked and puts it into the
 * worksheet box. Changes of folder go through setFolder, which stores folder_ and then refills the
 * folder and file lists from it. chooseFile loads the picked file into picture_, and
 * addThisPicture pastes that image without reading the file again. The window deletes itself on
 * closing, and open builds a new one the next time.
 */
#include "worksheets/add_pic.h"

#include "platform/pictures.h"
#include "platform/twips.h"
#include "shell/keyboard_play.h"
#include "worksheets/worksheet_pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTextEdit>

// Turns null by itself when the window is deleted, which is how open knows that it must build a
// new one.
QPointer<AddPic> AddPic::instance_;

namespace {

// The text of a folder item is indented and holds just the folder's name, so the full path travels
// with the item under this role.
constexpr int FolderPathRole = Qt::UserRole;
// In twips, like the positions in the constructor.
constexpr double WindowWidth = 6750;
constexpr double WindowHeight = 5625;

QFont captionFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    font.setBold(true);
    return font;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(captionFont());
    label->setStyleSheet(QStringLiteral("QLabel { color: black; background: transparent; }"));
    label->setGeometry(place);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect place)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(name);
    pushButton->setFont(captionFont());
    pushButton->setGeometry(place);
    clickOnEnter(pushButton);
    return pushButton;
}

// The folder and each folder above it, from the root down.
QStringList folderChain(const QString& folder)
{
    QStringList chain;
    QDir dir(folder);
    chain.prepend(dir.absolutePath());
    // From /home/class the loop puts /home and then / in front, giving /, /home, /home/class. cdUp
    // returns false at the root, which ends it.
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

}  // namespace

AddPic* AddPic::open(AppContext& context, QTextEdit* quizBox, const QString& startFolder)
{
    // A chooser that is already open keeps its own box and folder: quizBox and startFolder count
    // only when a new one is built.
    if (!instance_) {
        instance_ = new AddPic(context, quizBox);
        instance_->setFolder(startFolder);
        // Centred in twips before the change to pixels: on a screen 15360 wide the left edge is
        // (15360 - 6750) / 2 = 4305.
        const twips::Size screen = context.platform.screenSize();
        instance_->move(twips::toPixels((screen.width - WindowWidth) / 2),
                        twips::toPixels((screen.height - WindowHeight) / 2));
    }
    instance_->show();
    instance_->raise();
    instance_->activateWindow();
    return instance_;
}

// The window has no parent, so it can outlive the editor. That is why the worksheet box is held in
// a guarded pointer.
AddPic::AddPic(AppContext& context, QTextEdit* quizBox)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      context_(context), quizBox_(quizBox)
{
    setObjectName(QStringLiteral("AddPic"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Add A Picture"));
    setFixedSize(twips::size(WindowWidth, WindowHeight));
    background_ = pictures::load(context_.folder.path(QStringLiteral("\\graphics\\tadback.jpg")));

    // Lists in a column on the left: folders, files, drives; the preview on the right, the buttons under it.
    caption(this, QStringLiteral("Label1"), QStringLiteral("File Location:"), twips::rect(120, 60, 2655, 285));
    dir1_ = new QListWidget(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setGeometry(twips::rect(120, 345, 2655, 2565));
    dir1_->setAccessibleName(QStringLiteral("File Location:"));
    caption(this, QStringLiteral("Label2"), QStringLiteral("Pictures Available:"), twips::rect(120, 2970, 2655, 285));
    file1_ = new QListWidget(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setGeometry(twips::rect(120, 3255, 2655, 1260));
    file1_->setAccessibleName(QStringLiteral("Pictures Available:"));
    caption(this, QStringLiteral("Label3"), QStringLiteral("Change Drive:"), twips::rect(120, 4575, 2655, 285));
    drive1_ = new QComboBox(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setGeometry(twips::rect(120, 4860, 2655, 330));
    drive1_->setAccessibleName(QStringLiteral("Change Drive:"));

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(twips::rect(3480, 345, 2895, 2715));
    image1_->setFrameShape(QFrame::Box);
    // The preview is stretched to fill the label whatever the picture's proportions; picture_
    // keeps the real size.
    image1_->setScaledContents(true);
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setWordWrap(true);
    image1_->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    image1_->hide();

    command1_ = button(this, QStringLiteral("Command1"), QStringLiteral("Add This Picture"),
                       twips::rect(3810, 3480, 2235, 555));
    command1_->setEnabled(false);
    QPushButton* command2 =
        button(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), twips::rect(3810, 4200, 2235, 555));

    fillDrives();
    // activated fires for the user's choice, not for setCurrentIndex, so setFolder can select a
    // drive without being called again through chooseDrive.
    connect(drive1_, &QComboBox::activated, this, &AddPic::chooseDrive);
    connect(dir1_, &QListWidget::itemActivated, this, &AddPic::chooseFolder);
    connect(file1_, &QListWidget::currentRowChanged, this, &AddPic::chooseFile);
    connect(command1_, &QPushButton::clicked, this, &AddPic::addThisPicture);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

void AddPic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (background_.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // Cover the window, keeping the picture's proportions.
    const QSize covering = background_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A window of 450 by 375 pixels and a picture of 800 by 600 give 500 by 375: the height fits
    // and the 50 pixels too many fall off on the right.
    painter.drawPixmap(QRect(QPoint(0, 0), covering), background_);
}

void AddPic::fillDrives()
{
    // On Linux the "drives" are the file-system root and every mounted volume.
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives())
        roots.append(QDir(drive.absoluteFilePath()).absolutePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind-mount single files (/etc/hosts); only folders can be browsed.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir() &&
            !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    drive1_->clear();
    drive1_->addItems(roots);
}

void AddPic::setFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // A path that is missing or names a file falls back to the root, so there is a folder to list.
    folder_ = info.isDir() ? info.absoluteFilePath() : QDir::rootPath();
    const QString root = QStorageInfo(folder_).rootPath();
    int drive = drive1_->findText(root);
    // A volume mounted after the drive list was filled is not in it yet, so it is added here.
    if (drive < 0) {
        drive1_->addItem(root);
        drive = drive1_->count() - 1;
    }
    drive1_->setCurrentIndex(drive);
    // Both lists are read from folder_, which must be set by now.
    fillFolders();
    fillFiles();
    image1_->hide();
}

void AddPic::fillFolders()
{
    dir1_->clear();
    const QStringList chain = folderChain(folder_);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (qsizetype depth = 0; depth < chain.size(); ++depth) {
        const QString& path = chain[depth];
        // The root has no file name, so its path is shown instead.
        const QString name = depth == 0 ? QDir::toNativeSeparators(path) : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, dir1_);
        item->setData(FolderPathRole, path);
        if (path == folder_)
            dir1_->setCurrentItem(item);
    }
    // One step deeper than the open folder: for /home/class the chain has 3 entries, indented by
    // 0, 2 and 4 spaces, and the subfolders get 6.
    const QString indent(chain.size() * 2, QLatin1Char(' '));
    const QFileInfoList children =
        QDir(folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& child : children) {
        auto* item = new QListWidgetItem(closed, indent + child.fileName(), dir1_);
        item->setData(FolderPathRole, child.absoluteFilePath());
    }
}

void AddPic::fillFiles()
{
    // Refilling can change the current row, which would call chooseFile for a picture nobody
    // picked.
    file1_->blockSignals(true);
    file1_->clear();
    file1_->addItems(
        QDir(folder_).entryList(worksheets::pictureFilePatterns(), QDir::Files, QDir::Name | QDir::IgnoreCase));
    file1_->blockSignals(false);
}

void AddPic::chooseDrive(int index)
{
    if (index >= 0)
        setFolder(drive1_->itemText(index));
}

void AddPic::chooseFolder(QListWidgetItem* item)
{
    if (item)
        setFolder(item->data(FolderPathRole).toString());
}

void AddPic::chooseFile(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0)
        return;
    const QPixmap picture = pictures::load(QDir(folder_).filePath(file1_->item(row)->text()));
    // Enabled for an unreadable file too: picture_ is then null and addThisPicture answers with a
    // beep.
    command1_->setEnabled(true);
    image1_->show();
    if (picture.isNull()) {
        image1_->setPixmap({});
        image1_->setText(QStringLiteral("This picture cannot be shown."));
        picture_ = {};
        return;
    }
    image1_->setPixmap(picture);
    picture_ = picture.toImage();
}

void AddPic::addThisPicture()
{
    // Nothing usable is chosen; the chooser stays open for another try.
    if (picture_.isNull()) {
        context_.platform.beep();
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture_);
    // Null once the worksheet box has been deleted; the picture is then left on the clipboard
    // only.
    if (quizBox_) {
        QTextCursor cursor = quizBox_->textCursor();
        // Pasted from the clipboard as the user would; straight from the chooser if it refused.
        const QImage pasted = clipboard->image();
        worksheets::insertPicture(cursor, pasted.isNull() ? picture_ : pasted);
        // textCursor returned a copy, so the box's own caret moves only when the cursor is handed
        // back.
        quizBox_->setTextCursor(cursor);
    }
    close();
}
