// The content list's commands in the main window core: the jumps, the copies and the flags.
#include "app/command_tags.h"
#include "app/txp1.h"

namespace quib {

// The lambdas below capture the session by reference, not `this`, so the session must outlive the
// command map that holds them.
void Txp1::registerListCommands() {
    StoreSession& session = m_session;
    m_commands[kTagListTreeJump] = [&session] {
        session.listTreeJump(session.contentList().selectedRow());
    };
    m_commands[kTagListOriginJump] = [&session] {
        session.listOriginJump(session.contentList().selectedRow());
    };
    m_commands[kTagListCopy] = [&session] {
        std::string text = session.copyListText();
        // With nothing to copy there is a beep and no copy sound, and the clipboard is left as it
        // was.
        if (text.empty()) return session.ui().beep();
        session.clipboard().setText(text);
        session.ui().sound(Sound::CopyOrSave);
    };
    // The item copy and the text copy differ only in the flag passed to copyListItem.
    m_commands[kTagListCopyItem] = [&session] { session.copyListItem(false); };
    m_commands[kTagListCopyItemText] = [&session] { session.copyListItem(true); };
    m_commands[kTagListReversed] = [&session] { session.setListReversed(!session.listReversed()); };
    m_commands[kTagListUntyped] = [&session] { session.setListUntyped(!session.listUntyped()); };
    m_commands[kTagListHideUpLink] = [&session] {
        ContentList& list = session.contentList();
        list.setHideUpLink(!list.hideUpLink());
        // The list is rebuilt with the new flag; otherwise the up link would show or hide only at
        // the next refresh.
        list.test8reListOld(nullptr);
    };
    // The content list layout goes to the view with its own tag, as the window's layout tags in
    // registerCommands do.
    m_commands[kTagContentListLayout] = [this] { m_view->windowCommand(kTagContentListLayout); };
}

}  // namespace quib
