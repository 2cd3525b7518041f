// The content list's commands in the main window core: the jumps, the copies and the flags.
#include "app/txp1.h"

namespace quib {

void Txp1::registerListCommands() {
    StoreSession& session = m_session;
    m_commands[2201] = [&session] { session.listTreeJump(session.contentList().selectedRow()); };
    m_commands[2202] = [&session] { session.listOriginJump(session.contentList().selectedRow()); };
    m_commands[2420] = [&session] {
        std::string text = session.copyListText();
        if (text.empty()) return session.ui().beep();
        session.clipboard().setText(text);
        session.ui().sound(Sound::CopyOrSave);
    };
    m_commands[2410] = [&session] { session.copyListItem(false); };
    m_commands[2411] = [&session] { session.copyListItem(true); };
    m_commands[2430] = [&session] { session.setListReversed(!session.listReversed()); };
    m_commands[2440] = [&session] { session.setListUntyped(!session.listUntyped()); };
    m_commands[2510] = [&session] {
        ContentList& list = session.contentList();
        list.setHideUpLink(!list.hideUpLink());
        list.test8reListOld(nullptr);
    };
    m_commands[533] = [this] { m_view->windowCommand(533); };
}

}  // namespace quib
