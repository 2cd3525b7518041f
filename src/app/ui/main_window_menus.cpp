// The menus of the main window and the dialogs of its store file commands.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QToolBar>
#include <QTreeView>

#include "app/command_tags.h"
#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "app/ui/content_list_panel.h"
#include "app/ui/feed_menu.h"
#include "app/ui/file_viewer.h"
#include "app/ui/history_buttons.h"
#include "app/ui/history_menus.h"
#include "app/ui/internet_menu.h"
#include "app/ui/main_window.h"
#include "app/ui/option_board.h"
#include "app/ui/page_export_dialog.h"
#include "app/ui/voktrain_window.h"
#include "app/ui/web_search_actions.h"
#include "app/voktrain_commands.h"
#include "app/web_search_commands.h"
#include "platform/detached_start.h"
#include "store/store.h"
#include "store/store_commands.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/version.h"

namespace quib::ui {

namespace {

// Each dialog remembers its own last folder; until one has been chosen (empty string), the
// user-data folder is offered instead.
QString startFolder(const QString& last, const DataFolders& folders) {
    return last.isEmpty() ? fromCore(folders.userData) : last;
}

}  // namespace

// The tag is stored in the action's data as well as captured, because buildMenus finds the save
// action for the toolbar by reading that data back. An empty key sequence means no shortcut. The
// action is returned so callers can make it checkable or add it to m_storeActions.
QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, int tag,
                                const QKeySequence& key) {
    QAction* action = menu->addAction(uiText(caption));
    action->setData(tag);
    if (!key.isEmpty()) action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, tag] { runCommand(tag); });
    return action;
}

// The commands that need a Qt file dialog are handled here in the window; save and compact go
// straight to the core, and every other tag is passed on to the core's dispatchCommand unchanged.
void MainWindow::runCommand(int tag) {
    // The pattern range is tested before the switch, so a pattern tag opens the new-store dialog
    // and never reaches the core's dispatch.
    if (tag >= kTagPatternFirst && tag <= kTagPatternLast) return newFromPatternDialog(tag);
    switch (tag) {
    case kTagSave: m_core->saveStore(); return;
    case kTagOpen: return openDialog();
    case kTagSaveAs: return saveAsDialog();
    case kTagNewFromText: return newFromTextDialog();
    case kTagDb2Txt: return saveAsTextDialog();
    case kTagCompact: m_core->compactStore(); return;
    default: m_core->dispatchCommand(tag);
    }
}

