/*
 * Runs the folder image show. start() lists the folder's regular .bmp files and orders them
 * through showOrder with the folder's sequence.ini, rewriting that file when showOrder asks; it
 * then resets the position and the mode. Each later tick() copies the next bitmap over the
 * wallpaper file in the settings folder and hands that file to the desktop as a stretched
 * wallpaper. The mode, shared by start, tick, stop and finishAfterCurrent, decides whether a tick
 * does anything and whether the timer goes on.
 */
#include "images/folder_show.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "images/desktop_picture.h"
#include "images/show_sequence.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_writer.h"

namespace quib {

namespace {

constexpr const char* kSequenceName = "sequence.ini";

// Needs at least one character before the extension, so a file named only ".bmp" is not taken; the
// extension compares case-blind, so "A.BMP" counts.
bool isBitmapName(const std::string& name) {
    if (name.size() < 5) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}

// lstat looks at the entry itself, so a symbolic link to a bitmap is not a regular file and is
// left out.
bool isRegularFile(const std::string& osPath) {
    struct stat info {};
    return ::lstat(osPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> bitmapsIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload, a folder that cannot be opened gives an empty range, and
    // start() then reports that no bitmaps were found.
    for (const auto& entry : std::filesystem::directory_iterator(toOsPath(folder), ec)) {
        const std::string name = entry.path().filename().string();
        if (isBitmapName(name) && isRegularFile(entry.path().string()))
            names.push_back(fromOsPath(name));
    }
    return names;
}

// Once the text has reached 1 MiB, the block just read is not appended and the loop ends, so the
// text stays below 1 MiB plus 4096 bytes. False only when the file does not open.
bool readSmallFile(const std::string& osPath, std::string& text) {
    constexpr size_t kLimit = 1 << 20;
    FILE* file = std::fopen(osPath.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < kLimit)
        text.append(buffer, got);
    std::fclose(file);
    return true;
}

}  // namespace

FolderShow::FolderShow(Desktop& desktop, Ui& ui, std::string settingsFolder)
    : m_desktop(desktop), m_ui(ui), m_settingsFolder(std::move(settingsFolder)) {}

bool FolderShow::start(const std::string& folder) {
    std::string sequence;
    const std::string sequencePath = folder + "/" + kSequenceName;
    const bool hasSequence =
        isRegularFile(toOsPath(sequencePath)) && readSmallFile(toOsPath(sequencePath), sequence);
    const ShowOrder order = showOrder(bitmapsIn(folder), sequence, hasSequence);
    if (order.names.empty()) {
        m_ui.beep();
        m_ui.message("No bitmaps (.bmp) found in\r\r" + folder, "Image Show");
        return false;
    }
    std::string error;
    // A failed rewrite is only reported: the show still starts with the order just computed.
    if (order.rewrite && !writeFileAtomically(sequencePath, sequenceText(order.names), &error))
        m_ui.message("Cannot write " + sequencePath + ":\r\r" + error, "Image Show");
    m_folder = folder;
    m_names = order.names;
    // Starts at -1 so that the first tick advances to position 0.
    m_position = -1;
    m_mode = Mode::Cycling;
    return true;
}

bool FolderShow::tick() {
    if (m_mode == Mode::Off || m_names.empty()) return false;
    const bool last = m_mode == Mode::LastPicture;
    // Wraps to 0 after the last name, so the show cycles until it is stopped.
    m_position = (m_position + 1) % static_cast<int>(m_names.size());
    // Without a settings folder the step only beeps, yet the position still advances and a last
    // picture still ends the show.
    if (m_settingsFolder.empty()) {
        m_ui.beep();
    } else {
        const std::string target = m_settingsFolder + "/" + kWallpaperName;
        std::string error;
        if (!copyFileAtomically(m_folder + "/" + m_names[static_cast<size_t>(m_position)], target))
            error = "Cannot copy " + m_names[static_cast<size_t>(m_position)] + " to " + target;
        else
            m_desktop.setWallpaper(toOsPath(target), WallpaperStyle::Stretched, error);
        // An error from the copy, or one left by the desktop call, ends the show and stops the
        // timer.
        if (!error.empty()) {
            m_mode = Mode::Off;
            m_ui.message(error, "Image Show");
            return false;
        }
    }
    // In LastPicture mode this tick was the final one: the mode goes off and false stops the
    // timer.
    if (last) m_mode = Mode::Off;
    return !last;
}

}  // namespace quib
