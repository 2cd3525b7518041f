/*
 * Registers a wallpaper file or a solid background colour with GNOME-family desktops by running
 * gsettings on the org.gnome.desktop.background keys, and gives tests a double that logs each call
 * as text. GnomeDesktop checks XDG_CURRENT_DESKTOP before every call, turns the path into a
 * percent-escaped file URI and sets keys one gsettings run at a time, each run reporting an
 * English message that is empty on success.
 */
#include "platform/desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace quib {

namespace {

// Maps a style to its picture-options value, with Tiled becoming "wallpaper"; an enum value
// outside the three falls through to "centered".
const char* styleName(WallpaperStyle style) {
    switch (style) {
        case WallpaperStyle::Centered:
            return "centered";
        case WallpaperStyle::Stretched:
            return "stretched";
        case WallpaperStyle::Tiled:
            return "wallpaper";
    }
    return "centered";
}

// Runs gsettings with these arguments and waits for it; empty when it succeeded.
std::string runGsettings(std::vector<std::string> args) {
    // The list is taken by value so the program name can be put in front and each word handed to
    // the spawn call as a writable char*.
    args.insert(args.begin(), "gsettings");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp searches PATH and returns its error number instead of setting errno, hence
    // strerror(started).
    const int started = ::posix_spawnp(&child, "gsettings", nullptr, nullptr, argv.data(), environ);
    if (started != 0)
        return std::string("gsettings could not be started: ") + std::strerror(started);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return std::string("gsettings: ") + std::strerror(errno);
    // After the inserted program name, args[2] and args[3] are the schema and key of a "set" call,
    // so the message names the refused key.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "gsettings refused to change " + args[2] + " " + args[3];
    return {};
}

std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri;
}

constexpr const char* kSchema = "org.gnome.desktop.background";

bool notHere(std::string& error) {
    error =
        "The desktop picture can be set on desktops of the GNOME family only (this desktop "
        "is \"" +
        std::string(std::getenv("XDG_CURRENT_DESKTOP") ? std::getenv("XDG_CURRENT_DESKTOP")
                                                       : "unknown") +
        "\").";
    return false;
}

}  // namespace

bool RecordingDesktop::setWallpaper(const std::string& path, WallpaperStyle style,
                                    std::string& error) {
    calls.push_back(std::string("wallpaper ") + styleName(style) + " " + path);
    error = failWith;
    return failWith.empty();
}

bool RecordingDesktop::setBackgroundColour(int red, int green, int blue, std::string& error) {
    calls.push_back("colour " + std::to_string(red) + " " + std::to_string(green) + " " +
                    std::to_string(blue));
    error = failWith;
    return failWith.empty();
}

bool GnomeDesktop::available() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    if (!desktop) return false;
    const std::string name = desktop;
    // A substring match, so a colon-separated value such as "ubuntu:GNOME" is accepted through its
    // GNOME entry.
    for (const char* member : {"GNOME", "Unity", "Budgie", "Pantheon"})
        if (name.find(member) != std::string::npos) return true;
    return false;
}

bool GnomeDesktop::setWallpaper(const std::string& path, WallpaperStyle style, std::string& error) {
    if (!available()) return notHere(error);
    const std::string uri = fileUri(path);
    // Only a failure on picture-uri ends the call; a failed dark key leaves its message in `error`
    // until the picture-options run overwrites it.
    for (const char* key : {"picture-uri", "picture-uri-dark"}) {
        error = runGsettings({"set", kSchema, key, uri});
        // Older GNOME has no dark key: the light one is enough.
        if (!error.empty() && std::strcmp(key, "picture-uri") == 0) return false;
    }
    error = runGsettings({"set", kSchema, "picture-options", styleName(style)});
    return error.empty();
}

bool GnomeDesktop::setBackgroundColour(int red, int green, int blue, std::string& error) {
    if (!available()) return notHere(error);
    char colour[8];
    // Masking keeps each part to two hex digits, so "#rrggbb" plus its terminator fits the eight
    // bytes; 255, 128, 0 gives "#ff8000".
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", red & 0xff, green & 0xff, blue & 0xff);
    error = runGsettings({"set", kSchema, "color-shading-type", "solid"});
    if (error.empty()) error = runGsettings({"set", kSchema, "primary-color", colour});
    return error.empty();
}

}  // namespace quib