// The order matters: buildFileMenu fills m_storeActions before the toolbar loop below looks for
// the save action, and m_workshopMenu must exist before workshopMenuChanged is first called.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildViewMenu();
    // Until this line m_historyMenus is null, and historyChanged and markChanged drop their
    // updates.
    m_historyMenus = new HistoryMenus(menuBar(), m_core->access(), m_icons, this);
    new QShortcut(QKeySequence(Qt::Key_F4), this, [this] {
        QMenu* menu = m_historyMenus->historyMenu();
        // The popup is placed at the bottom-left of the history menu's title in the menu bar, as
        // if that title had been clicked.
        menu->popup(mapToGlobal(menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    });
    new QShortcut(QKeySequence("Ctrl+S"), this,
                  [this] { m_core->session().contentList().toggleSort(); });
    // The panel builds its menu on a new QMenu owned by the window.
    m_listPanel->buildMenu(new QMenu(this));
    // The feed menu is not kept in a member; the window owns it as its parent, and its commands
    // come back through runCommand.
    new FeedMenu(
        menuBar(), m_treeView, m_viewer, m_core->access(), m_parts->feeds(),
        [this](int tag) { runCommand(tag); }, this);
    m_workshopMenu = menuBar()->addMenu(tr("&Workshop"));
    m_infoMenu = menuBar()->addMenu("&Info");
    m_infoMenu->addAction("&About quIb ...", this, [this] {
        QMessageBox::about(this, "quIb", QStringLiteral("quIb %1\n\nNotes, files, web addresses "
                                                        "and feeds as items of one tree.")
                                             .arg(kVersion));
    });
    // An empty list gives the disabled "not found" entry until the core reports workshop entries.
    workshopMenuChanged({});
    QToolBar* tools = addToolBar(tr("Tools"));
    // QMainWindow's saveState and restoreState find tool bars by their object name.
    tools->setObjectName("tools");
    for (QAction* a : m_storeActions)
        if (a->data().toInt() == kTagSave) tools->addAction(a);
    m_widgets.tools = tools;
    m_widgets.model = m_model.get();
    // The toolbar and the model must be in m_widgets before the history buttons are bound to them.
    bindHistoryButtons(m_core->access(), m_widgets);
}

void MainWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu("&File");
    m_fileMenu = file;
    // Command 100 is dispatched to the core each time the File menu is about to open.
    connect(file, &QMenu::aboutToShow, this, [this] { m_core->dispatchCommand(100); });
    addCommand(file, "&openDB ...", kTagOpen);
    // Save is on Ctrl+A because Ctrl+S toggles the content list's sorting (see buildMenus).
    m_storeActions << addCommand(file, "&save", kTagSave, QKeySequence("Ctrl+A"));
    m_storeActions << addCommand(file, "save &as ...", kTagSaveAs);
    QMenu* patterns = file->addMenu("&newDB");
    // Tags 1 to 4 are passed to runCommand like any other tag; the pattern range test decides
    // whether they open the new-store dialog.
    addCommand(patterns, "Pattern: &standardDB  (minimalDB + Help) ...", 1);
    addCommand(patterns, "Pattern: &minimalDB  (Structure) ...", 2);
    addCommand(patterns, "Pattern: st&arterDB  (standardDB + Examples) ...", 3);
    addCommand(patterns, "Pattern: &fishingDB ...", 4);
    addCommand(file, "&txt2db ...", kTagNewFromText);
    QMenu* db2txt = file->addMenu("&db2txt");
    // The submenu's own action is a store action, so the whole db2txt submenu greys out without a
    // store.
    m_storeActions << db2txt->menuAction();
    addCommand(db2txt, "save ...", kTagDb2Txt);
    // These options only keep their check state in the action; their tags go to the core like
    // other commands when toggled.
    addCommand(db2txt, "add hotNotes file", kTagAddHotNotes)->setCheckable(true);
    addCommand(db2txt, "unTyped", kTagDb2TxtUntyped)->setCheckable(true);
    addCommand(db2txt, "unTabbed", kTagDb2TxtUntabbed)->setCheckable(true);
    addCommand(db2txt, "UTF-8", kTagDb2TxtUtf8)->setCheckable(true);
    m_storeActions << addCommand(file, "quibDB Vacuum", kTagCompact);
    file->addSeparator();
    m_recentMenu = file->addMenu("&reOpenDB");
    m_instancesMenu = file->addMenu("&Instances");
    // Other instances start and end on their own: the lists are read again when they open.
    for (QMenu* menu : {m_recentMenu, m_instancesMenu})
        connect(menu, &QMenu::aboutToShow, this, [this] {
            // While the core is busy the lists are not refreshed and keep their previous entries.
            if (!m_core->busy().active()) m_core->refreshStoreMenus();
        });
    file->addSeparator();
    addCommand(file, "&Close", kTagClose, QKeySequence("Alt+F4"));
    QMenu* settings = menuBar()->addMenu("&Settings");
    m_settingsMenu = settings;
    // The window's own options stay open without a store; what reads the store does not.
    m_storeActions << addCommand(settings, "DB Test && Repair", kTagDbTest);
    auto* internet = new InternetMenu(
        settings, m_treeView, m_core->access(), m_parts->net(),
        [this](int tag) { runCommand(tag); }, this);
    // The submenu as a whole is disabled without a store, including the web search entries added
    // to it below.
    m_storeActions << internet->menu()->menuAction();
    new WebSearchActions(internet->menu(), m_widgets, m_viewer, m_core->access(),
                         m_parts->webSearch(), m_parts->exec());
    // Every action collected so far starts disabled until storeCommandsEnabled(true) is called.
    storeCommandsEnabled(false);
}

void MainWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu("&Tools && Views");
    m_toolsMenu = view;
    // These plain numeric tags fall through runCommand's switch to the core's dispatchCommand.
    addCommand(view, "maximized / normal window", 561);
    addCommand(view, "+ hight (window)", 562);
    addCommand(view, "-  hight (window)", 563);
    addCommand(view, "centre/normal splitter", 900);
    addCommand(view, "exchange &size && focus   ==> ESC, OR DClick free background", 532);
    addCommand(view, "exchange &view of content  ( treeView <=> listView )", 533);
    // Esc only where no editor wants it: on the tree and the list themselves.
    for (QWidget* w : {static_cast<QWidget*>(m_treeView), static_cast<QWidget*>(m_contentList)})
        for (QKeySequence key : {QKeySequence(Qt::Key_Escape), QKeySequence("Shift+Esc")})
            new QShortcut(key, w, [this] { runCommand(532); }, Qt::WidgetShortcut);
    // Tab leaves the tree for the text or picture panel when one is shown.
    new QShortcut(QKeySequence(Qt::Key_Tab), m_treeView, [this] {
        // A widget shortcut on Tab takes the key from the tree, so the move on to the next widget
        // in the focus chain is done here by hand.
        if (m_viewer->isVisible()) m_viewer->setFocus();
        else m_treeView->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence("Ctrl+Shift+J"), this, [this] {
        // Opens the instances menu at the tree's top-left corner, without going through the File
        // menu.
        m_instancesMenu->popup(mapToGlobal(m_treeView->geometry().topLeft()));
    });
    addCommand(view, "move view content   ==> Ctrl + Arrows, OR Click && Hold free background", 551);
    addCommand(view, "move view content right", 552, QKeySequence("Ctrl+Shift+Right"));
    addCommand(view, "move view content left", 553, QKeySequence("Ctrl+Shift+Left"));
    // The clock option is kept in a member and made checkable; like the others, its tag goes to
    // the core.
    m_clockAction = addCommand(view, "Show: Time in Menu \"File\"", 630);
    m_clockAction->setCheckable(true);
    view->addSeparator();
    addCommand(view, "new quIb instance  ( Ctrl+J )  OR  local menu  ( Shift+Ctrl+J )", 903,
               QKeySequence("Ctrl+J"));
    view->addSeparator();
    addCommand(view, "treePage", kTagTreePage, QKeySequence("Ctrl+5"));
    // The export dialog is made once, owned by the window, and handed to the page export part.
    m_parts->pageExport().setDialogs(new PageExportDialog(this));
    addCommand(view, "treePage  -  &Optionen ...", kTagTreePageOptions,
               QKeySequence("Ctrl+Shift+5"));
    // The option board is made the same way, once and owned by the window.
    m_parts->pageOptions().setBoard(new ToptionBoard(this));
    view->addSeparator();
    // Page analysis reads the store, so it is a store action.
    m_storeActions << addCommand(view, "dEvO page analysis (Wikipedia, Prototype)", kTagDevo);
    addVokTrainCommand(view);
    addPadCommand(view);
}

// Made once, so its check boxes keep their state between lessons. Only from the tree with
// no edit running.
void MainWindow::addVokTrainCommand(QMenu* menu) {
    QAction* action =
        addCommand(menu, "&Vocabulary-Trainer ...", kTagVokTrain, QKeySequence("Ctrl+8"));
    // With a widget context and the action added to the tree view, Ctrl+8 works only while the
    // tree has focus.
    action->setShortcutContext(Qt::WidgetShortcut);
    m_treeView->addAction(action);
    m_storeActions << action;
    m_parts->vokTrain().setWindow(new VokTrainDialog(this));
    // While the menu is open the entry also needs tree focus and no edit running. When the menu
    // hides, enabling goes back to "store open" only, so the Ctrl+8 shortcut on the tree works
    // again.
    connect(menu, &QMenu::aboutToShow, this, [this, action] {
        action->setEnabled(m_core->session().store().isOpen() && m_treeView->hasFocus() &&
                           !m_core->session().isEditing());
    });
    connect(menu, &QMenu::aboutToHide, this,
            [this, action] { action->setEnabled(m_core->session().store().isOpen()); });
}

