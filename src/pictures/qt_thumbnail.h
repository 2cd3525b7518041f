#pragma once
// A small picture of a picture file for a preview strip: read at about the size it is shown
// (JPEGs decode scaled down), within the pictures' allocation limit. A file that is no
// readable picture gives a null image, never a failure the caller must handle.
#include <QImage>
#include <string>

namespace quib {

// The picture in `path` fitted into `box` × `box` pixels, keeping its aspect ratio; null when
// it cannot be read.
QImage readThumbnail(const std::string& path, int box);

}  // namespace quib
