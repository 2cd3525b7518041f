#pragma once
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "app/core_access.h"
#include "net/http/page_download.h"

class QAction;
class QMenu;
class QWidget;

namespace quib {
class NetCommands;
}

namespace quib::ui {

// The menu "InterNet Settings" (the download folder as its first entry, then the checkable
// options) and "DOWNLOAD   interNet file" on Shift+Ctrl+Return in the tree. It also gives the
// core its dialogs: the save dialog for a name already taken and the folder browser.
// Commands run through `run`, as the window's other menu entries do. The core and `window`
// must outlive it.
class InternetMenu : public QObject, public DownloadDialogs {
    Q_OBJECT
public:
    InternetMenu(QMenu* settings, QWidget* tree, CoreAccess core, NetCommands& net,
                 std::function<void(int)> run, QWidget* window);

    QMenu* menu() const { return m_menu; }
    QAction* downloadAction() const { return m_download; }

    // DownloadDialogs
    std::string saveFileAs(const std::string& caption, const std::string& folder,
                           const std::string& name) override;
    std::string chooseFolder(const std::string& caption, const std::string& start) override;
    void bringToFront() override;

private:
    // Check states, enabling and the folder caption as the core has them now.
    void refresh();

    CoreAccess m_core;
    NetCommands& m_net;
    std::function<void(int)> m_run;
    QWidget* m_window;
    QMenu* m_menu;
    QAction* m_folder;
    QAction* m_download;
    std::vector<std::pair<QAction*, int>> m_options;
};

}  // namespace quib::ui
