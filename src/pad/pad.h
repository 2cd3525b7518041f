#pragma once
// The pad: the level shown, its history bar, image bar and zoom, and the requests the pad
// window sends to the main window (codes 1-6). Requests are posted, never run inside the
// pad window's own handler: the host queues them and the main window's side runs them
// later, checking first that the item still exists. Owns nothing of the tree; the session
// and host must outlive it.
#include <cstdint>
#include <functional>
#include <string>

#include "pad/history_bar.h"
#include "pad/image_bar.h"
#include "pad/pad_choice.h"
#include "pad/pad_level.h"
#include "pad/pad_zoom.h"

namespace quib {

class StoreSession;

// What the pad needs of the windows around it.
class PadHost {
public:
    virtual ~PadHost() = default;
    // Runs `call` later on the GUI thread, after the current event.
    virtual void post(std::function<void()> call) = 0;
    // Item execution of `node`; false when nothing could be launched.
    virtual bool execute(TreeNode* node) = 0;
    virtual void restoreMainWindow() = 0;
    virtual void focusTree() = 0;
    virtual void closeKeyManager() {}
    // A new level was set: the pad window rebuilds its display (refreshLevel).
    virtual void levelChanged() = 0;
    // The pad's own message line.
    virtual void padMessage(const std::string& text) = 0;
    // The picture to show in the pad's picture area (an entry's picture).
    virtual void showPicture(const std::string& /*path*/) {}
};

enum class PadRequest { Open = 1, Up = 2, GoTreeSelect = 3, GoTree = 4, Execute = 5, Active = 6 };

class Pad {
public:
    Pad(StoreSession& session, PadHost& host);
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

    // Opening from the main window: the level of `node`'s parent, its first non-blank entry
    // selected.
    bool openOn(TreeNode* node);
    const PadLevel& level() const { return m_level; }
    HistoryBar& history() { return m_history; }
    ImageBar& imageBar() { return m_imageBar; }
    PadZoom& zoom() { return m_zoom; }

    void select(int entry);
    bool historyFocus() const { return m_historyFocus; }
    void setHistoryFocus(bool on) { m_historyFocus = on; }

    // The pad window's commands.
    void choose();
    void execute();
    void up();
    void goTree(bool select);
    void activated() { request(PadRequest::Active, 0); }

    // Posts a request for the item `ix` (0: the top level).
    void request(PadRequest code, int32_t ix);
    // Runs one request now (what a posted request does when its turn comes).
    void handle(PadRequest code, int32_t ix);

    // The existence test of execute's targets; a file or folder by default.
    void setExists(std::function<bool(const std::string&)> exists) { m_exists = std::move(exists); }

private:
    TreeNode* liveNode(int32_t ix);
    bool setLevel(TreeNode* node, int index);
    const PadEntry* selectedEntry() const;

    StoreSession& m_session;
    PadHost& m_host;
    PadLevelBuilder m_builder;
    PadLevel m_level;
    HistoryBar m_history;
    ImageBar m_imageBar;
    PadZoom m_zoom;
    bool m_historyFocus = false;
    int m_chosen = -1;
    std::function<bool(const std::string&)> m_exists;
};

}  // namespace quib
