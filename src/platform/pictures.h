#pragma once
// Pictures named by the screens are data; a missing or unreadable one gives an empty picture and
// the screen shows its background colour instead. Decoded pictures are kept, so a screen that is
// created again (the main menu, every time the program returns to it) does not decode them again.
// Windows metafiles (.wmf, .emf) are drawn through metafile::render.
#include <QPixmap>
#include <QString>

namespace pictures {
QPixmap load(const QString& path);
}
