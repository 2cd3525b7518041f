#include "values/value_totals.h"

#include "editing/edit_step.h"
#include "editing/item_editor.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/ui.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree_loader.h"
#include "tree/tree_node.h"

namespace quib {

namespace {

bool isAccount(const TreeNode* node) {
    return node && node->data() > 0 && node->type() == txMoneyDir && !node->isLink();
}

// Sets a flag of the editor for the length of a scope.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_old(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

}  // namespace

ValueTotals::ValueTotals(Store& store, TreeLoader& loader, NodeRegistry& registry,
                         ItemEditor& editor, const TxCharList& types, Ui& ui)
    : m_store(store),
      m_loader(loader),
      m_registry(registry),
      m_editor(editor),
      m_types(types),
      m_ui(ui) {}

bool ValueTotals::accountNameExists(const std::string& text) const {
    const std::string key = account_key(text);
    return !key.empty() && m_accounts.containsKey(key);
}

void ValueTotals::accountNameAdded(const std::string& text, int sx) {
    const std::string key = account_key(text);
    if (!key.empty()) m_accounts.put(key, sx);
}

void ValueTotals::accountNameDeleted(const std::string& text) {
    m_accounts.remove(account_key(text));
}

void ValueTotals::moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey) {
    if (oldKey == newKey) return;
    if (oldKey.empty()) {
        m_accounts.account_note("", newKey, true, m_ui);
    } else if (newKey.empty()) {
        m_accounts.remove(oldKey);
    } else {
        m_accounts.account_note(oldKey, newKey, false, m_ui);
    }
}

ValueItem ValueTotals::itemOf(const TreeNode* node) {
    return {node->isLink() ? -node->type() : node->type(), node->text()};
}

std::vector<ValueItem> ValueTotals::childItems(TreeNode* node) {
    std::vector<ValueItem> items;
    if (!node) return items;
    if (node->hasChildHolder()) m_loader.node_loadChildren(node);
    items.reserve(static_cast<size_t>(node->childCount()));
    for (int i = 0; i < node->childCount(); ++i) {
        const TreeNode* child = node->child(i);
        if (child->data() > 0) items.push_back(itemOf(child));
    }
    return items;
}

void ValueTotals::moneyTotalsRefresh(int ix) {
    if (ix <= 0) return;
    if (TreeNode* node = m_registry.find(ix)) money_recount(node);
}

bool ValueTotals::money_recount(TreeNode* node) {
    if (!node || node->data() <= 0) return true;
    TreeNode* account = isAccount(node) ? node : node->parent();
    if (!isAccount(account)) return true;
    bool done = true;
    // Inside a running change the change shows the busy cursor and ends it.
    const bool ownCursor = !m_editor.busy();
    if (ownCursor) m_ui.setBusy(true);
    {
        // Joins the transaction of the change that called; a change that has committed
        // already (a delete, a paste) gets one transaction for the whole chain.
        EditStep step(m_editor);
        // Each account reads the computed part of the one below it, so the chain goes
        // upwards. An account that could not be rewritten leaves those above it as they were.
        while (isAccount(account) && (done = !step.failed() && money_total(account)))
            account = account->parent();
        if (!step.finish()) done = false;
    }
    if (ownCursor) m_ui.setBusy(false);
    return done;
}

bool ValueTotals::money_total(TreeNode* account) {
    if (!isAccount(account)) return false;
    std::optional<AccountSums> sums = sumAccountChildren(childItems(account), m_separator, m_ui);
    if (!sums) return false;
    const std::string text =
        accountNamePart(account->text()) + accountComputedPart(*sums, m_separator);
    if (text == account->text()) return true;
    // Written as an edit of the item, but not as a step of its own: the change that caused
    // it is recorded, and its undo or redo counts the accounts again.
    EditState& state = m_editor.state();
    FlagScope recount(state.accountRecount, true);
    FlagScope recording(state.recordingOn, false);
    std::string typed = m_types.editText(txMoneyDir, text);
    const EditOutcome outcome = m_editor.node_Edited(account, typed);
    return outcome == EditOutcome::Committed || outcome == EditOutcome::Unchanged;
}

std::vector<ValueItem> ValueTotals::storedChildItems(int ix) {
    std::vector<ValueItem> items;
    std::optional<std::vector<int32_t>> children = m_store.childrenOf(ix);
    // The level is read as the tree reads one: in one read transaction, each row joined with its
    // string. Row by row, the engine would take and drop its shared lock twice per child.
    std::vector<Store::LevelItem> level;
    if (!children || !m_store.readLevel(ix, *children, level)) return items;
    items.reserve(level.size());
    for (Store::LevelItem& child : level) {
        if (child.ix <= 0 || !child.found) continue;
        items.push_back({child.tx, child.sx > 0 ? std::move(child.text) : std::string()});
    }
    return items;
}

std::optional<std::string> ValueTotals::computedText(int ix) {
    std::optional<ItemRow> row = m_store.readItemRow(ix);
    if (!row || row->tx != txMoneyDir) return std::nullopt;
    std::string text;
    m_store.readStringInto(row->sx, text);
    std::vector<ValueItem> items = storedChildItems(ix);
    std::optional<AccountSums> sums = sumAccountChildren(items, m_separator, m_ui);
    if (!sums) return std::nullopt;
    return accountNamePart(text) + accountComputedPart(*sums, m_separator);
}

void ValueTotals::value_totalPh(const std::vector<ValueItem>& items, int tag) {
    if (tag != 1) {
        m_ui.message("illegal key");
        return;
    }
    ValueMessage shown = phTotal(items);
    m_ui.message(shown.text, shown.caption);
}

void ValueTotals::money_totalHits(const std::vector<ValueItem>& hits) {
    if (std::optional<std::string> total = moneyHitsTotal(hits, m_separator, m_ui))
        m_ui.message(*total);
}

}  // namespace quib
