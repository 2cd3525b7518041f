/*
 * Tests val_ix2sx, the walk that looks up each item's string and repairs items whose string row is
 * gone. A repaired item gets repairName followed by the lost string number, and it is shown and
 * selected in the tree. The UI receives messages for each item, a sound and a closing summary.
 * Items the tree cannot show fall back to string 1, and blank lines are skipped. Progress moves
 * every tenth item, and a cancel stops the walk but keeps repairs already made.
 */
#include "validation_fixture.h"

namespace quib::test {
namespace {

using Strings = std::vector<std::string>;

class ItemStringCheck : public ValidationTest {};

TEST_F(ItemStringCheck, a_store_without_damage_ends_silently) {
    addItem(root, txNote, "alpha");
    addItem(root, txBlankLine, "");
    loader.loadRoot();
    EXPECT_TRUE(validation.val_ix2sx());
    EXPECT_TRUE(ui.events().empty());
    // The progress maximum is the item count: the root plus two children.
    EXPECT_EQ(ui.progressMaximum(), 3);
}

TEST_F(ItemStringCheck, an_item_whose_string_is_missing_gets_the_repair_text_and_is_selected) {
    addItem(root, txNote, "alpha");
    int beta = addItem(root, txNote, "beta");
    // dropStringOf deletes the item's string row and returns its number, which the repair text
    // then carries.
    int lost = dropStringOf(beta);
    loader.loadRoot();

    EXPECT_TRUE(validation.val_ix2sx());

    const std::string repairText = repairName + std::to_string(lost);
    EXPECT_EQ(
        ui.messages(),
        (Strings{"ix2sx error for ix = 3 sx =  3", "set new text for node = Root",
                 "SEARCH FOR THIS TO FIND THE NODE = >> Root",
                 "Repair 1 item(s)\r\rYou can find all repairs by search =>\r\r" + repairName}));
    // The last two UI events are the sound and then the summary message.
    EXPECT_EQ(ui.events().back().kind, HeadlessUi::Event::Message);
    EXPECT_EQ(ui.events()[ui.events().size() - 2].kind, HeadlessUi::Event::Sound);
    EXPECT_EQ(textOf(beta), repairText);
    ASSERT_NE(tree.selected(), nullptr);
    EXPECT_EQ(tree.selected()->data(), beta);
    EXPECT_EQ(tree.selected()->text(), repairText);
    // The repair leaves the store marked undamaged, and a second walk finds nothing more to do.
    EXPECT_FALSE(store.storeDamaged());

    ui.clear();
    EXPECT_TRUE(validation.val_ix2sx());
    EXPECT_TRUE(ui.messages().empty()) << "the repaired store checks clean";
}

TEST_F(ItemStringCheck, blank_lines_have_no_string_and_are_skipped) {
    addItem(root, txBlankLine, "");
    // Blank lines of either sign carry no string, so they are never reported as missing one.
    addItem(root, -txBlankLine, "");
    loader.loadRoot();
    EXPECT_TRUE(validation.val_ix2sx());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ItemStringCheck, an_item_that_cannot_be_shown_keeps_string_one) {
    struct Case {
        bool rootSelected;
        const char* selectError;
    };
    // Runs once with nothing selected and once with the root selected; only the select-error
    // message differs between them.
    for (Case c : {Case{false, "Select-error, nil"}, Case{true, "Select-error"}}) {
        SCOPED_TRACE(c.selectError);
        tree.clear();
        registry.clear();
        ui.clear();
        // A row no child list names: the tree never reaches it.
        store.ixRec() = {0, root, txNote, store.sx_putString("hidden")};
        int hidden = store.ix_New();
        int lost = dropStringOf(hidden);
        TreeNode* rootNode = loader.loadRoot();
        if (c.rootSelected) tree.select(rootNode);

        EXPECT_TRUE(validation.val_ix2sx());
        const std::string ix = std::to_string(hidden);
        EXPECT_EQ(
            ui.messages(),
            (Strings{
                "ix2sx error for ix = " + ix + " sx =  " + std::to_string(lost),
                "set new text for node = Root", "SEARCH FOR THIS TO FIND THE NODE = >> Root",
                "error in buildNodeTree; no node for aIX = " + ix, "ix_show failed for ix = " + ix,
                c.selectError,
                "Repair 1 item(s)\r\rYou can find all repairs by search =>\r\r" + repairName}));
        // Because the tree cannot show the item, the repair points it at string 1, the root's
        // text, instead of writing a repair string.
        EXPECT_EQ(sxOf(hidden), 1);
        EXPECT_EQ(textOf(hidden), "Root");
    }
}

TEST_F(ItemStringCheck, when_string_one_is_gone_too_the_repair_text_stands_in_for_it) {
    int alpha = addItem(root, txNote, "alpha");
    addItem(root, txNote, "beta");  // keeps the new strings from taking sx 1 again
    loader.loadRoot();
    // Both string 1 and alpha's string are dropped after loading, so string 1 cannot serve as the
    // fallback. The root gets the repair text for 1, and the tree's top node shows it.
    dropStringOf(root);
    int lostAlpha = dropStringOf(alpha);

    EXPECT_TRUE(validation.val_ix2sx());

    const std::string rootText = repairName + "1";
    const std::string alphaText = repairName + std::to_string(lostAlpha);
    EXPECT_EQ(
        ui.messages(),
        (Strings{"ix2sx error for ix = 1 sx =  1", "set new text for node = " + rootText,
                 "SEARCH FOR THIS TO FIND THE NODE = >> " + rootText,
                 "ix2sx error for ix = 2 sx =  2", "set new text for node = " + alphaText,
                 "SEARCH FOR THIS TO FIND THE NODE = >> " + alphaText,
                 "Repair 2 item(s)\r\rYou can find all repairs by search =>\r\r" + repairName}));
    EXPECT_EQ(textOf(root), rootText);
    EXPECT_EQ(textOf(alpha), alphaText);
    EXPECT_EQ(tree.top(0)->text(), rootText);
}

TEST_F(ItemStringCheck, progress_shows_every_tenth_item_against_the_item_count) {
    writeTree(store, [&] {
        for (int i = 0; i < 24; ++i) addItem(root, txNote, "item " + std::to_string(i));
    });
    loader.loadRoot();
    EXPECT_TRUE(validation.val_ix2sx());
    // 24 children plus the root give a maximum of 25. The position moves only at multiples of ten,
    // so the last one shown is 20, labelled "20 /25".
    EXPECT_EQ(ui.progressMaximum(), 25);
    EXPECT_EQ(ui.progressPosition(), 20);
    EXPECT_EQ(ui.progressLabel(), "20 /25");
    // Events are processed at least once per item, even between progress steps.
    EXPECT_GE(ui.processEventsCalls(), 25);
}

TEST_F(ItemStringCheck, a_cancelled_walk_keeps_the_repairs_made_so_far) {
    std::vector<int> items;
    writeTree(store, [&] {
        for (int i = 0; i < 24; ++i)
            items.push_back(addItem(root, txNote, "item " + std::to_string(i)));
    });
    const int early = items[1];  // the third item walked
    const int late = items.back();
    const int earlySx = dropStringOf(early);
    const int lateSx = dropStringOf(late);
    loader.loadRoot();
    ui.cancelProgressAfter(1);  // the window closes after the first progress step (item 10)

    // A cancelled walk returns false, yet the summary still counts the one repair made before the
    // cancel.
    EXPECT_FALSE(validation.val_ix2sx());

    EXPECT_EQ(textOf(early), repairName + std::to_string(earlySx));
    EXPECT_EQ(sxOf(late), lateSx) << "items after the cancel are left alone";
    EXPECT_EQ(ui.messages().back(),
              "Repair 1 item(s)\r\rYou can find all repairs by search =>\r\r" + repairName);
}

}  // namespace
}  // namespace quib::test
