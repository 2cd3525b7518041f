#include "app/txp1.h"

#include <chrono>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "values/value_totals.h"
#include "model/type_ids.h"
#include "util/version.h"

namespace quib {

Txp1::Txp1(Platform platform)
    : m_platform(platform), m_store(platform.ui),
      m_icons(platform.fileIcons),
      m_loader(m_store, m_tree, m_registry, m_types, &m_icons, platform.ui) {
    m_store.setHooks(static_cast<StoreHooks*>(this));
    m_loader.setHooks(static_cast<TreeHooks*>(this));
    registerCommands();
    m_edit = std::make_unique<EditCommands>(*this);
    m_edit->registerCommands(m_commands);
    m_subsystems = std::make_unique<Subsystems>(*this, m_commands);
}

Txp1::~Txp1() {
    close();
    m_store.setHooks(nullptr);
}

void Txp1::close() {
    if (m_store.isOpen()) m_store.DB_close();
    // A closed window no longer answers for its store.
    if (!m_title.empty()) m_platform.instances.withdraw(m_title);
}

double Txp1::secondsNow() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Txp1::setTitleFor(const std::string& path) {
    std::string title = kTitlePrefix + path;
    if (!m_title.empty() && m_title != title) m_platform.instances.withdraw(m_title);
    m_title = title;
    m_platform.instances.announce(title, [this](int message) {
        if (m_busy.active()) return;
        if (message == kMessageRestoreAndShow) m_view->restoreAndShow();
        if (message == kMessageStartSearch) m_view->startSearchFromBox();
    });
    showTitle();
}

void Txp1::showTitle() {
    m_view->setTitle(m_store.isWriteProtected() ? m_title + "  [read-only]" : m_title);
}

void Txp1::setEdited() {
    m_isEdited = true;
    m_autosave.changed(secondsNow());
    m_view->searchResultsCurrent(false);
    m_search.clearLastSearch();
}

void Txp1::countsChanged(int items, int strings) { m_view->showCounts(items, strings); }

void Txp1::storeOpened(bool existedBefore, bool reloading) {
    m_view->storeCommandsEnabled(true);
    m_edit->storeOpened(reloading);
    // Before the first level loads: new items are checked against the account names.
    if (!reloading && m_subsystems) m_subsystems->values().account_rebuild();
    if (reloading || !existedBefore) return;
    if (m_store.isWriteProtected()) {
        showTitle();
        m_view->showStatus("   read-only: " + m_store.currentTreeFileName());
    }
    m_view->applyPlacement(m_store.settingsRows());
    TreeNode* root = m_loader.loadRoot();
    // The first level is what a user looks for on opening a store.
    m_loader.node_loadChildren(root);
    m_tree.setExpanded(root, true);
    int selected = m_store.settingsRows().selected;
    if (selected > 0 && m_loader.ix_show(selected)) historyAdd(m_tree.selected());
    if (!m_tree.selected()) m_tree.select(root);
    listAtStart();
    rebuildWorkshopMenu();
}

void Txp1::collectSettingsRows(StoreSettingsRows& rows) {
    TreeNode* selected = m_tree.selected();
    if (selected && selected->data() > 0) rows.selected = selected->data();
    m_view->collectPlacement(rows);
}

void Txp1::saveSettingsFile() {
    m_view->collectSettings(m_settings);
    if (m_tree.isEmpty()) m_settings.lasttree.clear();
    else m_settings.lasttree = m_store.currentTreeFileName();
    saveSettings(m_settings, m_ini);
    if (m_recent) m_recent->mergeFromDisk();
    if (!m_folders.userSettings.empty()) m_ini.save(m_folders.settingsFile());
}

void Txp1::storeClosed() {
    m_edit->storeClosed();
    m_view->storeCommandsEnabled(false);
    m_view->showCounts(0, 0);
}

void Txp1::menusRebuilt(const StoreMenus& menus) {
    m_menus = menus;
    m_view->storeMenusChanged(menus);
}

std::optional<TakenNode> Txp1::takeNode(int ix) {
    TreeNode* node = m_registry.find(ix);
    if (!node) return std::nullopt;
    m_history.remove(node);
    m_mark.remove(node);
    showHistory();
    // Its workshop menu entry would name a node that is gone.
    if (std::erase_if(m_workshop, [node](const WorkshopEntry& e) { return e.node == node; }) > 0)
        m_view->workshopMenuChanged(m_workshop);
    TakenNode taken;
    taken.hasText = ix > 0;
    taken.text = node->text();
    TreeNode* previous = node->previousSibling();
    taken.previousSibling = previous ? previous->data() : 0;
    m_registry.remove(ix);
    return taken;
}

void Txp1::storeRolledBack() {
    // Nodes loaded since the batch began may show rows that are gone: start over from the
    // store as it is.
    int selected = m_tree.selected() ? m_tree.selected()->data() : 1;
    m_edit->editor().treeReset();
    m_history.clear();  // they hold nodes of the tree that goes now
    m_mark.clear();
    showHistory();
    m_list.clear();
    m_pendingClone = 0;
    m_tree.clear();
    m_registry.clear();
    if (m_store.isOpen()) {
        m_loader.loadRoot();
        m_loader.ix_show(selected > 0 ? selected : 1);
        listAtStart();
    }
}

void Txp1::resetMainWindow() {
    if (m_subsystems) m_subsystems->exec().storeClosing();
    m_isEdited = false;
    m_view->searchResultsCurrent(false);
    m_pendingClone = 0;
    resetSearch();
    m_edit->editor().treeReset();
    // History, mark and list hold nodes of the tree that goes now.
    m_history.clear();
    m_mark.clear();
    showHistory();
    m_list.clear();
    m_tree.clear();
    m_registry.clear();
    m_icons.clear();
    m_workshop.clear();
    m_view->workshopMenuChanged(m_workshop);
}

void Txp1::nodeExpanding(TreeNode* node) {
    if (node && node->hasChildHolder()) m_loader.node_loadChildren(node);
}

void Txp1::nodeSelected(TreeNode* node) {
    if (node && node->data() != m_pendingClone) finishPendingClone();
    m_tree.select(node);
    m_autosave.activity();
    if (node && node != m_list.listedNode() && node->type() != txBlankLine)
        m_list.showListView(node, false);
}

void Txp1::clockTick(double now) {
    if (m_busy.active()) return;
    BusyState::Scope busy(m_busy);
    clockTickNow(now);
}

void Txp1::clockTickNow(double now) {
    if (m_edit->editor().busy()) m_autosave.activity();  // no save while an edit is open
    // A vanished file is saved only when the user asks: it needs a new path.
    if (m_store.isOpen() && m_autosave.tick(now) && !m_store.fileVanished()) saveStore();
}

}  // namespace quib
