#pragma once
// The content list beside the tree and the path bar above it. The list shows one item, the
// listed item: first the parents of the other items that share its string (context rows),
// then a separator, then its children. The path bar shows the listed item under its parent.
// Rows point at tree nodes; the list forgets a node before the tree removes it.
#include <string>
#include <vector>

namespace quib {

class Store;
class TreeLoader;
class TreeNode;
class Ui;

struct ListRow {
    std::string caption;
    int image = 0;
    int overlay = -1;          // 1: the row stands for a link
    TreeNode* node = nullptr;  // null: the separator row
    bool context = false;      // a parent of another item with the listed item's string
    bool isSeparator() const { return node == nullptr; }
};

// What the list reaches outside the tree: the window that shows it, the history, and the
// state of the editor.
class ContentListHost {
public:
    virtual ~ContentListHost() = default;
    // Rows, selection or caption changed / the path bar changed.
    virtual void listChanged() {}
    virtual void pathBarChanged() {}
    // Status panel 2.
    virtual void listStatus(const std::string& /*text*/) {}
    virtual void focusPathBar() {}
    virtual void focusTree() {}
    virtual void historyAdd(TreeNode* /*node*/) {}
    // An edit of a tree or list label runs: nothing is listed meanwhile.
    virtual bool isEditing() { return false; }
};

class ContentList {
public:
    static constexpr int kMaxContextRows = 100;
    static constexpr int kMaxChildRows = 1000;
    static constexpr int kSeparatorImage = 167;

    ContentList(Store& store, TreeLoader& loader, Ui& ui, ContentListHost& host);
    ContentList(const ContentList&) = delete;
    ContentList& operator=(const ContentList&) = delete;

    // Lists `node`; false when nothing was listed.
    bool showListView(TreeNode* node, bool addToHistory);
    // Re-lists after a change of `changed` (null: whatever is listed).
    void test8reListOld(TreeNode* changed);
    // Alphabetical <-> child-list order (Ctrl+S, a click on the column header).
    bool toggleSort();
    void setHideUpLink(bool on) { m_hideUp = on; }
    bool hideUpLink() const { return m_hideUp; }

    // Going into the row: its item is listed, with the item listed before selected in it.
    bool goInto(int row);
    // The path bar's parent row: go up, with the item listed before selected.
    bool goUp();
    // The node of a list row, for the tree jump; null for the separator or no row.
    TreeNode* nodeAt(int row) const;

    // `node` and its sub-tree are about to leave the tree: rows showing them go, and a list
    // inside the sub-tree moves to the node's parent on the next refresh.
    void leaving(TreeNode* node);
    // The tree was cleared.
    void clear();

    TreeNode* listedNode() const { return m_listed; }
    const std::vector<ListRow>& rows() const { return m_rows; }
    // Row 0 the parent of the listed item, row 1 the listed item (one row for the root).
    const std::vector<ListRow>& pathBar() const { return m_pathBar; }
    int selectedRow() const { return m_selected; }
    void selectRow(int row);
    int contextCount() const { return m_contextCount; }
    bool sortedAlpha() const { return m_alpha; }
    bool keyMode() const { return m_keyMode; }
    // "data (sort: user [Strg+S])" or "data (sort: alpha [Strg+S])".
    std::string columnCaption() const;
    const std::string& statusText() const { return m_status; }

private:
    TreeNode* listTarget(TreeNode* node, TreeNode*& toSelect, bool addToHistory);
    void fillPathBar();
    bool addContextRows(int sx, std::vector<ListRow>& rows);
    void addChildRows(std::vector<ListRow>& rows);
    int hideUpLinks(std::vector<ListRow>& rows);
    void finishListing(std::vector<ListRow> rows, TreeNode* toSelect, int hidden);
    void sortRows();
    void dropLeadingBlanks();
    void showStatusText(int hidden);
    int rowOf(const TreeNode* node) const;
    int rowOfCaption(const std::string& caption) const;
    bool listStopped(TreeNode* node);

    Store& m_store;
    TreeLoader& m_loader;
    Ui& m_ui;
    ContentListHost& m_host;

    TreeNode* m_listed = nullptr;
    std::vector<ListRow> m_rows;
    std::string m_cutNote;  // the listing stopped at kMaxChildRows: said in the status text
    std::vector<ListRow> m_pathBar;
    int m_selected = -1;
    int m_contextCount = 0;
    bool m_alpha = false;
    bool m_keyMode = false;
    bool m_hideUp = false;
    bool m_listing = false;
    bool m_relisting = false;
    std::string m_status;
};

}  // namespace quib
