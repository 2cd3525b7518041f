#pragma once
// The history of visited items (newest first, at most 30) and the mark: two navigation aids
// that follow the tree's nodes and drop them when their items are deleted.
#include <string>
#include <vector>

namespace quib {

class TreeNode;

struct HistoryEntry {
    TreeNode* node = nullptr;
    std::string text;  // the menu caption: "°  " for a link, cut to 70 + "...", "&" doubled
};

class History {
public:
    static constexpr int kMaxEntries = 30;

    // Records a visit; nothing for no node or a blank line.
    void add(TreeNode* node);
    // Back and Forward from the selected node; the node to select, or null when the step is
    // not possible (the caller beeps).
    TreeNode* back(TreeNode* selected);
    TreeNode* forward(TreeNode* selected);
    // Forgets a node whose item is deleted.
    void remove(TreeNode* node);
    // The item of `node` changed its text.
    void edited(TreeNode* node);
    void clear();

    const std::vector<HistoryEntry>& entries() const { return m_entries; }
    int position() const { return m_position; }

    static std::string entryText(const TreeNode* node);

private:
    int indexOf(const TreeNode* node) const;
    void addEntry(TreeNode* node);

    std::vector<HistoryEntry> m_entries;
    std::vector<TreeNode*> m_trail;  // entries passed while walking, put back on the next visit
    TreeNode* m_lastAdded = nullptr;
    int m_position = -1;
};

// The marked item and the caption of the mark menu.
class Mark {
public:
    // False for no node or an empty text (the caller beeps).
    bool set(TreeNode* node);
    void clear() { m_node = nullptr; }
    TreeNode* node() const { return m_node; }
    // "&mark: " + the text (first 45 characters and "..."), or "&mark: no active mark".
    std::string caption() const;
    // The marked item was deleted: the mark goes.
    void remove(const TreeNode* node);
    // The item of `node` changed its text; an edited mark shows up to 50 characters.
    void edited(const TreeNode* node);

private:
    TreeNode* m_node = nullptr;
    size_t m_captionLength = 45;
};

}  // namespace quib
