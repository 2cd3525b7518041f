#include "tree/tree_loader.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "model/file_icon_index.h"
#include "model/node_look.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "store/batch.h"
#include "store/damage_report.h"
#include "store/store.h"

namespace quib {

TreeLoader::TreeLoader(Store& store, Tree& tree, NodeRegistry& registry, const TxCharList& types,
                       FileIconIndex* icons, Ui& ui)
    : m_store(store), m_tree(tree), m_registry(registry), m_types(types), m_icons(icons),
      m_ui(ui) {}

TreeNode* TreeLoader::loadRoot() {
    m_damageReported = false;
    TreeNode* root = m_tree.appendNode(nullptr, "", 1);
    node_init(root);
    return root;
}

void TreeLoader::applyLook(TreeNode* node, int tx, const std::string& text) {
    NodeLook look = nodeLook(tx, tx == txBlankLine || tx == -txBlankLine ? "" : text, m_icons);
    m_tree.setText(node, look.text);
    m_tree.setLook(node, look.image, look.selectedImage, look.overlay);
}

bool TreeLoader::node_init(TreeNode* node) {
    if (m_store.storeDamaged()) return false;
    int32_t ix = node->data();
    m_tree.setText(node, "error by initNode ix = " + std::to_string(ix));
    if (ix <= 0) {
        expandChildHolder(node);
        return false;
    }
    if (TreeNode* first = m_registry.find(ix)) {
        std::string text = "ERROR in initNode: ix already exist = " + std::to_string(ix);
        m_tree.setText(node, text);
        m_ui.message(text + "\r\r" + first->text());
    }
    m_registry.add(ix, node);
    std::optional<ItemRow> row = m_store.readItemRow(ix);
    if (!row) {
        m_ui.message("ERROR by initNode: sx/tx call by NOT exists ix = " + std::to_string(ix));
        return false;
    }
    std::string text = std::abs(row->tx) == txBlankLine ? " " : m_store.sx_sx2string(row->sx);
    applyLook(node, row->tx, text);
    if (!m_store.storeDamaged() && row->hasChildren && node->childCount() == 0)
        m_tree.appendNode(node, "", childHolderData);
    return true;
}

bool TreeLoader::expandChildHolder(TreeNode* holder) {
    if (!holder->text().empty() && holder->data() != childHolderData) {
        m_tree.setText(holder, "error by expandChildHolder");
        m_ui.message("ERROR in expandChildHolder, node.text is not empty or ix not -1; ix = " +
                     std::to_string(holder->data()));
        return false;
    }
    m_tree.setText(holder, "error by expandChildHolder");
    TreeNode* parent = holder->parent();
    if (!parent) return false;
    std::optional<std::vector<int32_t>> stored = m_store.childrenOf(parent->data());
    if (!stored) {
        m_ui.message("missing parent spaceBlob in expandChildHolder");
        return false;
    }
    if (stored->empty()) {
        // A child list that is there but names no child: the button goes with the holder.
        m_tree.removeNode(holder);
        m_ui.message("ERROR in expandChildHolder: no Blob Childs");
        return false;
    }
    std::vector<int32_t> children = loadableChildren(parent, *stored);
    if (children.empty()) {
        m_tree.removeNode(holder);
        return false;
    }
    m_hooks->setBusy(true);
    m_tree.setData(holder, children[0]);
    std::vector<Store::LevelItem> items;
    if (m_store.readLevel(parent->data(), children, items)) {
        loadLevel(parent, holder, items);
    } else {
        node_init(holder);
        for (size_t i = 1; i < children.size(); ++i)
            node_init(m_tree.appendNode(parent, "", children[i]));
    }
    m_hooks->setBusy(false);
    return true;
}

// What node_init makes of one item, from its row read with the level: the node's look, with
// the same messages for a missing row, a missing string or an ix loaded twice. `registered`:
// the node goes into the registry.
Tree::NewNode TreeLoader::levelNode(Store::LevelItem& item, bool& registered) {
    Tree::NewNode node;
    node.data = item.ix;
    registered = false;
    if (m_store.storeDamaged()) return node;
    if (TreeNode* first = m_registry.find(item.ix)) {
        node.text = "ERROR in initNode: ix already exist = " + std::to_string(item.ix);
        m_ui.message(node.text + "\r\r" + first->text());
    }
    registered = true;
    if (!item.found) {
        if (node.text.empty()) node.text = "error by initNode ix = " + std::to_string(item.ix);
        m_ui.message("ERROR by initNode: sx/tx call by NOT exists ix = " + std::to_string(item.ix));
        return node;
    }
    const int id = std::abs(item.tx);
    node.selectedImage = id;
    node.overlay = item.tx < 0 ? overlayLink : overlayNone;
    if (id == txBlankLine) {
        node.text = " ";
        node.image = nodeImage(id, "", m_icons);
    } else {
        // A missing string gets the store's own message and marks the store damaged.
        node.text = item.textFound ? std::move(item.text) : m_store.sx_sx2string(item.sx);
        node.image = nodeImage(id, node.text, m_icons);
    }
    node.childHolder = !m_store.storeDamaged() && item.hasChildren;
    return node;
}

// The holder becomes the first child (as the view already shows a row there); the others go
// in after it as one insertion.
void TreeLoader::loadLevel(TreeNode* parent, TreeNode* holder,
                           std::vector<Store::LevelItem>& items) {
    if (m_store.storeDamaged()) return;
    m_registry.reserve(m_registry.count() + items.size());
    bool registered = false;
    Tree::NewNode first = levelNode(items[0], registered);
    m_tree.setText(holder, first.text);
    m_tree.setLook(holder, first.image, first.selectedImage, first.overlay);
    if (registered) m_registry.add(items[0].ix, holder);
    if (first.childHolder && holder->childCount() == 0)
        m_tree.appendNode(holder, "", childHolderData);
    std::vector<Tree::NewNode> rest;
    std::vector<bool> toRegister;
    rest.reserve(items.size() - 1);
    toRegister.reserve(items.size() - 1);
    for (size_t i = 1; i < items.size(); ++i) {
        rest.push_back(levelNode(items[i], registered));
        toRegister.push_back(registered);
    }
    std::vector<TreeNode*> made = m_tree.insertNodes(parent, holder->row() + 1, rest);
    for (size_t i = 0; i < made.size(); ++i)
        if (toRegister[i]) m_registry.add(made[i]->data(), made[i]);
}

// A damaged child list may name no item (0, -1), an ancestor of its own item (a loop) or an
// item already loaded from another list; loading a loop would never end, and items listed
// in several lists, each listing the next ones, would load exponentially often. They are
// left out and reported once per store.
std::vector<int32_t> TreeLoader::loadableChildren(const TreeNode* parent,
                                                  const std::vector<int32_t>& stored) {
    std::unordered_set<int32_t> ancestors;
    for (const TreeNode* p = parent; p; p = p->parent()) ancestors.insert(p->data());
    // Wide levels hold hundreds of thousands of children: a bitmap finds repeats in a list of
    // dense ixs in a fraction of what a hash set takes; sparse or huge ixs use the set.
    int32_t largest = 0;
    for (int32_t ix : stored) largest = std::max(largest, ix);
    const bool dense = static_cast<size_t>(largest) <= stored.size() * 64 + 4096;
    std::vector<bool> seenBits(dense ? static_cast<size_t>(largest) + 1 : 0);
    std::unordered_set<int32_t> seenSet;
    auto firstTime = [&](int32_t ix) {
        if (!dense) return seenSet.insert(ix).second;
        if (seenBits[static_cast<size_t>(ix)]) return false;
        seenBits[static_cast<size_t>(ix)] = true;
        return true;
    };
    std::vector<int32_t> children;
    children.reserve(stored.size());
    int32_t damaged = 0;
    for (int32_t ix : stored) {
        if (ix > 0 && !ancestors.count(ix) && !m_registry.contains(ix) &&
            firstTime(ix))
            children.push_back(ix);
        else if (!damaged)
            damaged = ix;
    }
    if (damaged != 0 && !m_damageReported) {
        m_damageReported = true;
        m_ui.message(damagedChildListText(parent->data(), damaged));
    }
    return children;
}

void TreeLoader::node_loadChildren(TreeNode* node) {
    if (node->hasChildHolder()) node_init(node->firstChild());
}

void TreeLoader::node_loadGrandchildren(TreeNode* node) {
    m_store.inOneReadSnapshot([&] {
        node_loadChildren(node);
        for (int i = 0; i < node->childCount(); ++i) node_loadChildren(node->child(i));
    });
}

bool TreeLoader::loadFirstChild(TreeNode* node) {
    if (node->hasChildHolder()) node_init(node->firstChild());
    return true;
}

void TreeLoader::node_buildUpTree(int32_t ix, bool noUpdateLock) {
    std::vector<int32_t> path;  // unregistered ancestors, nearest to ix first
    std::unordered_set<int32_t> seen{ix};  // a damaged store may hold a loop of parents
    int32_t anchor = 0;
    for (int32_t current = ix; !m_registry.contains(current);) {
        std::optional<ItemRow> row = m_store.readItemRow(current);
        if (!row) break;
        if (m_registry.contains(row->px)) {
            anchor = row->px;
            break;
        }
        if (row->px <= 0 || !seen.insert(row->px).second) break;
        path.push_back(row->px);
        current = row->px;
    }
    if (anchor) {
        m_hooks->setBusy(true);
        if (!noUpdateLock) m_tree.suspendUpdates(true);
        TreeNode* node = m_registry.find(anchor);
        for (size_t i = path.size(); i-- > 0 && node;) {
            if (node->childCount() == 0) {
                m_ui.message("error in buildNodeTree; case node.count = 0 for i = " +
                             std::to_string(i));
                node = nullptr;
                break;
            }
            loadFirstChild(node);
            node = m_registry.find(path[i]);
            if (!node) m_ui.message("error in buildNodeTree; case nil node");
        }
        if (node) loadFirstChild(node);
        if (!noUpdateLock) m_tree.suspendUpdates(false);
        m_hooks->setBusy(false);
    }
    if (!m_registry.contains(ix))
        m_ui.message("error in buildNodeTree; no node for aIX = " + std::to_string(ix));
}

bool TreeLoader::ix_show(int32_t ix) {
    if (!m_registry.contains(ix)) node_buildUpTree(ix, true);
    TreeNode* node = m_registry.find(ix);
    if (!node) {
        m_ui.message("ix_show failed for ix = " + std::to_string(ix));
        return false;
    }
    node_setSelectedPos(node, false, false);
    return true;
}

void TreeLoader::node_setSelectedPos(TreeNode* node, bool always, bool keepSelection) {
    if (!node || (node == m_tree.selected() && !always)) return;
    std::vector<TreeNode*> ancestors;
    for (TreeNode* p = node->parent(); p; p = p->parent()) ancestors.push_back(p);
    for (size_t i = ancestors.size(); i-- > 0;) m_tree.setExpanded(ancestors[i], true);
    m_tree.scrollTo(node);
    if (!keepSelection) m_tree.select(node);
}

}  // namespace quib
