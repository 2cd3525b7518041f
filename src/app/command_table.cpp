// The numbered commands of the main window. Menu items, tool buttons and timers carry a tag
// and reach their action here; a part adds its entries when it is built.
#include "app/txp1.h"
#include "validation/store_validation.h"

namespace quib {

void Txp1::registerCommands() {
    registerSearchCommands();
    registerListCommands();
    m_commands[100] = [this] { DB_reLoadMan("", ""); };
    m_commands[109] = [this] { m_view->requestClose(); };
    m_commands[564] = [this] { m_platform.ui.beep(); };
    m_commands[565] = [this] { m_platform.ui.beep(); };
    m_commands[631] = [this] { clockTickNow(secondsNow()); };
    m_commands[910] = [] {};
    m_commands[541] = [this] { m_session.jumpToOrigin(); };
    for (int tag : {532, 551, 552, 553, 561, 562, 563, 630, 900, 901})
        m_commands[tag] = [this, tag] { m_view->windowCommand(tag); };
    m_commands[903] = [this] { m_view->startNewInstance(); };
    m_commands[1510] = [this] { m_session.markSelected(); };
    m_commands[589] = [this] {
        if (!m_session.store().isOpen()) return;
        StoreValidation validation(m_session.store(), m_session.loader(), m_session.tree(),
                                   m_platform.ui, m_platform.clock);
        // A damaged tree is repaired first: the item and string checks walk its lists.
        if (validation.repairStructure()) m_session.reloadTree();
        validation.runDbTestAndRepair();
    };
    m_commands[912] = [this] { m_addHotNotesFile = !m_addHotNotesFile; };
    m_commands[913] = [this] { m_db2txtUntyped = !m_db2txtUntyped; };
    m_commands[914] = [this] { m_db2txtUntabbed = !m_db2txtUntabbed; };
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
