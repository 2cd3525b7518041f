#pragma once
// The program's own icon: a blue card with an indented outline on it, the shape of a tree of
// notes. Drawn at any size for the desktop's icon theme.
#include <QImage>

namespace quib::icongen {

QImage drawAppIcon(int size);

}  // namespace quib::icongen
