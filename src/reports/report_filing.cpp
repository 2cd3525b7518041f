#include "reports/report_filing.h"

#include <cstdlib>
#include <optional>

#include "editing/edit_step.h"
#include "editing/item_editor.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "reports/report_dates.h"
#include "settings/settings.h"
#include "store/store.h"
#include "tree/origins.h"
#include "tree/report_lookup.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// Where the entry of a date goes: before the first child dated the same day or earlier, so
// the newest stands first; last when every child is newer or undated. Dates are compared by
// value, so a four-digit year sorts among two-digit ones of the same year.
int entryRow(TreeNode* dateNode, long value, int pivot) {
    for (int row = 0; row < dateNode->childCount(); ++row) {
        const std::optional<ItemDate> date = itemDateOf(dateNode->child(row)->text(), pivot);
        if (date && value >= date->value()) return row;
    }
    return dateNode->childCount();
}

}  // namespace

FilingResult ReportFiling::report_add(bool works) {
    Ui& ui = m_parts.ui;
    TreeNode* item = itemToFile();
    if (!item) return {};
    const std::string reported = ix_ix2reportString(m_parts.store, item->data());
    if (!reported.empty()) {
        ui.beep();
        ui.message("already reported in:\r\r" + reported);
        return {};
    }
    const std::optional<ItemDate> date = itemDateOf(item->text(), m_settings.scheide);
    if (!date) {
        ui.beep();
        ui.message("Not filed: the item text does not start with a date such as .24.0501");
        return {};
    }
    const std::string chars =
        m_parts.types.tx_tx2TxChars(works ? txWorksReport : txFoundsReport, false, false);
    std::string dateText = monthItemText(chars, *date);
    int sx = m_parts.store.sx_string2sx(dateText);
    if (sx <= 0) {
        dateText = yearItemText(chars, *date);
        sx = m_parts.store.sx_string2sx(dateText);
    }
    if (sx <= 0) {
        ui.message("Report-Date-Item not found, please create there at least this: " + dateText);
        return {};
    }
    TreeNode* dateNode = dateItemNode(dateText, sx);
    if (!dateNode) return {};
    const int entry = fileEntry(item, dateNode, date->value());
    if (entry == 0) return {};
    return {true, entry, dateText};
}

TreeNode* ReportFiling::itemToFile() {
    TreeNode* selected = m_parts.tree.selected();
    if (!selected || selected->data() <= 0 || !selected->parent() || m_editor.busy() ||
        selected->type() == txBlankLine) {
        m_parts.ui.beep();
        return nullptr;
    }
    if (isReportType(selected->type())) {
        m_parts.ui.beep();
        m_parts.ui.message("Not filed: a report or a date item cannot go into a report");
        return nullptr;
    }
    if (!selected->isLink()) return selected;
    TreeNode* origin = stringNonLink2nodeOrigin(m_parts.store, m_parts.loader, selected->text());
    if (!origin) m_parts.ui.message("orgin not found");
    return origin;
}

TreeNode* ReportFiling::dateItemNode(const std::string& text, int sx) {
    Store& store = m_parts.store;
    if (store.sx_sx2ixe(sx) <= 0) {
        m_parts.ui.message("error: no userItem for string / sx =: " + text);
        return nullptr;
    }
    const int ix = store.ixeList().values().front();
    if (!m_parts.loader.nodeOf(ix)) m_parts.loader.node_buildUpTree(ix, false);
    TreeNode* node = m_parts.loader.nodeOf(ix);
    if (node) m_parts.loader.node_loadChildren(node);
    return node;  // a branch that cannot be loaded was reported by the loader
}

int ReportFiling::fileEntry(TreeNode* item, TreeNode* dateNode, long dateValue) {
    const int id = std::abs(item->type());
    // A money entry is a link: the value stays counted once, at its one origin.
    const bool money = isMoneyType(id);
    std::string text = item->text();
    if (money) text.insert(0, m_parts.types.tx_tx2TxChars(id, true, false));
    const int row = entryRow(dateNode, dateValue, m_settings.scheide);
    TreeNode* selected = m_parts.tree.selected();
    int entry = 0;
    {
        EditStep step(m_editor);
        if (step.failed()) return 0;
        TreeNode* node = m_editor.newItemAt(dateNode, row, text, money ? typeFromText : id);
        if (node) entry = node->data();
        if (!step.finish()) return 0;  // rolled back: no node held here is valid any more
    }
    // The new entry is shown where it went; the selection stays on the filed item.
    for (TreeNode* open = dateNode; open; open = open->parent())
        m_parts.tree.setExpanded(open, true);
    m_parts.tree.select(selected);
    m_hooks.setEdited();
    if (m_hooks.editSoundsOn()) m_parts.ui.sound(Sound::NewItem);
    m_hooks.contentListRefresh();
    return entry;
}

}  // namespace quib
