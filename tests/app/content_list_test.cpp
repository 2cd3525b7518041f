// The content list and path bar: what a listed item shows, going in and up, sorting, and how
// the list follows deletions.
#include "editing/editing_fixture.h"
#include "tree/content_list.h"

namespace quib::test {
namespace {

// The fixture reads the session's content list through the caption of each row; separator rows
// appear as "|".
class ContentListTest : public EditingTest {
protected:
    ContentList& list() { return core().session().contentList(); }
    std::vector<std::string> captions() {
        std::vector<std::string> out;
        for (const ListRow& row : list().rows()) out.push_back(row.isSeparator() ? "|" : row.caption);
        return out;
    }
    std::string selectedCaption() {
        int row = list().selectedRow();
        // An empty string means that no row is selected.
        return row < 0 ? "" : list().rows()[static_cast<size_t>(row)].caption;
    }
};

TEST_F(ContentListTest, a_shared_string_lists_the_other_places_then_a_separator_then_the_children) {
    // Item "shared" appears under A, B, C and the report item "~~ Works"; only the copy under A
    // has the children c1 and c2.
    open({"Root", "\t. A", "\t\t. shared", "\t\t\t. c1", "\t\t\t. c2", "\t. B", "\t\t. shared",
          "\t. C", "\t\t\xB0. shared", "\t. W", "\t\t~~ Works", "\t\t\t\xB0. shared"});
    ASSERT_TRUE(list().showListView(node("A")->child(0), false));
    // The report comes first; the link's context row carries the link mark.
    EXPECT_EQ(captions(), (std::vector<std::string>{"~~ Works", "B", "C", "|", "c1", "c2"}));
    // The context rows are the three other places: the report, B and C.
    EXPECT_EQ(list().contextCount(), 3);
    // The rows for C and B carry different overlays.
    EXPECT_EQ(list().rows()[2].overlay, 1);
    EXPECT_EQ(list().rows()[1].overlay, -1);
    // 5 counts the three context rows plus the two children without the separator; (2) counts the
    // children.
    EXPECT_EQ(list().statusText(), "  list = 5 (2)");
    ASSERT_EQ(list().pathBar().size(), 2u);
    EXPECT_EQ(list().pathBar()[0].caption, "A");
    EXPECT_EQ(list().pathBar()[1].caption, "shared");
    EXPECT_EQ(list().columnCaption(), "data (sort: user [Strg+S])");
}

TEST_F(ContentListTest, a_link_is_listed_through_its_origin_with_its_parent_selected) {
    open({"Root", "\t. A", "\t\t. origin", "\t\t\t. kid", "\t. B", "\t\t\xB0. origin"});
    // Passing true for the link under B makes its origin under A the listed node.
    ASSERT_TRUE(list().showListView(node("B")->child(0), true));
    EXPECT_EQ(list().listedNode(), node("A")->child(0));
    EXPECT_EQ(captions(), (std::vector<std::string>{"B", "|", "kid"}));
    EXPECT_EQ(selectedCaption(), "B");
    // Both the link and the origin were visited, after the root shown at open.
    ASSERT_EQ(core().session().history().entries().size(), 3u);
    // The newest visit, the origin, comes first in the history.
    EXPECT_EQ(core().session().history().entries()[0].node, node("A")->child(0));
}

TEST_F(ContentListTest, more_than_a_thousand_children_stop_at_a_thousand_said_in_the_status) {
    std::vector<std::string> lines = {"Root", "\t. big", "\t. small"};
    // Each inserted line goes before "\t. small", so all 1500 become children of "big".
    for (int i = 0; i < 1500; ++i) lines.insert(lines.end() - 1, "\t\t. n" + std::to_string(i));
    open(lines);
    const size_t messages = ui.messages().size();
    ASSERT_TRUE(list().showListView(node("big"), false));
    // The rows stop at 1000, and the status names the full count of 1500.
    EXPECT_EQ(list().rows().size(), 1000u);
    EXPECT_EQ(list().statusText(),
              "  list = 1000 (1000)  to many item (1500) - break listing at count= 1000");
    // No box: the window may not even be shown yet when the first listing runs.
    EXPECT_EQ(ui.messages().size(), messages);
    ASSERT_TRUE(list().showListView(node("small"), false));
    // A childless item gives an empty list with zero counts.
    EXPECT_EQ(list().statusText(), "  list = 0 (0)");
}

TEST_F(ContentListTest, hide_up_link_hides_a_context_row_the_children_reach_through_a_link) {
    open({"Root", "\t. P", "\t\t. item", "\t. Q", "\t\t. item", "\t. item", "\t\t\xB0. P",
          "\t\t. plain"});
    // The root-level "item" lists its two other places, P and Q, then its children.
    TreeNode* item = root()->child(2);
    list().setHideUpLink(true);
    ASSERT_TRUE(list().showListView(item, false));
    // With hiding on, the context row P disappears because a child of the listed item already
    // reaches P.
    EXPECT_EQ(captions(), (std::vector<std::string>{"Q", "|", "P", "plain"}));
    EXPECT_EQ(list().statusText(), "  list = 3 (2) (4)");
    list().setHideUpLink(false);
    // Relisting after hiding is turned off brings the P context row back.
    list().test8reListOld(nullptr);
    EXPECT_EQ(captions(), (std::vector<std::string>{"P", "Q", "|", "P", "plain"}));
}

TEST_F(ContentListTest, sorting_drops_blank_and_rule_rows_and_sorting_back_restores_them) {
    open({"Root", "\t. L", "\t\t. zeta", "\t\t", "\t\t. -----", "\t\t. alpha", "\t\t. Mid"});
    TreeNode* listed = node("L");
    ASSERT_TRUE(list().showListView(listed, false));
    // Row 3 is alpha, after zeta, the blank row and the rule row.
    list().selectRow(3);  // alpha
    ASSERT_TRUE(list().toggleSort());
    // Mid sorts between alpha and zeta, so the order ignores case; the blank and rule rows are
    // gone and the selection follows alpha.
    EXPECT_EQ(captions(), (std::vector<std::string>{"alpha", "Mid", "zeta"}));
    EXPECT_EQ(selectedCaption(), "alpha");
    EXPECT_EQ(list().columnCaption(), "data (sort: alpha [Strg+S])");
    ASSERT_TRUE(list().toggleSort());
    // The user order returns, with the blank child shown as " ".
    EXPECT_EQ(captions(), (std::vector<std::string>{"zeta", " ", "-----", "alpha", "Mid"}));
    EXPECT_EQ(selectedCaption(), "alpha");
}

TEST_F(ContentListTest, a_childless_item_with_several_places_is_sorted_and_cannot_be_switched) {
    open({"Root", "\t. Zed", "\t\t. x", "\t. Abe", "\t\t. x", "\t. x"});
    // The root-level x has no children, so only its other places, Abe and Zed, are listed, in
    // sorted order.
    ASSERT_TRUE(list().showListView(root()->child(2), false));
    EXPECT_EQ(captions(), (std::vector<std::string>{"Abe", "Zed"}));
    EXPECT_TRUE(list().keyMode());
    // Sorting cannot be switched off in this mode; the attempt only plays a warning sound.
    EXPECT_FALSE(list().toggleSort());
    ASSERT_FALSE(ui.events().empty());
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(ui.events().back().text, std::to_string(static_cast<int>(Sound::Warning)));
}

TEST_F(ContentListTest, going_in_and_up_selects_the_item_listed_before) {
    open({"Root", "\t. A", "\t\t. B", "\t\t\t. C", "\t\t. B2"});
    ASSERT_TRUE(list().showListView(node("A"), false));
    // Row 0 of A's list is B.
    ASSERT_TRUE(core().session().contentList().goInto(0));
    EXPECT_EQ(list().listedNode(), node("B"));
    EXPECT_EQ(captions(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(list().pathBar()[0].caption, "A");
    ASSERT_TRUE(list().goUp());
    EXPECT_EQ(list().listedNode(), node("A"));
    // Going up selects the item that was listed before, B.
    EXPECT_EQ(selectedCaption(), "B");
    // The path bar's own row selects the listed item in the tree.
    core().session().pathBarActivate(1);
    EXPECT_EQ(core().session().tree().selected(), node("A"));
}

TEST_F(ContentListTest, a_deleted_item_leaves_the_list_the_history_and_the_mark) {
    open({"Root", "\t. A", "\t\t. B", "\t\t\t. C", "\t\t. D"});
    TreeNode* b = node("B");
    select(b);
    core().session().markSelected();
    ASSERT_TRUE(list().showListView(b, true));
    ASSERT_TRUE(list().showListView(node("C"), true));
    // Deleting B removes the list's own item and its parent: the list moves up to A.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(b));
    // B and its child C were both listed, so the list falls back to A, the nearest remaining
    // ancestor.
    EXPECT_EQ(list().listedNode(), node("A"));
    EXPECT_EQ(captions(), (std::vector<std::string>{"D"}));
    EXPECT_EQ(core().session().mark().caption(), "&mark: no active mark");
    for (const HistoryEntry& entry : core().session().history().entries())
        EXPECT_NE(entry.text, "C");
    editor().undo();
    // Undo brings B back into A's listing, before D.
    EXPECT_EQ(captions(), (std::vector<std::string>{"B", "D"}));
}

TEST_F(ContentListTest, an_edit_of_a_listed_child_refreshes_its_row) {
    open({"Root", "\t. A", "\t\t. old"});
    ASSERT_TRUE(list().showListView(node("A"), false));
    edit(node("old"), ". new");
    EXPECT_EQ(list().listedNode(), node("A"));
    // The list stays on A and shows the new caption of the edited child.
    EXPECT_EQ(captions(), (std::vector<std::string>{"new"}));
}

TEST_F(ContentListTest, copy_list_types_reverses_and_leaves_out_the_separator) {
    open({"Root", "\t. A", "\t\t. s", "\t\t\t#http://x.org", "\t\t\t. note", "\t. B", "\t\t. s"});
    ASSERT_TRUE(list().showListView(node("A")->child(0), false));
    // The context row comes first and the separator is left out; each line keeps its type chars.
    EXPECT_EQ(core().session().copyListText(), ". B\r\n#http://x.org\r\n. note\r\n");
    core().dispatchCommand(2440);
    core().dispatchCommand(2430);
    // After the two commands, the copy gives the rows in reverse order with their prefixes
    // removed.
    EXPECT_EQ(core().session().copyListText(), "note\r\nx.org\r\nB\r\n");
}

TEST_F(ContentListTest, a_store_opened_anew_forgets_list_history_and_mark) {
    open({"Root", "\t. A"});
    select(node("A"));
    core().session().markSelected();
    ASSERT_TRUE(list().showListView(node("A"), true));
    // Reopening the same path replaces the whole tree.
    ASSERT_TRUE(core().openStore(storePath));
    // Only the item shown at open, a node of the new tree, is in the history.
    ASSERT_EQ(core().session().history().entries().size(), 1u);
    EXPECT_EQ(core().session().history().entries()[0].node, core().session().tree().selected());
    EXPECT_EQ(core().session().mark().caption(), "&mark: no active mark");
    // The list shows the store's selected item again, with nodes of the new tree.
    ASSERT_NE(list().listedNode(), nullptr);
    EXPECT_EQ(list().listedNode(), core().session().tree().selected());
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

TEST_F(ContentListTest, a_list_edit_keeps_the_type_and_refreshes_the_row) {
    open({"Root", "\t. A", "\t\t. old", "\t\t"});
    ASSERT_TRUE(list().showListView(node("A"), false));
    // The trailing blank is trimmed from the caption, and the new leading characters set the
    // node's type.
    ASSERT_TRUE(core().session().listEdited(0, "# new "));
    EXPECT_EQ(captions(), (std::vector<std::string>{"# new", " "}));
    EXPECT_EQ(node("# new")->type(), 5);
    // A blank line cannot be edited.
    EXPECT_FALSE(core().session().listEdited(1, "text"));
    EXPECT_EQ(captions(), (std::vector<std::string>{"# new", " "}));
}

}  // namespace
}  // namespace quib::test
