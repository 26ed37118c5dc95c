#pragma once
// The About box: a small centred window with the program's name, version, credits and a picture.
#include "shell/app_context.h"

#include <QDialog>

inline const QString VersionText = QStringLiteral("Version 1.51");

class AboutForm : public QDialog {
    Q_OBJECT
public:
    AboutForm(AppContext& context, QWidget* parent);
};
