#pragma once
// What an open store shows: the window implements it, a session without a window shows
// nothing. Texts are Windows-1252.
#include <string>
#include <vector>

#include "tree/history.h"

namespace quib {

class SessionView {
public:
    virtual ~SessionView() = default;
    // Status panel 3.
    virtual void showStatus(const std::string& /*text*/) {}
    // The history menu and the mark menu's caption changed.
    virtual void historyChanged(const std::vector<HistoryEntry>& /*entries*/, int /*position*/) {}
    virtual void markChanged(const std::string& /*caption*/) {}
    // The content list's rows or selection / the path bar changed; status panel 2.
    virtual void contentListChanged() {}
    virtual void pathBarChanged() {}
    virtual void listStatus(const std::string& /*text*/) {}
    virtual void focusPathBar() {}
    virtual void focusTree() {}
    // The save button follows the edit recorder.
    virtual void saveButtonEnabled(bool /*enabled*/) {}
};

}  // namespace quib
