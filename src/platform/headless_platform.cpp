#include "platform/headless_platform.h"

#include <filesystem>
#include <system_error>

#include "platform/xdg_folders.h"
#include "util/date_stamp.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace fs = std::filesystem;

// Every setter except setFormat starts here, so putting text drops a picture, files and custom
// formats alike.
void MemoryClipboard::clearAll() {
    m_text.clear();
    m_files.clear();
    m_png.clear();
    m_formats.clear();
}

void MemoryClipboard::setText(const std::string& text) {
    clearAll();
    m_text = text;
}

void MemoryClipboard::setFileList(const std::vector<std::string>& paths) {
    clearAll();
    m_files = paths;
}

void MemoryClipboard::setTextAndFiles(const std::string& text,
                                      const std::vector<std::string>& paths) {
    clearAll();
    m_text = text;
    m_files = paths;
}

void MemoryClipboard::setPicturePng(const std::string& png) {
    clearAll();
    m_png = png;
}

std::string MemoryClipboard::format(const std::string& name) const {
    auto it = m_formats.find(name);
    return it == m_formats.end() ? std::string() : it->second;
}

void MemoryClipboard::setFormat(const std::string& name, const std::string& bytes) {
    m_formats[name] = bytes;
}

bool RecordingShell::openDocument(const std::string& pathOrAddress) {
    m_calls.push_back("open " + pathOrAddress);
    return true;
}

bool RecordingShell::exploreFolder(const std::string& path) {
    m_calls.push_back("explore " + path);
    return fs::is_directory(toOsPath(path));
}

// The silent flag has no effect here.
bool RecordingShell::copyFile(const std::string& source, const std::string& target, bool) {
    m_calls.push_back("copy " + source + " -> " + target);
    return copyFileAtomically(source, target);
}

bool RecordingShell::moveFile(const std::string& source, const std::string& target) {
    m_calls.push_back("move " + source + " -> " + target);
    return movePath(source, target, &m_faults);
}

std::string RecordingShell::trashHome() {
    // A data folder set by a test wins; otherwise a set home gives home/.local/share; only with
    // neither are the XDG variables read.
    if (m_folders.count(SpecialFolder::ProgramData)) return m_folders[SpecialFolder::ProgramData];
    if (m_folders.count(SpecialFolder::Home)) return m_folders[SpecialFolder::Home] + "/.local/share";
    return xdgFolder(SpecialFolder::ProgramData);
}

bool RecordingShell::moveToTrash(const std::string& path) {
    m_calls.push_back("trash " + path);
    return moveToFreedesktopTrash(path, trashHome(), trashDate(localNow()), &m_faults);
}

bool RecordingShell::linkFile(const std::string& target, const std::string& linkPath) {
    m_calls.push_back("link " + target + " -> " + linkPath);
    return makeSymbolicLink(target, linkPath);
}

bool RecordingShell::removeFolder(const std::string& path) {
    m_calls.push_back("remove " + path);
    return removeFolderTree(path);
}

std::string RecordingShell::specialFolder(SpecialFolder which) {
    auto it = m_folders.find(which);
    return it != m_folders.end() ? it->second : xdgFolder(which);
}

Clock::TimerId SettableClock::startTimer(int milliseconds, bool repeat,
                                         std::function<void()> callback) {
    // Ids start at 1 and are never reused, so a stopped id never names a newer timer.
    TimerId id = m_nextId++;
    m_timers[id] = {milliseconds, milliseconds, repeat, true, std::move(callback)};
    return id;
}

void SettableClock::stopTimer(TimerId id) { m_timers.erase(id); }

void SettableClock::advance(int milliseconds) {
    std::vector<TimerId> due;
    // Due timers are only gathered here; their callbacks run in the second loop, where they may
    // start or stop timers.
    for (auto& [id, t] : m_timers) {
        t.remaining -= milliseconds;
        if (t.remaining <= 0) due.push_back(id);
    }
    for (TimerId id : due) {
        auto it = m_timers.find(id);
        // A callback fired earlier in this advance may have stopped this timer.
        if (it == m_timers.end()) continue;
        // Copied because the erase below destroys the stored callback.
        auto callback = it->second.callback;
        if (it->second.repeat)
            it->second.remaining += it->second.interval;
        else
            m_timers.erase(it);
        callback();
    }
}

int SettableClock::activeTimers() const { return static_cast<int>(m_timers.size()); }

bool ScriptedSerialPort::open(const std::string& device, const LineSettings&) {
    // An unlisted device leaves the open state as it was.
    for (const std::string& d : m_devices)
        if (d == device) return m_open = true;
    return false;
}

bool ScriptedSerialPort::write(const std::string& bytes) {
    if (!m_open) return false;
    m_written += bytes;
    return true;
}

void ScriptedSerialPort::receive(const std::string& received) {
    // Input arriving with no listener is dropped.
    if (m_listener) m_listener(received);
}

}  // namespace quib
