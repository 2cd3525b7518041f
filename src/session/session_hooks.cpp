// The hooks through which the store, the tree loader, the links and the editor reach the
// parts of the session above them, and what they pass on to its view and its owner.
#include "session/store_session.h"
#include "util/scoped_flag.h"

namespace quib {

// Members are built in their declaration order, not this list's order, so every member passed to a
// later one (m_parts bundles store, tree, loader, registry, types and icons for the editor, paster
// and reports) must be declared before it.
StoreSession::StoreSession(SessionPlatform platform)
    : m_platform(platform),
      m_store(platform.ui),
      m_icons(platform.fileIcons),
      m_loader(m_store, m_tree, m_registry, m_types, &m_icons, platform.ui),
      m_list(m_store, m_loader, platform.ui, *this),
      m_search(m_store, &m_tree, &m_loader, m_types, platform.ui),
      m_recorder(platform.ui, this),
      m_parts{
          m_store,     m_tree,         m_loader,       m_registry, m_types,
          platform.ui, platform.shell, platform.clock, &m_icons,   static_cast<LinkHooks&>(*this)},
      m_editor(m_parts, m_recorder, *this),
      m_paster(m_parts, m_editor, *this, platform.settings, platform.clipboard),
      m_recognition(&platform.ui),
      m_values(m_store, m_loader, m_registry, m_editor, m_types, platform.ui),
      m_reports(m_parts, m_editor, static_cast<EditingHooks&>(*this), platform.settings),
      m_keys(m_store, platform.ui, platform.clipboard) {
    // Hooks are set only once every member exists; the destructor clears them again.
    m_store.setHooks(static_cast<StoreHooks*>(this));
    m_loader.setHooks(static_cast<TreeHooks*>(this));
    m_paster.setFileRecognizer(&m_recognition);
    // Items reached by a search count as history visits; strings the search changes mark the store
    // edited and the recorder dirty.
    m_search.setHistoryHook([this](TreeNode* node) { historyAdd(node); });
    m_search.setStringsChangedHook([this] {
        setEdited();
        m_recorder.markDirty();  // a change the recorder does not hold
    });
}

StoreSession::~StoreSession() {
    // Detaches the recognizer and the hooks first, so the store and loader stop calling back into
    // a session being destroyed.
    m_paster.setFileRecognizer(nullptr);
    m_store.setHooks(nullptr);
    m_loader.setHooks(nullptr);
}

void StoreSession::setView(SessionView* view) {
    // A null view falls back to m_noView, so m_view is never null and callers use it without a
    // check; the new view is brought up to date on the save button.
    m_view = view ? view : &m_noView;
    saveButtonEnabled(m_recorder.saveEnabled());
}

void StoreSession::setEdited() {
    // Every edit drops the last search before the owner hears of it.
    m_search.clearLastSearch();
    m_events->edited();
}

void StoreSession::countsChanged(int items, int strings) {
    m_events->countsChanged(items, strings);
}

void StoreSession::userActivity() {
    m_events->userActivity();
}

bool StoreSession::editSoundsOn() {
    return m_platform.settings.sndx;
}

// --- the edit recorder

void StoreSession::itemCreated(const NewItem& item) {
    m_editor.itemCreated(item);
}

// --- the value-account index and the accounts

bool StoreSession::accountNameExists(const std::string& text) {
    return m_values.accountNameExists(text);
}

void StoreSession::accountNameAdded(const std::string& text, int sx) {
    m_values.accountNameAdded(text, sx);
}

void StoreSession::accountNameDeleted(const std::string& text) {
    m_values.accountNameDeleted(text);
}

void StoreSession::moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey) {
    m_values.moneyDirKeyChanged(oldKey, newKey);
}

void StoreSession::moneyTotalsRefresh(int ix) {
    // The accounts' rewrites are no edits of the user's: they make no sound.
    ScopedFlag quiet(m_platform.settings.sndx, false);
    m_values.moneyTotalsRefresh(ix);
}

// --- the content list, history and marks

void StoreSession::contentListRefresh() {
    m_list.test8reListOld(nullptr);
}

void StoreSession::contentListLeaving(TreeNode* node) {
    m_list.leaving(node);
}

void StoreSession::historyAdd(TreeNode* node) {
    // Every history change is shown at once, together with the mark's caption.
    m_history.add(node);
    showHistory();
}

void StoreSession::historyEdited(TreeNode* node) {
    // Both the history and the mark may hold the edited node, so both update their captions.
    m_history.edited(node);
    m_mark.edited(node);
    showHistory();
}

void StoreSession::showHistory() {
    m_view->historyChanged(m_history.entries(), m_history.position());
    m_view->markChanged(m_mark.caption());
}

// Before a node leaves, the history and the mark forget it and the owner is told while the node
// still exists; only then does the registry drop it. Gives nullopt when the registry has no node
// for ix.
std::optional<TakenNode> StoreSession::takeNode(int ix) {
    TreeNode* node = m_registry.find(ix);
    if (!node) return std::nullopt;
    m_history.remove(node);
    m_mark.remove(node);
    showHistory();
    m_events->nodeGoing(node);
    TakenNode taken;
    // Only a positive ix has text; for ix -5, hasText is false. previousSibling is 0 for a first
    // child.
    taken.hasText = ix > 0;
    taken.text = node->text();
    TreeNode* previous = node->previousSibling();
    taken.previousSibling = previous ? previous->data() : 0;
    m_registry.remove(ix);
    return taken;
}

// --- deleted files, kept by the target folders

bool StoreSession::mayRenameFile(const std::string& path) {
    // The deleted-files calls are all passed on to the keeper.
    return m_keeper->mayRenameFile(path);
}

bool StoreSession::keepsDeletedFiles() {
    return m_keeper->keepsDeletedFiles();
}

bool StoreSession::moveToDeletedFiles(const std::string& path, std::string& kept) {
    return m_keeper->moveToDeletedFiles(path, kept);
}

bool StoreSession::restoreFromDeletedFiles(const std::string& path, const std::string& kept) {
    return m_keeper->restoreFromDeletedFiles(path, kept);
}

// --- the pending clone

TreeNode* StoreSession::pendingClone() {
    // The pending clone is held by item number and looked up each time, so this gives null once
    // its node has left the registry.
    return m_pendingClone ? m_registry.find(m_pendingClone) : nullptr;
}

void StoreSession::pendingCloneEdited() {
    // Forgets the pending clone without resetting its look.
    m_pendingClone = 0;
}

}  // namespace quib
