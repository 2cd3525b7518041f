/*
 * Builds the "InterNet Settings" submenu and the tree's download action, and sends every entry
 * through `m_run` as a command tag. After each triggered entry, and whenever the menu is about to
 * show, `refresh` reads the core again, so the check marks and enabling show what actually holds.
 * The same object serves the net commands as their dialog provider, using QFileDialog and raising
 * the main window.
 */
#include "app/ui/internet_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QWidget>

#include "app/net_commands.h"
#include "app/subsystems.h"
#include "app/ui/qt_ui.h"
#include "settings/settings.h"

namespace quib::ui {

InternetMenu::InternetMenu(QMenu* settings, QWidget* tree, CoreAccess core, NetCommands& net,
                           std::function<void(int)> run, QWidget* window)
    : QObject(window), m_core(core), m_net(net), m_run(std::move(run)), m_window(window) {
    m_menu = settings->addMenu(QStringLiteral("InterNet Settings"));
    // The folder entry is created without text; `refresh` fills it with the download folder from
    // the settings.
    m_folder = m_menu->addAction(QString());
    connect(m_folder, &QAction::triggered, this, [this] {
        m_run(kTagChangeDownloadFolder);
        refresh();
    });
    m_menu->addSeparator();
    // An entry with a null caption stands for a separator between groups; its tag 0 is never run.
    const std::pair<const char*, int> options[] = {
        {"TLS (https)", kTagTls},
        {"   Confirmation Dialog", kTagTlsConfirmation},
        {"Allow cookies", kTagAllowCookies},
        {"Allow redirects", kTagAllowRedirects},
        {"Send quIb-label (User Agent)", kTagAgentLabel},
        {nullptr, 0},
        {"HTTP traffic log (in the user data folder)", kTagTrafficLog},
    };
    for (const auto& [caption, tag] : options) {
        if (!caption) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(QString::fromLatin1(caption));
        action->setCheckable(true);
        action->setData(tag);
        // The init-capture copies the tag because a structured binding cannot be captured by a
        // lambda before C++20.
        connect(action, &QAction::triggered, this, [this, tag = tag] {
            m_run(tag);
            refresh();  // the command may not have run (busy): show what holds
        });
        m_options.emplace_back(action, tag);
    }
    connect(m_menu, &QMenu::aboutToShow, this, &InternetMenu::refresh);

    m_download = new QAction(
        QStringLiteral("DOWNLOAD   interNet file   (also Shift+Ctrl+Return/DClick)"), tree);
    m_download->setData(kTagDownloadInternetFile);
    m_download->setShortcut(QKeySequence(QStringLiteral("Shift+Ctrl+Return")));
    // The shortcut fires only while the focus is in the tree or one of its children.
    m_download->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tree->addAction(m_download);
    connect(m_download, &QAction::triggered, this, [this] { m_run(kTagDownloadInternetFile); });

    // From here on, the net commands ask this object for their save and folder dialogs.
    net.setDialogs(this);
    refresh();
}

void InternetMenu::refresh() {
    NetCommands& net = m_net;
    // The folder entry's caption is the settings' `down` value, converted from core text.
    m_folder->setText(fromCore(m_core.settings().down));
    for (const auto& [action, tag] : m_options) {
        action->setChecked(net.checked(tag));
        action->setEnabled(net.enabled(tag));
    }
}

std::string InternetMenu::saveFileAs(const std::string& caption, const std::string& folder,
                                     const std::string& name) {
    // QFileDialog asks before it replaces a file.
    const QString chosen =
        QFileDialog::getSaveFileName(m_window, coreText(caption), fromCore(folder + "/" + name));
    // QFileDialog returns an empty string on cancel, so callers see an empty std::string for a
    // cancelled dialog.
    return chosen.isEmpty() ? std::string() : toCore(chosen);
}

std::string InternetMenu::chooseFolder(const std::string& caption, const std::string& start) {
    const QString chosen =
        QFileDialog::getExistingDirectory(m_window, coreText(caption), fromCore(start));
    return chosen.isEmpty() ? std::string() : toCore(chosen);
}

void InternetMenu::bringToFront() {
    // `raise` lifts the window in the stacking order and `activateWindow` gives it the keyboard
    // focus; both steps are needed to bring it to the front.
    m_window->raise();
    m_window->activateWindow();
}

}  // namespace quib::ui
