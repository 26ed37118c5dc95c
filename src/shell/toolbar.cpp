#include "shell/toolbar.h"

#include "platform/pictures.h"
#include "platform/program_folder.h"
#include "platform/twips.h"
#include "shell/keyboard_play.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

QToolBar* makeToolbar(QWidget* parent, double heightTwips)
{
    auto* toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const int height = twips::toPixels(heightTwips);
    toolbar->setIconSize(QSize(height / 2, height / 2));
    toolbar->setFixedHeight(height);
    toolbar->setAutoFillBackground(true);
    toolbar->setPalette(QApplication::palette());  // a plain toolbar, not the screen's colour
    return toolbar;
}

QAction* addToolbarButton(QToolBar* toolbar, const ProgramFolder& folder, const QString& text, const QString& tooltip,
                          const QString& pictureName)
{
    QAction* action = toolbar->addAction(QIcon(pictures::load(folder.path(QStringLiteral("graphics/") + pictureName))), text);
    action->setToolTip(tooltip);
    // A toolbar's buttons take no focus of their own; these are reached with Tab like any button.
    if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
        button->setObjectName(QStringLiteral("ToolbarButton_") + text);
        button->setFocusPolicy(Qt::TabFocus);
        // No fixed accessible name: a screen reader reads the caption, also after it changes (Answers / Worksheet).
        button->setAccessibleDescription(tooltip);
        clickOnEnter(button);
    }
    return action;
}

void keepWidthForCaptions(QToolBar* toolbar, QAction* button, const QStringList& captions)
{
    auto* widget = qobject_cast<QToolButton*>(toolbar->widgetForAction(button));
    if (!widget)
        return;
    const QString shown = button->text();
    int width = 0;
    for (const QString& caption : captions) {
        button->setText(caption);
        width = std::max(width, widget->sizeHint().width());
    }
    button->setText(shown);
    widget->setFixedWidth(width);
}
