/*
 * Builds the About box in its constructor: a picture beside a column of texts, with the OK button
 * below. The dialog destroys itself when it closes, so it has to be created with new and not used
 * afterwards. Its child widgets go with it.
 */
#include "shell/about_form.h"

#include "platform/pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Word wrap lets the longer texts break within the column beside the picture instead of being cut
// off at the dialog's fixed width.
QLabel* textLabel(const QString& name, const QString& text, QWidget* parent, qreal pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}
}  // namespace

AboutForm::AboutForm(AppContext& context, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Syntavo"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    const QPixmap pixmap = pictures::load(context.folder.path(QStringLiteral("\\graphics\\about.png")));
    // The picture is fitted into 128 by 128 without distortion, so one of 256 by 128 becomes 128
    // by 64. A picture that did not load leaves the label empty.
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaled(128, 128, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The fixed size holds the picture's place even when there is none, so the texts do not shift.
    picture->setFixedSize(128, 128);

    auto* text = new QVBoxLayout;
    text->addWidget(textLabel(QStringLiteral("ProgramLabel"), ProgramName, this, 24, true));
    text->addWidget(textLabel(QStringLiteral("VersionLabel"), VersionText, this, 12, false));
    text->addWidget(textLabel(QStringLiteral("CreditsLabel"),
                              QStringLiteral("Grammar quests, reviews and worksheets for the classroom.\n"
                                             "Written, drawn and composed by the Syntavo team."),
                              this, 11, false));
    // Takes up the spare height, which keeps the texts together at the top.
    text->addStretch();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    // Constructed on the dialog, this becomes its layout; the inner layouts are made without a
    // parent and get theirs when they are added.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(ok, 0, Qt::AlignRight);
    setFixedSize(440, 220);
}
