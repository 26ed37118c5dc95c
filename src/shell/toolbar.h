#pragma once
// The picture toolbars along the top of the main screens. Buttons are told apart by their text.
#include <QString>
#include <QStringList>

class QAction;
class QToolBar;
class QWidget;
class ProgramFolder;

inline const QString TeacherToolboxText = QStringLiteral("Teacher Toolbox");
inline const QString GlossaryText = QStringLiteral("Grammar Glossary");
inline const QString AboutText = QStringLiteral("About");
inline const QString QuitText = QStringLiteral("Quit");

QToolBar* makeToolbar(QWidget* parent, double heightTwips);
// A button with its text under the picture \graphics\<pictureName>.
QAction* addToolbarButton(QToolBar* toolbar, const ProgramFolder& folder, const QString& text, const QString& tooltip,
                          const QString& pictureName);
// A button whose caption changes keeps one width, wide enough for every caption it takes, so that
// no button beside it ever moves under the pointer.
void keepWidthForCaptions(QToolBar* toolbar, QAction* button, const QStringList& captions);