void MainWindow::historyChanged(const std::vector<HistoryEntry>& entries, int position) {
    if (m_historyMenus) m_historyMenus->showHistory(entries, position);
}

void MainWindow::markChanged(const std::string& caption) {
    if (m_historyMenus) m_historyMenus->showMark(caption);
}

// One switch for every store-dependent action, the submenu actions and the toolbar's save button
// included.
void MainWindow::storeCommandsEnabled(bool enabled) {
    for (QAction* a : m_storeActions) a->setEnabled(enabled);
}

// Both menus are cleared and rebuilt from the given lists each time, so stale entries never
// remain.
void MainWindow::storeMenusChanged(const StoreMenus& menus) {
    m_recentMenu->clear();
    for (const StoreMenuEntry& e : menus.recent) {
        QAction* a = m_recentMenu->addAction(fromCore(e.caption));
        a->setEnabled(e.enabled);
        // A recent store opens in an instance of its own, like any store file item.
        connect(a, &QAction::triggered, this, [this, path = e.caption] { startInstance(path); });
    }
    m_instancesMenu->clear();
    for (const StoreMenuEntry& e : menus.instances) {
        QAction* a = m_instancesMenu->addAction(fromCore(e.caption));
        a->setEnabled(e.enabled);
        // The other instance is addressed by its window title, the title prefix followed by its
        // store caption, and asked to restore and show itself.
        std::string title = kTitlePrefix + e.caption;
        connect(a, &QAction::triggered, this,
                [this, title] { m_instances.send(title, kMessageRestoreAndShow); });
    }
}

// The flat list is made into up to three menu levels, and an entry's level must be 0, 1 or 2.
// levels[k] is the open submenu for level k, and an entry whose level has none goes into the top
// menu. Example: A (level 0, with children), B (level 1), C (level 0, no children), D (level 1): B
// goes into A's submenu, C clears levels[1], and D lands in the top menu.
void MainWindow::workshopMenuChanged(const std::vector<WorkshopEntry>& entries) {
    m_workshopMenu->clear();
    if (entries.empty()) {
        m_workshopMenu->addAction("Item \"Workshop // quIb\" not found")->setEnabled(false);
        return;
    }
    QMenu* levels[3] = {m_workshopMenu, nullptr, nullptr};
    for (const WorkshopEntry& e : entries) {
        QMenu* into = levels[e.level] ? levels[e.level] : m_workshopMenu;
        if (e.separator) {
            into->addSeparator();
            continue;
        }
        QAction* a = into->addAction(m_icons.icon(e.image, -1), fromCore(e.caption));
        // An entry closes the submenu of the level below it, so later deeper entries cannot attach
        // to an earlier sibling's submenu.
        if (e.level < 2) levels[e.level + 1] = nullptr;
        TreeNode* node = e.node;
        // The node pointer is held in the action until the next call clears the menu.
        connect(a, &QAction::triggered, this, [this, node] {
            // File, e-mail and web entries are executed; the others are shown in the tree.
            if (!m_parts->exec().workshopChosen(node))
                m_core->session().loader().node_setSelectedPos(node, true, false);
        });
        // Only entries at levels 0 and 1 with children get a submenu, so level 2 is the deepest; a
        // level-2 node's children are not shown.
        if (e.level < 2 && node->childCount() > 0) {
            auto* sub = new QMenu(fromCore(e.caption), into);
            a->setMenu(sub);
            levels[e.level + 1] = sub;
        }
    }
}

