#pragma once
// The editing commands of the main window: new stamped items, delete, copy and paste, on the
// session's editor and paster.
#include <functional>
#include <map>

#include "session/store_session.h"

namespace quib {

class EditCommands {
public:
    // `minimize` hides the window after "Paste as File" when its option asks for it.
    EditCommands(StoreSession& session, std::function<void()> minimize);
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // The numbered commands of editing.
    void registerCommands(std::map<int, std::function<void()>>& commands);
    bool copyTree();
    bool pasteAsFile(bool itf);
    // The clipboard's content as the paste takes it.
    ClipboardContent clipboardNow() const;

private:
    // Copy and paste (paste_commands.cpp).
    void registerPasteCommands(std::map<int, std::function<void()>>& commands);

    StoreSession& m_session;
    std::function<void()> m_minimize;
};

}  // namespace quib
