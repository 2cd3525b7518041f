#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/posix_files.h"
#include "platform/serial_port.h"
#include "platform/shell.h"

namespace quib {

// An in-memory clipboard.
class MemoryClipboard : public Clipboard {
public:
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override;
    std::vector<std::string> fileList() const override { return m_files; }
    void setFileList(const std::vector<std::string>& paths) override;
    void setTextAndFiles(const std::string& text, const std::vector<std::string>& paths) override;
    std::string picturePng() const override { return m_png; }
    // No image codec here: the picture is kept as it was put.
    std::string pictureBmp() const override { return m_png; }
    void setPicturePng(const std::string& png) override;
    bool hasFormat(const std::string& name) const override { return m_formats.count(name) > 0; }
    std::string format(const std::string& name) const override;
    void setFormat(const std::string& name, const std::string& bytes) override;

private:
    void clearAll();
    std::string m_text;
    std::vector<std::string> m_files;
    std::string m_png;
    std::map<std::string, std::string> m_formats;
};

// A shell that records what it was asked to open or show, and really copies, moves, links and
// trashes files (tests point it at a temp folder). Special folders come from the XDG
// variables unless a test set them; the trash lies below the data folder a test set, else
// below the home folder it set. Faults make its moves fail the way a disk can.
class RecordingShell : public Shell {
public:
    bool openDocument(const std::string& pathOrAddress) override;
    bool exploreFolder(const std::string& path) override;
    bool copyFile(const std::string& source, const std::string& target, bool silent) override;
    bool moveFile(const std::string& source, const std::string& target) override;
    bool moveToTrash(const std::string& path) override;
    bool linkFile(const std::string& target, const std::string& linkPath) override;
    bool removeFolder(const std::string& path) override;
    std::string specialFolder(SpecialFolder which) override;

    void setSpecialFolder(SpecialFolder which, const std::string& path) { m_folders[which] = path; }
    // The folders of a desktop user whose home is `home`: its ".config" and "Documents".
    void useHome(const std::string& home) {
        setSpecialFolder(SpecialFolder::UserSettings, home + "/.config");
        setSpecialFolder(SpecialFolder::Documents, home + "/Documents");
        setSpecialFolder(SpecialFolder::Home, home);
    }
    // Every call as "open <path>", "explore <path>", "copy <a> -> <b>", "move ...", "trash ...",
    // "link <target> -> <link>", "remove <folder>".
    const std::vector<std::string>& calls() const { return m_calls; }
    // The faults every following move and trash meets, until changed.
    FileFaults& faults() { return m_faults; }

private:
    std::string trashHome();
    std::vector<std::string> m_calls;
    std::map<SpecialFolder, std::string> m_folders;
    FileFaults m_faults;
};

// A clock whose time the test sets; timers fire when the test advances it.
class SettableClock : public Clock {
public:
    DateTime now() const override { return m_now; }
    TimerId startTimer(int milliseconds, bool repeat, std::function<void()> callback) override;
    void stopTimer(TimerId id) override;

    void set(const DateTime& moment) { m_now = moment; }
    // Moves the timers on by `milliseconds` and fires those that are due.
    void advance(int milliseconds);
    int activeTimers() const;

private:
    struct Timer {
        int interval;
        int remaining;
        bool repeat;
        bool active;
        std::function<void()> callback;
    };
    DateTime m_now;
    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
};

// A serial port that records what is written and answers from a script.
class ScriptedSerialPort : public SerialPort {
public:
    bool open(const std::string& device, const LineSettings& line) override;
    std::string errorText() const override { return "No such file or directory"; }
    bool write(const std::string& bytes) override;
    bool setDtr(bool /*on*/) override { return m_open; }
    bool setRts(bool /*on*/) override { return m_open; }
    void setListener(Listener listener) override { m_listener = std::move(listener); }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }

    // The device names that open() accepts; others fail.
    void addDevice(const std::string& device) { m_devices.push_back(device); }
    // Delivers `received` to the listener as if the port had read it.
    void receive(const std::string& received);
    const std::string& written() const { return m_written; }

private:
    std::vector<std::string> m_devices;
    std::string m_written;
    Listener m_listener;
    bool m_open = false;
};

}  // namespace quib
