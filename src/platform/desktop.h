#pragma once
// The desktop's wallpaper and background colour. The core writes the wallpaper bitmap itself
// and asks this interface only to register it; the program uses the desktop's settings keys,
// the tests a recording one.
#include <string>
#include <vector>

namespace quib {

// How the desktop lays the registered bitmap out.
enum class WallpaperStyle { Centered, Stretched, Tiled };

class Desktop {
public:
    virtual ~Desktop() = default;
    // `path` is the system's bytes of a bitmap file. False, with `error` saying why in English,
    // when the desktop did not take it.
    virtual bool setWallpaper(const std::string& path, WallpaperStyle style,
                              std::string& error) = 0;
    virtual bool setBackgroundColour(int red, int green, int blue, std::string& error) = 0;
};

// Records every call; succeeds unless `failWith` is set.
class RecordingDesktop : public Desktop {
public:
    bool setWallpaper(const std::string& path, WallpaperStyle style, std::string& error) override;
    bool setBackgroundColour(int red, int green, int blue, std::string& error) override;

    std::vector<std::string> calls;  // "wallpaper <style> <path>", "colour r g b"
    std::string failWith;
};

// The GNOME family (GNOME, Ubuntu, Budgie, Pantheon: the org.gnome.desktop.background keys),
// set by running gsettings with an argument list, never a shell. On another desktop every
// call fails with a message naming what is missing.
class GnomeDesktop : public Desktop {
public:
    bool setWallpaper(const std::string& path, WallpaperStyle style, std::string& error) override;
    bool setBackgroundColour(int red, int green, int blue, std::string& error) override;

    // True when the running desktop (XDG_CURRENT_DESKTOP) is one of the family.
    static bool available();
};

}  // namespace quib
