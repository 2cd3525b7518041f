#pragma once
// The pictures on Qt's image readers and writers (QtGui alone: no display, no application
// object needed). JPEGs are decoded at the size they are drawn, so a camera picture for a
// small cell costs a fraction of its full decode; a picture whose decoded size passes the
// allocation limit is refused instead of allocated.
#include "platform/pictures.h"

namespace quib {

class QtPictures : public Pictures {
public:
    std::optional<PictureSize> pictureSize(const std::string& path, std::string& error) override;
    std::unique_ptr<PictureCanvas> blackCanvas(int width, int height) override;
};

}  // namespace quib
