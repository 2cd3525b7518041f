// Moving through the content list: re-listing after changes, sorting, going in and up, and
// forgetting nodes that leave the tree.
#include <algorithm>

#include "model/type_ids.h"
#include "platform/ui.h"
#include "store/store.h"
#include "tree/content_list.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "util/scoped_flag.h"
#include "util/text_checks.h"

namespace quib {

namespace {

bool isBlankOrRule(const std::string& caption) {
    // A single space (the separator's caption) counts, as does any non-empty run of dashes such as
    // "---"; an empty caption does not.
    if (caption == " ") return true;
    return !caption.empty() && caption.find_first_not_of('-') == std::string::npos;
}

}  // namespace

void ContentList::test8reListOld(TreeNode* changed) {
    // m_relisting refuses a nested re-list, and a running label edit also stops it.
    if (m_relisting) {
        m_ui.message("internal Flag: relistOld already running");
        return;
    }
    if (m_host.isEditing()) {
        m_ui.message("ERROR info (relistOld): break, its still isEditing");
        return;
    }
    ScopedFlag running(m_relisting);
    // A change outside the listed item and its direct children lists the changed node instead.
    if (changed && changed != m_listed && (!m_listed || changed->parent() != m_listed)) {
        showListView(changed, false);
        return;
    }
    if (!m_listed) return;
    // When nothing is listed below the item, only the path bar needs refreshing.
    if (m_rows.empty() && m_listed->childCount() == 0 && !m_listed->hasChildHolder()) {
        fillPathBar();  // nothing listed below it: only its own look can have changed
        return;
    }
    const bool alpha = m_alpha;
    const int selected = m_selected;
    // A cleared selection gives showListView no node to select, so this call places the selection
    // itself afterwards.
    m_selected = -1;
    if (!showListView(m_listed, false)) return;
    // Every listing resets the child order, so an alphabetical list is sorted again.
    if (alpha && !m_alpha) toggleSort();
    if (selected >= 0 && !m_rows.empty())
        m_selected = std::min(selected, static_cast<int>(m_rows.size()) - 1);
    m_host.listChanged();
}

bool ContentList::toggleSort() {
    // Key lists are always alphabetical, and fewer than two rows have nothing to reorder.
    if (m_keyMode || m_rows.size() < 2) {
        m_ui.beep();
        return false;
    }
    if (m_alpha) {
        TreeNode* selected = nodeAt(m_selected);
        m_selected = -1;
        // Child order is rebuilt by listing again; the selected node is found again by pointer.
        showListView(m_listed, false);
        if (int row = rowOf(selected); row >= 0) m_selected = row;
        m_host.listChanged();
        return true;
    }
    TreeNode* selected = nodeAt(m_selected);
    // Context rows and the separator are sorted in with the children.
    sortRows();
    // The separator's " " caption usually sorts to the top and is dropped here with blank lines
    // and rules.
    dropLeadingBlanks();
    m_selected = rowOf(selected);
    if (m_selected < 0 && !m_rows.empty()) m_selected = 0;
    // Passing 0 drops the hidden-row part of the status text.
    showStatusText(0);
    m_host.listChanged();
    return true;
}

void ContentList::sortRows() {
    // stable_sort keeps child order among captions that differ only in ASCII case.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ListRow& a, const ListRow& b) {
        return lowerAscii(a.caption) < lowerAscii(b.caption);
    });
    m_alpha = true;
}

// Blank lines and rules sort to the top, where they only push the items down.
void ContentList::dropLeadingBlanks() {
    auto firstKept = std::find_if(m_rows.begin(), m_rows.end(),
                                  [](const ListRow& r) { return !isBlankOrRule(r.caption); });
    m_rows.erase(m_rows.begin(), firstKept);
}

bool ContentList::goInto(int row) {
    TreeNode* node = nodeAt(row);
    if (!node || node->type() == txBlankLine) return false;
    TreeNode* before = m_listed;
    // The caption is kept for when the old item shows up only through another node, such as a
    // link.
    const std::string beforeCaption = before ? before->text() : std::string();
    if (!showListView(node, true)) return false;
    int found = rowOf(before);
    if (found < 0) found = rowOfCaption(beforeCaption);
    if (found >= 0) {
        m_selected = found;
        m_host.listChanged();
    } else {
        // When the old item cannot be found, focus goes to the path bar, whose rows show where the
        // list came from.
        m_host.focusPathBar();
    }
    return true;
}

bool ContentList::goUp() {
    // Going up from the root, or with nothing listed, only beeps.
    if (!m_listed || !m_listed->parent()) {
        m_ui.beep();
        return false;
    }
    TreeNode* before = m_listed;
    if (!showListView(m_listed->parent(), true)) return false;
    if (int found = rowOf(before); found >= 0) {
        m_selected = found;
        m_host.listChanged();
    }
    return true;
}

TreeNode* ContentList::nodeAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
    return m_rows[static_cast<size_t>(row)].node;
}

void ContentList::selectRow(int row) {
    // -1 clears the selection; other values out of range are ignored.
    if (row >= -1 && row < static_cast<int>(m_rows.size())) m_selected = row;
}

int ContentList::rowOf(const TreeNode* node) const {
    if (!node) return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].node == node) return static_cast<int>(i);
    return -1;
}

int ContentList::rowOfCaption(const std::string& caption) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!m_rows[i].isSeparator() && m_rows[i].caption == caption) return static_cast<int>(i);
    return -1;
}

void ContentList::leaving(TreeNode* node) {
    if (!node) return;
    const size_t before = m_rows.size();
    TreeNode* selected = nodeAt(m_selected);
    // Every row whose node lies in the leaving sub-tree goes, context rows and children alike.
    std::erase_if(m_rows, [node](const ListRow& r) { return r.node && Tree::isInside(r.node, node); });
    if (m_rows.size() != before) {
        // The context count is only limited to the row count, not recounted.
        m_contextCount = std::min(m_contextCount, static_cast<int>(m_rows.size()));
        m_selected = rowOf(selected);
        if (m_selected < 0 && !m_rows.empty()) m_selected = 0;
    }
    if (m_listed && Tree::isInside(m_listed, node)) {
        // A list inside the leaving sub-tree moves to the node's parent, with no rows until the
        // next refresh. A null parent leaves nothing listed.
        m_listed = node->parent();
        m_rows.clear();
        m_selected = -1;
        m_contextCount = 0;
        m_pathBar.clear();
        if (m_listed) fillPathBar();
        else m_host.pathBarChanged();
    } else if (!m_pathBar.empty() && Tree::isInside(m_pathBar.front().node, node)) {
        fillPathBar();
    }
    if (m_rows.size() != before) m_host.listChanged();
}

void ContentList::clear() {
    m_listed = nullptr;
    m_rows.clear();
    m_pathBar.clear();
    m_selected = -1;
    m_contextCount = 0;
    m_alpha = false;
    m_keyMode = false;
    m_status.clear();
    // The path bar, the rows and status panel 2 are all reported empty.
    m_host.pathBarChanged();
    m_host.listChanged();
    m_host.listStatus("");
}

}  // namespace quib
