/*
 * Draws a picture, or a part of it, onto a canvas filled with a background colour and writes it as
 * a BMP, either to a given file or as the desktop wallpaper. wallpaperLayout decides the canvas
 * size and where the picture lands for each placement. setDesktopPicture reads the picture size,
 * checks the request, draws, encodes and writes the file atomically, and only when no output path
 * is given passes it to Desktop with the style that matches the placement. Failures beep or show a
 * message through Ui and return false.
 */
#include "images/desktop_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop.h"
#include "platform/pictures.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_writer.h"

namespace quib {

namespace {

// The largest vertical enlargement allowed for a chosen part: a part 10 pixels high may be drawn
// at most 230 high.
constexpr double kMaxVerticalScale = 23.0;

int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// Uses the smaller of the two ratios so the picture fits the box with its proportions; 800x600 in
// 1920x1080 scales by 1.8 to 1440x1080. A picture without width or height gets the whole box.
Size fitted(Size picture, Size box) {
    if (picture.width <= 0 || picture.height <= 0) return box;
    const double scale = std::min(static_cast<double>(box.width) / picture.width,
                                  static_cast<double>(box.height) / picture.height);
    return {rounded(picture.width * scale), rounded(picture.height * scale)};
}

// The height is 60% of the screen and the width follows the proportions; a result wider than the
// screen is cut to the screen width with the height following instead. 1000x500 on 1920x1080 gives
// 1296x648.
Size sixtyPercentHigh(Size picture, Size screen) {
    const int height = rounded(0.6 * screen.height);
    Size size{picture.height > 0
                  ? rounded(static_cast<double>(height) * picture.width / picture.height)
                  : 0,
              height};
    if (size.width > screen.width && picture.width > 0)
        size = {screen.width,
                rounded(static_cast<double>(screen.width) * picture.height / picture.width)};
    return size;
}

// Plain maps to centered and Tile to tiled; every other placement, including those whose canvas
// already has the screen size, is stretched.
WallpaperStyle styleOf(Placement placement) {
    switch (placement) {
        case Placement::Plain:
            return WallpaperStyle::Centered;
        case Placement::Tile:
            return WallpaperStyle::Tiled;
        default:
            return WallpaperStyle::Stretched;
    }
}

}  // namespace

// Plain, Stretch and Tile keep the picture at its own size on a canvas of that size; the other
// placements use a screen-sized canvas with the picture centred across, and for Fit also centred
// down.
WallpaperLayout wallpaperLayout(Size picture, Size screen, Placement placement, bool atTop60) {
    switch (placement) {
        case Placement::Plain:
        case Placement::Stretch:
        case Placement::Tile:
            return {picture, {0, 0, picture.width, picture.height}};
        case Placement::AtTop:
            return {screen, {(screen.width - picture.width) / 2, 0, picture.width, picture.height}};
        case Placement::Fit: {
            const Size size = fitted(picture, screen);
            return {screen,
                    {(screen.width - size.width) / 2, (screen.height - size.height) / 2, size.width,
                     size.height}};
        }
        case Placement::FitAtTop: {
            const Size size = atTop60 ? sixtyPercentHigh(picture, screen) : fitted(picture, screen);
            return {screen, {(screen.width - size.width) / 2, 0, size.width, size.height}};
        }
    }
    // Reached only with a placement value outside the cases above.
    return {picture, {0, 0, picture.width, picture.height}};
}

bool setDesktopPicture(const DesktopPictureRequest& request, const std::string& settingsFolder,
                       Pictures& pictures, Desktop& desktop, Ui& ui) {
    std::string error;
    const std::optional<PictureSize> whole = pictures.pictureSize(request.path, error);
    if (!whole) {
        ui.beep();
        ui.message("Cannot read the picture " + request.path + ":\r\r" + error, "Desktop Picture");
        return false;
    }
    // Without a part the whole picture is used; a part with no width or height ends the call
    // without a message.
    const Bounds part = request.part.value_or(Bounds{0, 0, whole->width, whole->height});
    if (part.width <= 0 || part.height <= 0) return false;
    const WallpaperLayout layout = wallpaperLayout({part.width, part.height}, request.screen,
                                                   request.placement, request.atTop60);
    // The scale limit applies only when a part was chosen, comparing the drawn height with the
    // part's height.
    if (request.part &&
        static_cast<double>(layout.picture.height) / part.height > kMaxVerticalScale) {
        ui.beep();
        ui.message("Y-Scaling too large!\r\r Zoom-In + try again", "Desktop Picture");
        return false;
    }
    std::unique_ptr<PictureCanvas> canvas =
        pictures.blackCanvas(layout.canvas.width, layout.canvas.height);
    if (!canvas) {
        ui.message("No memory for a desktop picture of " + std::to_string(layout.canvas.width) +
                       "x" + std::to_string(layout.canvas.height),
                   "Desktop Picture");
        return false;
    }
    canvas->fill(request.background.red, request.background.green, request.background.blue);
    const Bounds& at = layout.picture;
    if (!canvas->drawFilePart(request.path, part.left, part.top, part.width, part.height, at.left,
                              at.top, at.width, at.height, error)) {
        ui.message("Cannot draw the picture " + request.path + ":\r\r" + error, "Desktop Picture");
        return false;
    }
    // An empty output path means the desktop: the bitmap goes to kWallpaperName in the settings
    // folder, and only that file is then set as wallpaper.
    const bool toDesktop = request.outputPath.empty();
    if (toDesktop && settingsFolder.empty()) {
        ui.beep();
        ui.message("cannot find windows directory", "Desktop Picture");
        return false;
    }
    const std::string target =
        toDesktop ? settingsFolder + "/" + kWallpaperName : request.outputPath;
    const std::string bitmap = canvas->bmp();
    // An empty encoding is reported through the same message as a failed write, with its own error
    // text, and no write is tried.
    if (bitmap.empty()) error = "the bitmap could not be encoded";
    if (bitmap.empty() || !writeFileAtomically(target, bitmap, &error)) {
        ui.message("Cannot write " + target + ":\r\r" + error, "Desktop Picture");
        return false;
    }
    if (!toDesktop) return true;
    if (!desktop.setWallpaper(toOsPath(target), styleOf(request.placement), error)) {
        ui.message(error, "Desktop Picture");
        return false;
    }
    return true;
}

}  // namespace quib
