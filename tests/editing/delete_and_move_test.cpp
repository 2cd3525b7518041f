// Deleting sub-trees and moving items, with their undo and redo.
#include "editing/session_fixture.h"

namespace quib::test {
namespace {

// Expected dump of the opened store. Each line is the item's type number and text, indented two
// spaces per level below Root, and "L" marks the link. So A holds B, D and a link whose origin is
// the F directly under Root.
const char* const kTree =
    "1 Root\n  5 H\n  5 A\n    5 B\n      5 C\n      5 C2\n    5 D\n    5 L F\n  5 F\n  5 G\n";

// Every test opens the same ten-item tree and keeps `start`, the store image at the open, so an
// undo can be checked against it row for row.
class DeleteAndMove : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Leading tabs give the level. The line with the \xB0 byte before its dot opens as the
        // link under A, with the later root-level F as its origin.
        open({"Root", "\t. H", "\t. A", "\t\t. B", "\t\t\t. C", "\t\t\t. C2", "\t\t. D",
              "\t\t\xB0. F", "\t. F", "\t. G"});
        start = image();
        // Fails SetUp, and with it the test, when the store did not load into the tree kTree
        // describes.
        ASSERT_EQ(dump(), kTree);
    }
    StoreImage start;
};

TEST_F(DeleteAndMove, a_deleted_sub_tree_comes_back_whole_with_its_old_ix_values) {
    // A plus its five descendants B, C, C2, D and the link make six items, the count behind the
    // checks below.
    select(node("A"));
    // One Ok for each of the two questions listed below.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().run(EditCommand::Delete));
    EXPECT_EQ(ui.questions(), (std::vector<std::string>{
                                  "Delete the item:\r\rA",
                                  "All sub-items will also be deletet<!>\r\rOriginals of links "
                                  "may be deleted without giving a hint!"}));
    EXPECT_EQ(dump(), "1 Root\n  5 H\n  5 F\n  5 G\n");
    StoreImage deleted = image();
    // The six items of the sub-tree are gone as rows, and no other row is.
    EXPECT_EQ(deleted.rows.size(), start.rows.size() - 6);
    // Six DEL records, the item on top of its sub-tree in order, and a carrier over them.
    ASSERT_EQ(recorder().top(), 7);
    // The carrier sits above its group, and its px holds minus the number of records it covers,
    // here -6.
    EXPECT_EQ(recorder().at(6)->ix, edCarrierIx);
    EXPECT_EQ(recorder().at(6)->px, -6);
    std::vector<std::string> order;
    // Reading from index 5 down to 0 gives the sub-tree in tree order with A first, so A lies just
    // under the carrier.
    for (int i = 5; i >= 0; --i) order.push_back(recorder().at(i)->text);
    EXPECT_EQ(order, (std::vector<std::string>{". A", ". B", ". C", ". C2", ". D", "\xB0. F"}));
    // The view shows the group by its carrier line alone, and the six DEL records stay hidden.
    EXPECT_EQ(recorder().viewLines(),
              (std::vector<std::string>{"----  < unDo >  ---------------------------------------",
                                        "DEL: [carrier 6 items of] \". A\""}));

    // The undo re-creates all six rows with their old ix values, so the whole image equals
    // `start`, not just the dump.
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
    // All seven records, carrier included, went over to the redo side.
    EXPECT_EQ(recorder().top(), 0);
    // The redo is a delete again and asks the same two questions.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    editor().redo();
    // The redo rebuilds the same deleted image, and a second undo restores `start` again.
    EXPECT_EQ(image(), deleted);
    EXPECT_EQ(recorder().top(), 7);
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(DeleteAndMove, the_last_origin_of_links_is_deleted_only_when_the_user_agrees) {
    // The first Ok confirms the delete. The Cancel answers the warning about the last original of
    // links, which is the question checked next.
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Cancel);
    editor().node_delete(root()->child(2));  // F, origin of the link under A
    EXPECT_EQ(ui.questions().back(),
              "ATTENTION! There are one or more links to this (last) original");
    // Cancelling that warning leaves the store as opened.
    EXPECT_EQ(image(), start);
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(root()->child(2)));
    // The link keeps the text: the string goes only with its last user.
    EXPECT_EQ(node("A")->child(2)->text(), "F");
    // The undo brings F's row back, so the image equals `start`.
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(DeleteAndMove, the_root_cannot_be_deleted) {
    select(root());
    // The root is refused and the store stays as opened.
    EXPECT_FALSE(editor().run(EditCommand::Delete));
    EXPECT_EQ(ui.events().back().text, "0");  // the warning beep
    EXPECT_EQ(image(), start);
}

TEST_F(DeleteAndMove, move_forward_and_its_undo) {
    select(node("G"));
    // MoveForward lets G change place with F, its sibling above.
    ASSERT_TRUE(editor().run(EditCommand::MoveForward));
    EXPECT_EQ(dump(),
              "1 Root\n  5 H\n  5 A\n    5 B\n      5 C\n      5 C2\n    5 D\n"
              "    5 L F\n  5 G\n  5 F\n");
    // One move is a single edMove record, with no carrier.
    ASSERT_EQ(recorder().top(), 1);
    EXPECT_EQ(recorder().at(0)->kind, edMove);
    StoreImage moved = image();
    EXPECT_NE(moved, start);
    // G was after F, the last child now: the undo puts it back last.
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
    editor().redo();
    EXPECT_EQ(image(), moved);
}