// The same executable is started again, detached, with the store path as its only argument. An
// empty error string means it started; otherwise the message lists the path and the error,
// separated by "\r".
void MainWindow::startInstance(const std::string& storePath) {
    const std::string program =
        QFile::encodeName(QApplication::applicationFilePath()).toStdString();
    const std::string error = startDetached({program, toOsPath(storePath)});
    if (!error.empty())
        m_ui.message("quIb could not be started for:\r" + storePath + "\r\r" + error);
}

void MainWindow::openDialog() {
    QString path = QFileDialog::getOpenFileName(this, "open database",
                                                startFolder(m_lastOpenFolder, m_core->folders()),
                                                "database (*.quib)");
    // A cancelled dialog returns an empty path, and nothing is opened or remembered.
    if (path.isEmpty()) return;
    m_lastOpenFolder = QFileInfo(path).absolutePath();
    m_core->openStore(pathToCore(path));
}

// Returns an empty string when cancelled. It proposes the lost store's base name
// ("/data/notes.quib" proposes "notes") in the last save-as folder, but does not update that
// folder. Unlike saveAsDialog, overwriting still asks for confirmation.
std::string MainWindow::askRescuePath(const std::string& lostPath) {
    QFileDialog dialog(this, "save the store under a new name",
                       startFolder(m_lastSaveAsFolder, m_core->folders()), "quib DB (*.quib)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".quib" added.
    dialog.setDefaultSuffix("quib");
    dialog.selectFile(QFileInfo(pathFromCore(lostPath)).completeBaseName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return pathToCore(dialog.selectedFiles().first());
}

void MainWindow::saveAsDialog() {
    const std::string& current = m_core->session().store().currentTreeFileName();
    QFileDialog dialog(this, "save database", startFolder(m_lastSaveAsFolder, m_core->folders()),
                       "quib DB (*.quib)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks nothing before an existing file is overwritten; the chosen path goes to saveStoreAs
    // as it is.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix("quib");
    // completeBaseName drops only the last suffix: "my.notes.quib" proposes "my.notes".
    dialog.selectFile(QFileInfo(pathFromCore(current)).completeBaseName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    m_lastSaveAsFolder = QFileInfo(path).absolutePath();
    m_core->saveStoreAs(pathToCore(path));
}

void MainWindow::newFromTextDialog() {
    QString path = QFileDialog::getOpenFileName(this, "open text file",
                                                startFolder(m_lastTextFolder, m_core->folders()),
                                                "Text (plain) (*.txt)");
    if (path.isEmpty()) return;
    // The folder is remembered only after a file was chosen, for the next text import.
    m_lastTextFolder = QFileInfo(path).absolutePath();
    m_core->newFromText(pathToCore(path));
}

void MainWindow::saveAsTextDialog() {
    // No folder is remembered here; the dialog always starts in the user-data folder.
    QFileDialog dialog(this, "Save as text file", pathFromCore(m_core->folders().userData),
                       "Plain-Text (*.txt)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    const std::string& current = m_core->session().store().currentTreeFileName();
    dialog.selectFile(QFileInfo(fromCore(current)).completeBaseName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    m_core->saveAsText(pathToCore(dialog.selectedFiles().first()));
}

void MainWindow::newFromPatternDialog(int tag) {
    std::string pattern = patternStorePath(m_core->folders().patternFolder(), tag);
    // The pattern file is checked before any dialog, so a missing pattern never asks for a target
    // name.
    if (!fileExists(pattern)) {
        m_ui.message("source not exists = \r" + pattern);
        return;
    }
    QFileDialog dialog(this, "save new database",
                       startFolder(m_lastPatternFolder, m_core->folders()), "quib DB (*.quib)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("quib");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    m_lastPatternFolder = QFileInfo(path).absolutePath();
    const std::string corePath = pathToCore(path);
    // The new store opens in an instance of its own only if the core reports success; this window
    // keeps its current store.
    if (m_core->newFromPattern(tag, corePath)) startInstance(corePath);
}

}  // namespace quib::ui
