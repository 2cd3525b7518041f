/*
 * Adds the modem commands to the window and links the modem back to it. "phone call", "hang up"
 * and the port entries only forward to core commands or to the modem's dialing object. The
 * constructor gives the modem four hooks: a line opening or closing, a changed port list, a port
 * descriptor to watch, and dropping that watch. The first hook toggles hang-up and the red tree
 * text, and the second rebuilds the port menu. Received bytes are then read from the event loop
 * through a QSocketNotifier that this object owns.
 */
#include "app/ui/modem_menu.h"

#include <QAction>
#include <QMenu>
#include <QSocketNotifier>
#include <QTreeView>

#include "app/command_tags.h"
#include "app/modem_commands.h"
#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"

namespace quib::ui {

ModemMenu::ModemMenu(CoreAccess core, ModemCommands& modem, QMenu* settings, QMenu* tools,
                     QTreeView* tree, QObject* parent)
    : QObject(parent), m_core(core), m_modem(modem), m_tree(tree) {
    tools->addSeparator();
    QAction* call =
        tools->addAction(uiText("phone call  ( case label #p )   ==> Ctrl + Return/DClick"));
    // The call itself is a core command; this menu keeps no state for it.
    connect(call, &QAction::triggered, this, [this] { m_core.dispatchCommand(kTagPhoneCall); });
    m_hangUp = tools->addAction(uiText("     hang up  ( &offLine modem )"));
    m_hangUp->setShortcut(QKeySequence("Ctrl+O"));
    // Starts disabled because no line is open yet; only lineChanged turns it on.
    m_hangUp->setEnabled(false);
    connect(m_hangUp, &QAction::triggered, this, [this] { m_core.dispatchCommand(kTagHangUp); });
    m_ports = settings->addMenu(uiText("Phone COM-Port"));
    // The port list is built once here from the modem's current settings; the rebuild hook given
    // below redoes it whenever the modem reports a change.
    rebuildPorts();
    m_modem.setWindowHooks({[this](bool open) { lineChanged(open); }, [this] { rebuildPorts(); },
                            [this](int descriptor) { watch(descriptor); },
                            [this] { m_notifier.reset(); }});
}

// The core goes first (it belongs to the window), and its modem drops the hooks then.
ModemMenu::~ModemMenu() = default;

// Rebuilt from scratch each time: the refresh entry, a separator, then one checkable entry per
// port. Only the entry whose index equals comPos is checked, so a comPos outside the list checks
// none. With no ports, a "- nil -" entry shows instead.
void ModemMenu::rebuildPorts() {
    m_ports->clear();
    QAction* refresh = m_ports->addAction(uiText("refresh ..."));
    connect(refresh, &QAction::triggered, this, [this] { m_core.dispatchCommand(kTagComRefresh); });
    m_ports->addSeparator();
    const ComSettings& com = m_modem.dialing().ports();
    if (com.ports.empty()) {
        m_ports->addAction("- nil -");
        return;
    }
    for (size_t i = 0; i < com.ports.size(); ++i) {
        QAction* entry = m_ports->addAction(pathFromCore(com.ports[i]));
        entry->setCheckable(true);
        entry->setChecked(static_cast<int>(i) == com.comPos);
        connect(entry, &QAction::triggered, this,
                [this, tag = static_cast<int>(i)] { m_modem.dialing().com_choose(tag); });
    }
}

void ModemMenu::lineChanged(bool open) {
    m_hangUp->setEnabled(open);
    if (open) {
        // The tree's palette is saved at the moment the line opens, so closing restores exactly
        // what was shown before.
        m_treePalette = m_tree->palette();
        QPalette red = m_treePalette;
        red.setColor(QPalette::Text, Qt::red);
        m_tree->setPalette(red);
    } else {
        m_tree->setPalette(m_treePalette);
    }
}

// The port is read where its bytes are used: on the GUI thread, when the event loop sees the
// descriptor readable; a device that went away is no longer watched.
void ModemMenu::watch(int descriptor) {
    // Assigning a new notifier deletes the previous one, so at most one descriptor is watched at a
    // time.
    m_notifier = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        if (!m_modem.port().readReady()) m_notifier->setEnabled(false);
    });
}

}  // namespace quib::ui
