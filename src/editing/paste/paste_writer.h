#pragma once
// Writes the items of one paste: rows and strings, one NEW record per item, each touched
// child list once, and a node for every top-level item. A paste of many thousand lines thus
// costs one child-list write, not one per line. Runs inside the caller's edit step (one
// store transaction); on a store failure it stops and reports it, and the step rolls back.
#include <string>
#include <vector>

namespace quib {

class FileIconIndex;
class NodeRegistry;
class Store;
class TEditRecorder;
class Tree;
class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

// One item to write, in pre-order: depth 0 is a top-level item (at the target), deeper items
// belong to the top-level item before them. A line more than one level deeper than the line
// before it counts one level deeper only.
struct PasteLine {
    int depth = 0;
    std::string typed;  // type chars (with the link mark) + text; empty: a blank line
    int flags = 0;      // file flags of its NEW record
};

struct PasteWriteResult {
    bool ok = false;              // false: a store operation failed, the step must roll back
    int records = 0;              // NEW records written
    std::vector<TreeNode*> tops;  // the nodes of the top-level items, in list order
};

class PasteWriter {
public:
    // Every reference must outlive the writer; `icons` may be null.
    PasteWriter(Store& store, Tree& tree, NodeRegistry& registry, TreeLoader& loader,
                const TxCharList& types, FileIconIndex* icons, TEditRecorder& recorder, Ui& ui);
    PasteWriter(const PasteWriter&) = delete;
    PasteWriter& operator=(const PasteWriter&) = delete;

    // Writes `lines` (the first has depth 0) directly before `target`, or as the first children
    // of `target` when `inside`; the top-level items stand in list order. With `lastFirst` the
    // top-level items are created and recorded from the last to the first, each before the one
    // created before it (a list paste); otherwise from the first on, each after the previous
    // one (a tree paste).
    PasteWriteResult write(const std::vector<PasteLine>& lines, TreeNode* target, bool inside,
                           bool lastFirst);

private:
    struct Created {
        int ix = -1;
        int signedType = 0;
        std::string stored;
    };
    Created createRow(int px, int pre, const PasteLine& line);
    // A second money account of a name, or a second plain money item of a text, gets an
    // "[autoID==ix] " mark so that the values stay apart, as a newly typed item does.
    bool needsAutoId(int signedType, const std::string& text);
    bool writeUnit(const std::vector<PasteLine>& lines, size_t first, size_t end, int parentIx,
                   int pre, Created& top);
    bool listInParent(int parentIx, const std::vector<int>& tops, TreeNode* target, bool inside);
    void showTops(const std::vector<PasteLine>& lines, const std::vector<size_t>& unitStarts,
                  const std::vector<Created>& tops, TreeNode* parent, int row,
                  PasteWriteResult& result);

    Store& m_store;
    Tree& m_tree;
    NodeRegistry& m_registry;
    TreeLoader& m_loader;
    const TxCharList& m_types;
    FileIconIndex* m_icons;
    TEditRecorder& m_recorder;
    Ui& m_ui;
    int m_rows = 0;
};

}  // namespace quib
