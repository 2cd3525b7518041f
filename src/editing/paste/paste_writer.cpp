/*
 * Writes prepared paste lines into the store and the visible tree. write splits the lines into
 * units at each depth-0 line. writeUnit creates each unit's rows through createRow and writes
 * their child lists. listInParent splices the unit tops into the parent's child list, and showTops
 * adds only the tops as tree nodes. Each created row also gets a NEW record in the recorder, and
 * account and money items whose text is already held get an auto ID prefix.
 */
#include "editing/paste/paste_writer.h"

#include <algorithm>
#include <cstdlib>

#include "editing/ed_rec.h"
#include "editing/edit_recorder.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "platform/ui.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// This is stored first and replaced with the real index once ix_New has given one.
const std::string kAutoIdMark = "[autoID=?] ";
// The window repaints every so many rows of a long paste.
constexpr int kRowsPerRepaint = 4096;

// True when at least one item that is not a link already carries `text`.
bool hasNonLinkHolder(Store& store, const std::string& text) {
    // sx_sx2ixe fills the store's ixeList with the items of that string; a positive type marks a
    // holder that is not a link.
    const int sx = store.sx_string2sx(text);
    if (sx <= 0) return false;
    store.sx_sx2ixe(sx);
    const std::vector<int32_t> users = store.ixeList().values();
    for (int32_t ix : users) {
        std::optional<ItemRow> row = store.readItemRow(ix);
        if (row && row->tx > 0) return true;
    }
    return false;
}

}  // namespace

PasteWriter::PasteWriter(Store& store, Tree& tree, NodeRegistry& registry, TreeLoader& loader,
                         const TxCharList& types, FileIconIndex* icons, TEditRecorder& recorder,
                         Ui& ui)
    : m_store(store),
      m_tree(tree),
      m_registry(registry),
      m_loader(loader),
      m_types(types),
      m_icons(icons),
      m_recorder(recorder),
      m_ui(ui) {}

bool PasteWriter::needsAutoId(int signedType, const std::string& text) {
    return (signedType == txMoneyDir && m_loader.hooks().accountNameExists(text)) ||
           (signedType == txMoney && hasNonLinkHolder(m_store, text));
}

PasteWriter::Created PasteWriter::createRow(int px, int pre, const PasteLine& line) {
    Created made;
    const bool blank = line.typed.empty();
    // A blank line stores no string and keeps sx 0.
    made.signedType = blank ? txBlankLine : m_types.tx_string2IconID(line.typed);
    const std::string text = blank ? std::string() : m_types.tx_cutTxChars(line.typed, true);
    const bool autoId = !blank && needsAutoId(made.signedType, text);
    made.stored = autoId ? kAutoIdMark + text : text;
    int sx = 0;
    if (!blank && (sx = m_store.sx_putString(made.stored)) <= 0) return made;
    // ix_New creates the row from the store's shared ixRec, so ixRec must be filled first.
    m_store.ixRec() = IxRec{0, px, made.signedType, sx};
    const int ix = m_store.ix_New();
    if (ix < 0) return made;
    if (autoId) {
        // For example, item 812 gets "[autoID==812] " before its text, which is cut to 255
        // characters; a changed string index is written back into the row.
        made.stored = "[autoID==" + std::to_string(ix) + "] " + text.substr(0, 255);
        const int newSx = m_store.sx_replaceString(sx, made.stored, false);
        if (newSx <= 0) return made;
        if (newSx != sx) {
            if (!m_store.ix_Read(ix)) return made;
            m_store.ixRec().sx = newSx;
            if (!m_store.ix_Write()) return made;
        }
        sx = newSx;
    }
    // Every new account's name is taken from now on, prefixed or not.
    if (made.signedType == txMoneyDir) m_loader.hooks().accountNameAdded(made.stored, sx);
    made.ix = ix;
    const int id = std::abs(made.signedType);
    m_recorder.Add(makeEdRec(edNew, ix, px, pre,
                             m_types.tx_tx2TxChars(id, made.signedType < 0, true) +
                                 (blank ? std::string(" ") : made.stored),
                             line.flags));
    // The counter runs over the whole writer, so repaints keep their pace across units.
    if (++m_rows % kRowsPerRepaint == 0) m_ui.processEvents();
    return made;
}

