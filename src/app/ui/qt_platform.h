/*
 * Declares the Qt adapters for the core's clipboard, shell and clock interfaces. Only the clock
 * holds state: a hidden QObject that parents its timers, and a map from timer id to QTimer.
 */
#pragma once
#include <QObject>
#include <map>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/shell.h"

class QTimer;

namespace quib::ui {

// The desktop clipboard through QClipboard.
class QtClipboard : public Clipboard {
public:
    std::string text() const override;
    void setText(const std::string& text) override;
    std::vector<std::string> fileList() const override;
    void setFileList(const std::vector<std::string>& paths) override;
    void setTextAndFiles(const std::string& text, const std::vector<std::string>& paths) override;
    std::string picturePng() const override;
    std::string pictureBmp() const override;
    void setPicturePng(const std::string& png) override;
    bool hasFormat(const std::string& name) const override;
    std::string format(const std::string& name) const override;
    void setFormat(const std::string& name, const std::string& bytes) override;
};

// The desktop's default handlers, file operations and the freedesktop trash.
class QtShell : public Shell {
public:
    bool openDocument(const std::string& pathOrAddress) override;
    bool exploreFolder(const std::string& path) override;
    bool copyFile(const std::string& source, const std::string& target, bool silent) override;
    bool moveFile(const std::string& source, const std::string& target) override;
    bool moveToTrash(const std::string& path) override;
    bool linkFile(const std::string& target, const std::string& linkPath) override;
    bool removeFolder(const std::string& path) override;
    std::string specialFolder(SpecialFolder which) override;
};

// Wall clock and QTimer-based timers on the GUI thread.
class QtClock : public Clock {
public:
    DateTime now() const override;
    // Starts the QTimer at once and returns its id; with `repeat` false it fires once and then
    // drops its own id.
    TimerId startTimer(int milliseconds, bool repeat, std::function<void()> callback) override;
    void stopTimer(TimerId id) override;

private:
    QObject m_owner;  // parent of the timers; deletes them with the clock
    // Live timers by id; an entry leaves when the timer is stopped or when a single-shot timer
    // fires.
    std::map<TimerId, QTimer*> m_timers;
    // The id the next startTimer() call hands out.
    TimerId m_nextId = 1;
};

}  // namespace quib::ui
