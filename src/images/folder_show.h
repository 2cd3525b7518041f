#pragma once
// The folder image show: the bitmaps of one folder shown in turn as the desktop wallpaper, in
// the order of the folder's "sequence.ini". The owner runs a timer and calls tick(); this
// object decides what each tick shows and when the timer stops. The image show dialog and the
// image windows drive it through start(), stop() and finishAfterCurrent().
#include <string>
#include <vector>

namespace quib {

class Desktop;
class Ui;

class FolderShow {
public:
    enum class Mode { Off = 0, Cycling = 1, LastPicture = 2 };

    // `settingsFolder` (core form) receives "quIbWallpaper.bmp". Both references outlive this.
    FolderShow(Desktop& desktop, Ui& ui, std::string settingsFolder);
    FolderShow(const FolderShow&) = delete;
    FolderShow& operator=(const FolderShow&) = delete;

    // Reads the folder's bitmaps (regular files only, no links) and their order, rewriting
    // "sequence.ini" when names were added or dropped. False, after a message, when the folder
    // holds no bitmap. Starts cycling from before the first picture.
    bool start(const std::string& folder);
    // The folder that receives the wallpaper bitmap, once the program knows it.
    void setSettingsFolder(std::string folder) { m_settingsFolder = std::move(folder); }
    void stop() { m_mode = Mode::Off; }
    // The next tick shows one more picture, then the show ends (a window became the wallpaper).
    void finishAfterCurrent() {
        if (m_mode == Mode::Cycling) m_mode = Mode::LastPicture;
    }
    bool running() const { return m_mode != Mode::Off; }
    Mode mode() const { return m_mode; }

    // One step: the next bitmap becomes the wallpaper. False when the timer is to stop (the
    // show was in its last picture or is off).
    bool tick();

    const std::vector<std::string>& names() const { return m_names; }
    int position() const { return m_position; }
    const std::string& folder() const { return m_folder; }

private:
    Desktop& m_desktop;
    Ui& m_ui;
    std::string m_settingsFolder;
    std::string m_folder;
    std::vector<std::string> m_names;
    int m_position = -1;
    Mode m_mode = Mode::Off;
};

}  // namespace quib
