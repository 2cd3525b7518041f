#pragma once
// The modem in the window: "phone call" and "hang up" (Ctrl+O) in the Tools & Views menu,
// the "Phone COM-Port" menu in the Settings menu, the red tree font while a line is open,
// and the event loop watching the open port, so received bytes are read on the GUI thread.
#include <QObject>
#include <QPalette>
#include <memory>

#include "app/core_access.h"

class QAction;
class QMenu;
class QSocketNotifier;
class QTreeView;

namespace quib {
class ModemCommands;
}

namespace quib::ui {

class ModemMenu : public QObject {
public:
    // Everything given must outlive the menu (it belongs to the window).
    ModemMenu(CoreAccess core, ModemCommands& modem, QMenu* settings, QMenu* tools, QTreeView* tree,
              QObject* parent);
    ~ModemMenu() override;

private:
    void rebuildPorts();
    void lineChanged(bool open);
    void watch(int descriptor);

    CoreAccess m_core;
    ModemCommands& m_modem;
    QMenu* m_ports = nullptr;
    QAction* m_hangUp = nullptr;
    QTreeView* m_tree = nullptr;
    QPalette m_treePalette;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace quib::ui
