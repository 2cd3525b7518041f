// Making and breaking links by the degree sign, and edits of strings several items share.
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// Root children: 0 origin (holding child), 1 other, 2 to 4 the three equal items, 5 a link to
// origin.
class LinksAndLots : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        open({"Root", "\t. origin", "\t\t. child", "\t. other", "\t. equal", "\t. equal",
              "\t. equal", "\t\xB0. origin"});
        start = image();
    }
    TreeNode* link() { return root()->child(5); }
    TreeNode* equal(int i) { return root()->child(2 + i); }
    StoreImage start;
};

TEST_F(LinksAndLots, typing_the_degree_sign_makes_a_link_and_undo_takes_it_back) {
    // Typing the \xB0 prefix with an existing item's text turns other into a link to that item.
    edit(node("other"), "\xB0.   origin");
    TreeNode* made = root()->child(1);
    EXPECT_TRUE(made->isLink());
    EXPECT_EQ(made->text(), "origin");
    StoreImage linked = image();
    // The link row holds minus the type, -5, together with the origin's text.
    EXPECT_EQ(linked.rows[made->data()].tx, -5);
    EXPECT_EQ(linked.rows[made->data()].text, "origin");
    // No item uses "other" any more, so its string is gone from the store.
    EXPECT_EQ(std::count(linked.strings.begin(), linked.strings.end(), "other"), 0);
    EXPECT_TRUE(ui.messages().empty());
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_FALSE(made->isLink());
    editor().redo();
    EXPECT_EQ(image(), linked);
}

TEST_F(LinksAndLots, the_link_refusals_keep_the_item_as_it_was) {
    struct Case {
        std::string item;
        std::string typed;
        std::string message;
    };
    // Each case is refused: an item with children cannot become a link, a file item cannot be a
    // link, and an origin with links cannot become a file item.
    const Case cases[] = {
        {"origin", "\xB0.   origin", "item has content - cannot be a link - abord edit"},
        {"other", "\xB0# /tmp/other", "file or internet item cannot be a link - abord edit"},
        {"origin", "# origin",
         "Cannot change to txFile or txInternet\r\r- Item has referenced links "
         "(txFile/txInternet cannot have links)"},
    };
    for (const Case& c : cases) {
        edit(node(c.item), c.typed);
        EXPECT_EQ(ui.messages().back(), c.message) << c.typed;
        // A refused edit leaves the text, and at the end nothing is recorded.
        EXPECT_EQ(node(c.item)->text(), c.item);
    }
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
}

TEST_F(LinksAndLots, editing_an_origin_changes_its_links_as_one_lot) {
    edit(node("origin"), ".   origin two");
    // The link shows the new text at once, as its origin does.
    EXPECT_EQ(link()->text(), "origin two");
    EXPECT_TRUE(link()->isLink());
    ASSERT_EQ(recorder().top(), 1);
    // px marks the one record as a change of several items together, so one undo returns all of
    // them.
    EXPECT_EQ(recorder().at(0)->px, -edChangeMulti);
    StoreImage changed = image();
    EXPECT_EQ(changed.rows[link()->data()].text, "origin two");
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(link()->text(), "origin");
    editor().redo();
    EXPECT_EQ(image(), changed);
}

TEST_F(LinksAndLots, removing_the_degree_sign_leaves_an_equal_item) {
    edit(link(), ".   origin");
    EXPECT_FALSE(link()->isLink());
    // Without the prefix the row's type is plain 5 again, and it keeps the text "origin".
    EXPECT_EQ(image().rows[link()->data()].tx, 5);
    EXPECT_EQ(image().rows[link()->data()].text, "origin");
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_TRUE(link()->isLink());
}

TEST_F(LinksAndLots, a_link_given_a_text_of_its_own_leaves_its_origin_alone) {
    edit(link(), ".   mine now");
    EXPECT_FALSE(link()->isLink());
    EXPECT_EQ(node("origin")->text(), "origin");
    // The former link's row takes the new text, while the origin keeps its own.
    EXPECT_EQ(image().rows[link()->data()].text, "mine now");
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(LinksAndLots, one_of_three_equal_items_edited_alone_gets_its_own_string) {
    // No to changing all equal items splits equal(1) off alone.
    ui.answerNext(Answer::No);
    edit(equal(1), ".   equal but mine");
    EXPECT_EQ(ui.questions().back(), "Change all equal item?");
    EXPECT_EQ(equal(0)->text(), "equal");
    EXPECT_EQ(equal(2)->text(), "equal");
    StoreImage single = image();
    EXPECT_EQ(single.rows[equal(1)->data()].text, "equal but mine");
    EXPECT_EQ(single.rows[equal(0)->data()].text, "equal");
    // px minus edChangeSingle marks the edit of one item out of a shared text.
    EXPECT_EQ(recorder().at(0)->px, -edChangeSingle);
    editor().undo();
    EXPECT_EQ(image(), start);
    editor().redo();
    EXPECT_EQ(image(), single);
}

TEST_F(LinksAndLots, one_of_three_equal_items_edited_for_all_changes_the_lot) {
    ui.answerNext(Answer::Yes);
    edit(equal(1), ".   all equal");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(equal(i)->text(), "all equal");
    // Yes changes all three together, so the number of strings stays the same.
    EXPECT_EQ(image().strings.size(), start.strings.size());
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(LinksAndLots, joining_a_lot_onto_a_string_in_use_asks_because_undo_cannot_part_them) {
    // Yes to changing all three equal items, then No to joining them with the string "other"
    // already uses.
    ui.answerNext(Answer::Yes);
    ui.answerNext(Answer::No);
    edit(equal(0), ".   other");
    EXPECT_EQ(ui.questions().back(),
              "Two item lots would be unified by string - continue ?\r\rNOTE: This process "
              "can't made undo with this version !");
    // Declining the join leaves everything as opened.
    EXPECT_EQ(image(), start);
    EXPECT_EQ(equal(0)->text(), "equal");
    EXPECT_EQ(recorder().top(), 0);
}

TEST_F(LinksAndLots, a_link_edited_alone_loses_its_origin_and_is_told) {
    ui.answerNext(Answer::No);
    // No keeps the edit to the link alone. A link to a text no item has is reported, and the item
    // stays a link.
    edit(link(), "\xB0.   nowhere");
    EXPECT_EQ(ui.messages().back(), "target not found (not ignoreNotTarget)");
    EXPECT_TRUE(link()->isLink());
    EXPECT_EQ(node("origin")->text(), "origin");
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(LinksAndLots, a_pending_clone_named_at_once_becomes_an_item_of_its_own_in_one_step) {
    select(node("other"));
    // The pending clone becomes the selection and shows overlay 2.
    ASSERT_TRUE(session().cloneSelected(false));
    TreeNode* clone = session().tree().selected();
    ASSERT_EQ(clone->overlay(), 2);
    std::optional<EditBox> box = editor().beginEdit(clone);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, ".   other");  // no degree sign: it is named, not linked
    // Naming it with a new text makes it a plain item of its own, recorded as a single edNew.
    editor().endEdit(".   other copy");
    EXPECT_FALSE(clone->isLink());
    EXPECT_EQ(node("other")->text(), "other");
    ASSERT_EQ(recorder().top(), 1);
    EXPECT_EQ(recorder().at(0)->kind, edNew);
    EXPECT_EQ(recorder().at(0)->text, ". other copy");
    // Undoing the new item asks once, and Ok lets it go.
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(image(), start);
}

}  // namespace
}  // namespace quib::test
