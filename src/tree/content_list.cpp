// Listing an item: context rows, separator, children, the path bar and the status text.
#include "tree/content_list.h"

#include <algorithm>

#include "model/node_look.h"
#include "model/type_ids.h"
#include "platform/ui.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/tree_loader.h"
#include "util/scoped_flag.h"

namespace quib {

namespace {

// A row keeps the node's text, image and overlay and points at the node; context stays false.
ListRow rowFor(TreeNode* node) { return {node->text(), node->image(), node->overlay(), node}; }

// Also false for a null node, as with the parent of the root.
bool isReportNode(const TreeNode* node) { return node && isReportType(node->type()); }

}  // namespace

ContentList::ContentList(Store& store, TreeLoader& loader, Ui& ui, ContentListHost& host)
    : m_store(store), m_loader(loader), m_ui(ui), m_host(host) {}

// True means stop: a listing is already running, a label edit is open, the node is null (beep and
// message), or the node is a blank line.
bool ContentList::listStopped(TreeNode* node) {
    if (m_listing) {
        m_ui.message("internal Flag: showListView already running");
        return true;
    }
    if (m_host.isEditing()) return true;
    if (!node) {
        m_ui.beep();
        m_ui.message("internal showListView: proc nil - cancel");
        return true;
    }
    return node->type() == txBlankLine;
}

bool ContentList::showListView(TreeNode* node, bool addToHistory) {
    if (listStopped(node)) return false;
    // m_listing stays set while the listing runs, so a nested call is refused in listStopped.
    ScopedFlag running(m_listing);
    // The selected node is taken before the rows change, so it can be selected again after the new
    // listing.
    TreeNode* toSelect = nodeAt(m_selected);
    node = listTarget(node, toSelect, addToHistory);
    // Children still behind a holder are loaded before they are counted and listed.
    if (node->hasChildHolder()) m_loader.node_loadChildren(node);
    m_listed = node;
    m_alpha = false;
    m_keyMode = node->type() == txKey;
    // The path bar and the history follow the new node before the rows are built, even if building
    // them fails.
    fillPathBar();
    if (addToHistory) m_host.historyAdd(node);

    std::vector<ListRow> rows;
    std::optional<ItemRow> item = m_store.readItemRow(node->data());
    // sx 0 means no string, so no context rows. A failure empties the list and returns false, but
    // m_listed keeps the new node.
    if (item && item->sx > 0 && !addContextRows(item->sx, rows)) {
        m_rows.clear();
        m_selected = -1;
        m_host.listChanged();
        return false;
    }
    m_contextCount = static_cast<int>(rows.size());
    // The separator comes only after context rows, and never in key mode.
    if (m_contextCount > 0 && !m_keyMode) rows.push_back({" ", kSeparatorImage, -1, nullptr});
    addChildRows(rows);
    // The hidden count feeds the status text.
    int hidden = m_hideUp ? hideUpLinks(rows) : 0;
    finishListing(std::move(rows), toSelect, hidden);
    return true;
}

// A link or a report entry is listed through its origin; its parent's context row is then
// the one to select.
TreeNode* ContentList::listTarget(TreeNode* node, TreeNode*& toSelect, bool addToHistory) {
    // Only links and children of report nodes are redirected.
    TreeNode* parent = node->parent();
    if (!node->isLink() && !isReportNode(parent)) return node;
    // An item with several origins is listed as itself.
    if (hasSeveralOrigins(m_store, node->data())) return node;
    TreeNode* origin = stringNonLink2nodeOrigin(m_store, m_loader, node->text());
    // Without a distinct origin, the node is listed as itself.
    if (!origin || origin == node) return node;
    toSelect = parent;
    // The node itself goes into the history; showListView then adds the origin.
    if (addToHistory && !isReportNode(parent)) m_host.historyAdd(node);
    return origin;
}

void ContentList::fillPathBar() {
    m_pathBar.clear();
    // The root has no parent, so the bar holds just one row for it.
    if (TreeNode* parent = m_listed->parent()) m_pathBar.push_back(rowFor(parent));
    m_pathBar.push_back(rowFor(m_listed));
    m_host.pathBarChanged();
}

// False when a user's parent cannot be found: the tree and the store disagree.
bool ContentList::addContextRows(int sx, std::vector<ListRow>& rows) {
    // sx_sx2ixe loads the items that use string sx into ixeList.
    m_store.sx_sx2ixe(sx);
    std::vector<int32_t> users = m_store.ixeList().values();
    // Over kMaxContextRows users, no context rows are shown at all, and the call still succeeds.
    if (users.size() > static_cast<size_t>(kMaxContextRows)) return true;
    for (int32_t ix : users) {
        // The listed item is not its own context.
        if (ix == m_listed->data()) continue;
        // Users not yet in the tree have their branch built so their parents can be shown.
        if (!m_loader.nodeOf(ix)) m_loader.node_buildUpTree(ix, true);
        TreeNode* user = m_loader.nodeOf(ix);
        if (user && !user->parent()) continue;  // the root has no parent to show
        if (!user) {
            m_ui.message("internal showListView: internal yNode n.a. - cancel");
            return false;
        }
        TreeNode* parent = user->parent();
        ListRow row = rowFor(parent);
        // The link overlay marks users that are links, except under report parents.
        row.overlay = user->isLink() && !isReportNode(parent) ? overlayLink : -1;
        row.context = true;
        // Report parents go to the front, each new one ahead of the earlier ones; others keep
        // store order.
        if (isReportNode(parent)) rows.insert(rows.begin(), row);
        else rows.push_back(row);
    }
    return true;
}

void ContentList::addChildRows(std::vector<ListRow>& rows) {
    m_cutNote.clear();
    const int count = m_listed->childCount();
    for (int i = 0; i < count; ++i) {
        // With 1500 children, only indices 0 to 999 are looked at; holder nodes among them add no
        // row, so fewer than 1000 rows can result.
        if (i == kMaxChildRows) {
            // Said in the status text, not in a box: a box would stop the window from opening
            // on a store whose root has that many children, and come again at every listing.
            m_cutNote = "to many item (" + std::to_string(count) + ") - break listing at count= " +
                        std::to_string(kMaxChildRows);
            break;
        }
        TreeNode* child = m_listed->child(i);
        if (!child->isChildHolder()) rows.push_back(rowFor(child));
    }
}

// Context rows for parents the item also reaches through a link among its children repeat
// what the children show.
int ContentList::hideUpLinks(std::vector<ListRow>& rows) {
    // Nothing to hide without context rows or children.
    if (m_contextCount == 0 || m_listed->childCount() == 0) return 0;
    // The first child row comes after the context rows and the separator; key mode has no
    // separator.
    const auto firstChild = rows.begin() + m_contextCount + (m_keyMode ? 0 : 1);
    std::vector<std::string> linkCaptions;
    for (auto it = firstChild; it != rows.end(); ++it)
        if (it->node->isLink()) linkCaptions.push_back(it->caption);
    int hidden = 0;
    // Walking backwards keeps the indices of the rows still to be checked valid while rows are
    // erased.
    for (int i = m_contextCount - 1; i >= 0; --i) {
        if (std::find(linkCaptions.begin(), linkCaptions.end(), rows[i].caption) ==
            linkCaptions.end())
            continue;
        rows.erase(rows.begin() + i);
        --m_contextCount;
        ++hidden;
    }
    // Once every context row is hidden, the separator left at the front goes too.
    if (hidden > 0 && m_contextCount == 0 && !m_keyMode) rows.erase(rows.begin());
    return hidden;
}

void ContentList::finishListing(std::vector<ListRow> rows, TreeNode* toSelect, int hidden) {
    m_rows = std::move(rows);
    const bool childless = m_listed->childCount() == 0;
    // Key mode, or a childless item with two or more context rows, lists as a sorted key list. The
    // separator is then the last row and is dropped before sorting.
    if (!m_rows.empty() && (m_keyMode || (childless && m_contextCount >= 2))) {
        if (!m_rows.empty() && m_rows.back().isSeparator()) m_rows.pop_back();
        m_keyMode = true;
        sortRows();
    }
    m_selected = rowOf(toSelect);
    // When the earlier selection is not among the rows, the first row is selected.
    if (m_selected < 0 && !m_rows.empty()) m_selected = 0;
    showStatusText(hidden);
    m_host.listChanged();
}

void ContentList::showStatusText(int hidden) {
    const int separators = static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const ListRow& r) { return r.isSeparator(); }));
    // With 3 context rows, a separator, 5 children and 2 hidden rows, shown is 8 and the text
    // reads "  list = 8 (5) (10)": all rows, child rows, then rows before hiding.
    const int shown = static_cast<int>(m_rows.size()) - separators;
    m_status = "  list = " + std::to_string(shown) + " (" +
               std::to_string(shown - m_contextCount) + ")";
    if (hidden > 0) m_status += " (" + std::to_string(shown + hidden) + ")";
    // The cut note from addChildRows is appended.
    if (!m_cutNote.empty()) m_status += "  " + m_cutNote;
    m_host.listStatus(m_status);
}

std::string ContentList::columnCaption() const {
    // m_alpha is set by sortRows and cleared by every new listing.
    return m_alpha ? "data (sort: alpha [Strg+S])" : "data (sort: user [Strg+S])";
}

}  // namespace quib
