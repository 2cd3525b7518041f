// The numbered commands of the main window. Menu items, tool buttons and timers carry a tag
// and reach their action here; a part adds its entries when it is built.
#include "app/command_tags.h"
#include "app/txp1.h"
#include "validation/store_validation.h"

namespace quib {

void Txp1::registerCommands() {
    registerSearchCommands();
    registerListCommands();
    m_commands[kTagStoreLists] = [this] { DB_reLoadMan("", ""); };
    m_commands[kTagClose] = [this] { m_view->requestClose(); };
    m_commands[kTagBeep1] = [this] { m_platform.ui.beep(); };
    m_commands[kTagBeep2] = [this] { m_platform.ui.beep(); };
    m_commands[kTagClockNow] = [this] { clockTickNow(secondsNow()); };
    m_commands[kTagNothing] = [] {};
    m_commands[kTagJumpToOrigin] = [this] { m_session.jumpToOrigin(); };
    for (int tag : {532, 551, 552, 553, 561, 562, 563, 630, 900, 901})
        m_commands[tag] = [this, tag] { m_view->windowCommand(tag); };
    m_commands[kTagNewInstance] = [this] { m_view->startNewInstance(); };
    m_commands[kTagMarkItem] = [this] { m_session.markSelected(); };
    m_commands[kTagDbTest] = [this] {
        if (!m_session.store().isOpen()) return;
        StoreValidation validation(m_session.store(), m_session.loader(), m_session.tree(),
                                   m_platform.ui, m_platform.clock);
        // A damaged tree is repaired first: the item and string checks walk its lists.
        if (validation.repairStructure()) m_session.reloadTree();
        validation.runDbTestAndRepair();
    };
    m_commands[kTagAddHotNotes] = [this] { m_addHotNotesFile = !m_addHotNotesFile; };
    m_commands[kTagDb2TxtUntyped] = [this] { m_db2txtUntyped = !m_db2txtUntyped; };
    m_commands[kTagDb2TxtUntabbed] = [this] { m_db2txtUntabbed = !m_db2txtUntabbed; };
    m_commands[kTagDb2TxtUtf8] = [this] { m_db2txtUtf8 = !m_db2txtUtf8; };
}

void Txp1::dispatchCommand(int tag) {
    // A command started from inside another one's event processing would run under its
    // open transaction.
    if (m_busy.active()) {
        m_platform.ui.beep();
        return;
    }
    BusyState::Scope busy(m_busy);
    auto it = m_commands.find(tag);
    if (it == m_commands.end()) {
        m_platform.ui.message("unkown tag = " + std::to_string(tag));
        return;
    }
    it->second();
}

}  // namespace quib