// The items below one top-level item, lines [first, end): a stack of open levels, each with
// its parent and the children collected so far; a level's child list is written once, when
// it closes.
bool PasteWriter::writeUnit(const std::vector<PasteLine>& lines, size_t first, size_t end,
                            int parentIx, int pre, Created& top) {
    // For example, with depths 0 A, 1 B, 2 C, 1 D: D closes C (no list) and B (list [C]), takes B
    // as its predecessor under A, and the end writes A's list [B, D].
    top = createRow(parentIx, pre, lines[first]);
    if (top.ix < 0) return false;
    std::vector<int> parents{top.ix};
    std::vector<std::vector<int32_t>> children(1);
    auto closeFrom = [&](size_t depth) {
        bool ok = true;
        while (parents.size() > depth) {
            if (!children.back().empty())
                ok = m_store.writeChildListBulk(parents.back(), children.back()) && ok;
            parents.pop_back();
            children.pop_back();
        }
        return ok;
    };
    for (size_t i = first + 1; i < end; ++i) {
        // A depth deeper than the open levels is clamped; for example, a depth-3 line right after
        // the top becomes the top's child.
        const size_t depth =
            std::min(static_cast<size_t>(std::max(lines[i].depth, 1)), parents.size());
        if (!closeFrom(depth)) return false;
        std::vector<int32_t>& siblings = children[depth - 1];
        Created item =
            createRow(parents[depth - 1], siblings.empty() ? 0 : siblings.back(), lines[i]);
        if (item.ix < 0) return false;
        siblings.push_back(item.ix);
        parents.push_back(item.ix);
        children.emplace_back();
    }
    return closeFrom(0);
}

bool PasteWriter::listInParent(int parentIx, const std::vector<int>& tops, TreeNode* target,
                               bool inside) {
    std::optional<std::vector<int32_t>> children = m_store.childrenOf(parentIx);
    if (!children) return false;
    auto at = children->begin();
    if (!inside) {
        // When not inside, the tops go in front of the target's own index.
        at = std::find(children->begin(), children->end(), target->data());
        if (at == children->end()) return false;  // the tree and the store disagree
    }
    // Inside, the tops become the first children; either way, the whole list is written back.
    children->insert(at, tops.begin(), tops.end());
    return m_store.writeChildListBulk(parentIx, *children);
}

void PasteWriter::showTops(const std::vector<PasteLine>& lines,
                           const std::vector<size_t>& unitStarts, const std::vector<Created>& tops,
                           TreeNode* parent, int row, PasteWriteResult& result) {
    for (size_t k = 0; k < tops.size(); ++k) {
        const Created& top = tops[k];
        NodeLook look = nodeLook(top.signedType, top.stored, m_icons);
        TreeNode* node = m_tree.insertNode(parent, row + static_cast<int>(k), look.text, top.ix);
        m_tree.setLook(node, look.image, look.selectedImage, look.overlay);
        m_registry.add(top.ix, node);
        // A unit with lines below its top gets a placeholder child so the node can be expanded;
        // only tops become nodes here.
        const size_t end = k + 1 < unitStarts.size() ? unitStarts[k + 1] : lines.size();
        if (end > unitStarts[k] + 1) m_tree.appendNode(node, "", childHolderData);
        result.tops.push_back(node);
    }
}

PasteWriteResult PasteWriter::write(const std::vector<PasteLine>& lines, TreeNode* target,
                                    bool inside, bool lastFirst) {
    PasteWriteResult result;
    if (lines.empty() || !target) {
        // No lines count as success, while a null target counts as failure.
        result.ok = lines.empty();
        return result;
    }
    // Loaded now: loading them after the write would show the new items twice.
    if (inside) m_loader.node_loadChildren(target);
    TreeNode* parent = inside ? target : target->parent();
    if (!parent) return result;
    TreeNode* before = inside ? nullptr : target->previousSibling();
    // The index the first top follows; it is 0 when the top goes first.
    const int firstPre = before ? before->data() : 0;
    const int row = inside ? 0 : target->row();

    std::vector<size_t> starts;
    for (size_t i = 0; i < lines.size(); ++i)
        if (i == 0 || lines[i].depth <= 0) starts.push_back(i);
    std::vector<int> topIxs(starts.size(), 0);
    std::vector<Created> tops(starts.size());
    const int recordsBefore = m_recorder.top();
    int previousTop = firstPre;
    for (size_t n = 0; n < starts.size(); ++n) {
        // With lastFirst, the units are written starting from the last, and each gets the target's
        // predecessor as its own; tops[k] still follows the given order, so the splice and the
        // nodes do too.
        const size_t k = lastFirst ? starts.size() - 1 - n : n;
        const size_t end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
        if (!writeUnit(lines, starts[k], end, parent->data(), lastFirst ? firstPre : previousTop,
                       tops[k]))
            return result;
        topIxs[k] = tops[k].ix;
        previousTop = topIxs[k];
    }
    if (!listInParent(parent->data(), topIxs, target, inside)) return result;
    showTops(lines, starts, tops, parent, row, result);
    // The number of NEW records this write added.
    result.records = m_recorder.top() - recordsBefore;
    result.ok = true;
    return result;
}

}  // namespace quib
