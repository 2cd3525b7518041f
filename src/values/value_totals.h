#pragma once
// The value totals of one main window: the value-account index and the money accounts whose
// texts the system rewrites with the count, income, expense and balance of their children,
// plus the duration and money totals the menus show. It owns the index; every reference given
// to the constructor must outlive it. The decimal separator is the user's (a comma or a
// point), set by whoever knows the locale.
#include <optional>
#include <string>
#include <vector>

#include "values/account_index.h"
#include "values/value_sums.h"

namespace quib {

class ItemEditor;
class NodeRegistry;
class Store;
class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

class ValueTotals {
public:
    ValueTotals(Store& store, TreeLoader& loader, NodeRegistry& registry, ItemEditor& editor,
                const TxCharList& types, Ui& ui);
    ValueTotals(const ValueTotals&) = delete;
    ValueTotals& operator=(const ValueTotals&) = delete;

    void setDecimalSeparator(char separator) { m_separator = separator; }
    char decimalSeparator() const { return m_separator; }
    AccountIndex& accounts() { return m_accounts; }

    // --- the index, kept current by the loader, the store and the editor
    // A store was opened, created or filled from text: the index is read again.
    int account_rebuild() { return m_accounts.account_rebuild(m_store, m_ui); }
    bool accountNameExists(const std::string& text) const;
    void accountNameAdded(const std::string& text, int sx);
    void accountNameDeleted(const std::string& text);
    // An edit (or its undo) added a key (old empty), changed it, or removed it (new empty).
    void moneyDirKeyChanged(const std::string& oldKey, const std::string& newKey);
    int account_sxOf(const std::string& text) const { return m_accounts.account_sxOf(text); }

    // --- the accounts' texts
    // After a change at the item `ix`: the account it is (or lies directly in) and every
    // account above it are rewritten. Runs inside the change's transaction when there is one.
    void moneyTotalsRefresh(int ix);
    // False when an account of the chain could not be rewritten (an amount was no number, or
    // the store refused); nothing to do is true.
    bool money_recount(TreeNode* node);
    // Rewrites one account's text from its children (loaded first) through the editor, so it
    // is a change like any other. False when an amount was no number (the text stays) or the
    // edit failed.
    bool money_total(TreeNode* account);
    // The text money_total would give the account of `ix`, read from the store; none when
    // `ix` is no account or an amount is no number (reported).
    std::optional<std::string> computedText(int ix);

    // --- the menu totals
    // tag 1: the duration total of the items (links skipped); any other tag: "illegal key".
    void value_totalPh(const std::vector<ValueItem>& items, int tag);
    void money_totalHits(const std::vector<ValueItem>& hits);
    // The items a total reads: the children of `node` (loaded first) / nodes as they are.
    std::vector<ValueItem> childItems(TreeNode* node);
    static ValueItem itemOf(const TreeNode* node);

private:
    // The type and text of each child of `ix` as the store holds them, in list order.
    std::vector<ValueItem> storedChildItems(int ix);

    Store& m_store;
    TreeLoader& m_loader;
    NodeRegistry& m_registry;
    ItemEditor& m_editor;
    const TxCharList& m_types;
    Ui& m_ui;
    char m_separator = '.';
    AccountIndex m_accounts;
};

}  // namespace quib
