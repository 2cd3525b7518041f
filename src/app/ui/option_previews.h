#pragma once
// The eight 120 x 120 layout previews of the tree page, one per layout code
// (4 * flat + 2 * icons + dotlines), drawn here rather than shipped as pictures.
#include <QPixmap>

namespace quib::ui {

inline constexpr int kPreviewSize = 120;

// The preview of layout code 0..7 (other codes are taken modulo 8).
QPixmap layoutPreview(int code);

}  // namespace quib::ui
