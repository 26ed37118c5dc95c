#pragma once
// File and folder names are matched without regard to letter case, as the classroom data was made
// on a system that ignores case. A path written as "\sounds\gong.wav" or "sounds/gong.wav" is
// taken relative to a base folder.
#include <QString>

namespace paths {

// The path of `relative` under `base`: each component is taken as written when it exists,
// otherwise the first entry of the folder whose name differs only in letter case, otherwise as
// written (so the result can name a file still to be created).
QString resolve(const QString& base, const QString& relative);

}  // namespace paths
