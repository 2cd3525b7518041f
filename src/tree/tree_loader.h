#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_hooks.h"

namespace quib {

class TxCharList;
class FileIconIndex;
class Ui;

inline constexpr int typeFromText = 999;

// Loads the tree from the store level by level, on demand, and turns new nodes into items.
// Every reference must outlive the loader; `icons` may be null.
class TreeLoader {
public:
    TreeLoader(Store& store, Tree& tree, NodeRegistry& registry, const TxCharList& types,
               FileIconIndex* icons, Ui& ui);

    void setHooks(TreeHooks* hooks) { m_hooks = hooks ? hooks : &m_noHooks; }

    // Adds the root node (ix 1) and loads it.
    TreeNode* loadRoot();
    // Loads a node whose data holds an ix; a child holder (data <= 0) is expanded instead.
    bool node_init(TreeNode* node);
    // Replaces a child holder by its parent's children.
    bool expandChildHolder(TreeNode* holder);
    // Loads the children of `node` when they are still a child holder.
    void node_loadChildren(TreeNode* node);
    // Loads the children of node and then those of each child, all in one read snapshot:
    // a command that looks one level below every child of a long list would otherwise take
    // and drop the store's lock for each of them.
    void node_loadGrandchildren(TreeNode* node);
    // Loads every not yet loaded ancestor of ix, and ix itself.
    void node_buildUpTree(int32_t ix, bool noUpdateLock);
    // Makes the item's node loaded, visible and selected.
    bool ix_show(int32_t ix);
    void node_setSelectedPos(TreeNode* node, bool always, bool keepSelection);
    // Creates the item for a node the caller has just inserted. `type` is a type id or
    // typeFromText. False when nothing was created.
    bool node_register(TreeNode* prior, TreeNode* node, bool before, int type);

    Tree& tree() { return m_tree; }
    NodeRegistry& registry() { return m_registry; }
    TreeHooks& hooks() { return *m_hooks; }

    // The node for ix when it is loaded; null otherwise.
    TreeNode* nodeOf(int32_t ix) const { return m_registry.find(ix); }

private:
    void applyLook(TreeNode* node, int tx, const std::string& text);
    bool loadFirstChild(TreeNode* node);
    Tree::NewNode levelNode(Store::LevelItem& item, bool& registered);
    void loadLevel(TreeNode* parent, TreeNode* holder, std::vector<Store::LevelItem>& items);
    std::vector<int32_t> loadableChildren(const TreeNode* parent,
                                          const std::vector<int32_t>& stored);
    int32_t registerItem(TreeNode* node, int signedType, std::string text);

    Store& m_store;
    Tree& m_tree;
    NodeRegistry& m_registry;
    const TxCharList& m_types;
    FileIconIndex* m_icons;
    Ui& m_ui;
    TreeHooks m_noHooks;
    TreeHooks* m_hooks = &m_noHooks;
    bool m_damageReported = false;
};

}  // namespace quib