TEST_F(DeleteAndMove, move_forward_enters_an_expanded_sibling_above) {
    select(root()->child(2));  // F below the open A
    // A is expanded, so F goes into A rather than past it. It lands in front of A's last child,
    // the link, as A's child 2.
    ASSERT_TRUE(editor().moveForward());
    EXPECT_EQ(dump(),
              "1 Root\n  5 H\n  5 A\n    5 B\n      5 C\n      5 C2\n    5 D\n"
              "    5 F\n    5 L F\n  5 G\n");
    // Rows are keyed by an item's data(). The moved row's px now holds A's ix, so the store
    // changed the parent, not only the tree.
    EXPECT_EQ(image().rows[node("A")->child(2)->data()].px, node("A")->data());
    editor().undo();
    EXPECT_EQ(image(), start);
}

TEST_F(DeleteAndMove, move_backward_goes_in_front_of_an_open_siblings_first_child) {
    select(node("H"));
    // The open A below H takes H as its first child, ahead of B.
    ASSERT_TRUE(editor().moveBackward());
    EXPECT_EQ(dump(),
              "1 Root\n  5 A\n    5 H\n    5 B\n      5 C\n      5 C2\n    5 D\n"
              "    5 L F\n  5 F\n  5 G\n");
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
}

TEST_F(DeleteAndMove, refused_moves_only_beep) {
    select(node("A")->child(2));  // the link, last child of A
    // The link is A's last child, and moving it backward is refused with a beep.
    EXPECT_FALSE(editor().moveBackward());
    select(node("H"));  // the row above is the root
    // H is Root's first child and the row above it is Root, so there is nothing to move in front
    // of.
    EXPECT_FALSE(editor().run(EditCommand::MoveForward));
    EXPECT_EQ(image(), start);
    EXPECT_EQ(recorder().top(), 0);
    int beeps = 0;
    // Counts only sound events with text "0"; one beep per refused move gives 2.
    for (const auto& e : ui.events()) beeps += e.kind == HeadlessUi::Event::Sound && e.text == "0";
    EXPECT_EQ(beeps, 2);
}

TEST_F(DeleteAndMove, move_mode_moves_a_marker_and_moves_the_item_when_ctrl_is_released) {
    select(node("G"));
    editor().moveMarkerStep(false);  // before F
    editor().moveMarkerStep(false);  // before the link under A
    // Two steps up put the marker on A's link, since A is expanded and its rows are visible.
    ASSERT_NE(editor().moveMarker(), nullptr);
    EXPECT_EQ(editor().moveMarker(), node("A")->child(2));
    // Finishing puts G in front of the marked link, so G becomes A's child 2 and the link moves to
    // index 3.
    ASSERT_TRUE(editor().finishMoveMode());
    EXPECT_EQ(node("A")->child(2)->text(), "G");
    editor().undo();
    EXPECT_EQ(image(), start);
    // Coming back to its own place ends the mode without a move.
    select(node("G"));
    // One step up and one back down return the marker to G's own row.
    editor().moveMarkerStep(false);
    editor().moveMarkerStep(true);
    EXPECT_FALSE(editor().moveModeActive());
}

TEST_F(DeleteAndMove, a_move_inside_is_undone_to_the_first_place) {
    // With true, G goes inside D as its first child, and the undo must put it back as Root's last
    // child.
    ASSERT_TRUE(editor().node_move(node("G"), node("D"), true));
    EXPECT_EQ(node("D")->child(0)->text(), "G");
    editor().undo();
    EXPECT_EQ(image(), start);
    // With false, H goes beside C2 rather than into it, and its undo must return H to the front of
    // Root's children.
    ASSERT_TRUE(editor().node_move(node("H"), node("C2"), false));
    editor().undo();
    EXPECT_EQ(image(), start);
    EXPECT_EQ(dump(), kTree);
}

TEST_F(DeleteAndMove, an_item_cannot_move_into_its_own_sub_tree) {
    // C lies in A's own sub-tree, so the move is refused with the store unchanged.
    EXPECT_FALSE(editor().node_move(node("A"), node("C"), false));
    EXPECT_EQ(image(), start);
}

TEST_F(SessionTest, re_creating_ten_items_or_more_asks_first) {
    std::vector<std::string> lines = {"Root", "\t. parent"};
    // Ten children plus the parent make 11 items, past the ten at which re-creating asks first.
    for (int i = 0; i < 10; ++i) lines.push_back("\t\t. child " + std::to_string(i));
    open(lines);
    const StoreImage start = image();
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    ASSERT_TRUE(editor().node_delete(node("parent")));
    // No answers the insert question. The undo then does nothing, and the 11 DEL records and their
    // carrier stay on the undo side as top 12.
    ui.answerNext(Answer::No);
    editor().undo();
    EXPECT_EQ(ui.questions().back(), "Insert 11 items?");
    EXPECT_EQ(recorder().top(), 12);
    EXPECT_EQ(dump(), "1 Root\n");
    // Yes lets the same undo re-create all 11 items.
    ui.answerNext(Answer::Yes);
    editor().undo();
    EXPECT_EQ(image(), start);
}

}  // namespace
}  // namespace quib::test
