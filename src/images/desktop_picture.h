#pragma once
// Setting a picture as the desktop wallpaper: the picture (or a part of it) is composed into
// the bitmap "quIbWallpaper.bmp" in the user's settings folder, which the desktop is then told
// to show. With an output path the bitmap is only written there (the image show folders).
#include <optional>
#include <string>

#include "images/colour_sample.h"
#include "images/window_geometry.h"

namespace quib {

class Desktop;
class Pictures;
class Ui;

enum class Placement { Plain, AtTop, Fit, FitAtTop, Stretch, Tile };

inline constexpr const char* kWallpaperName = "quIbWallpaper.bmp";

// Where the picture lands in the bitmap, and the bitmap's size.
struct WallpaperLayout {
    Size canvas;
    Bounds picture;
};
// `picture`: the size of the picture (or of its part). `atTop60` applies to FitAtTop: the
// picture 60 % of the screen high, at most the screen wide.
WallpaperLayout wallpaperLayout(Size picture, Size screen, Placement placement, bool atTop60);

struct DesktopPictureRequest {
    std::string path;            // the picture file, system bytes
    std::optional<Bounds> part;  // a part of the picture in its own pixels
    Placement placement = Placement::FitAtTop;
    bool atTop60 = false;
    Size screen;
    Rgb background;          // fills what the picture leaves free
    std::string outputPath;  // write here only, register nothing
};

// False after a message told the user why (no picture, "Y-Scaling too large!", a failed
// write, a desktop that took nothing).
bool setDesktopPicture(const DesktopPictureRequest& request, const std::string& settingsFolder,
                       Pictures& pictures, Desktop& desktop, Ui& ui);

}  // namespace quib
