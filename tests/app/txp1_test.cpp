/*
 * Txp1 is the main-window core, driven here through HeadlessCore on a temporary home and data
 * folder. SetUp writes a store holding Root, alpha with child gamma, and beta into the home's
 * store folder. The tests start the core on a path or on nothing, dispatch numeric command tags,
 * and check the title, the messages, the tree dump, the selection and the history. Two Autosave
 * tests drive the timer directly with tick times.
 */
#include "app/txp1.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editing/headless_core.h"
#include "platform/headless_platform.h"
#include "store/damage_report.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "tree/tree_dump.h"
#include "util/version.h"
#include "validation/store_check.h"

namespace quib {
namespace {

// A main window without a window, on a home folder of its own.
using Window = test::HeadlessCore;

class Txp1Test : public testing::Test {
protected:
    void SetUp() override {
        // Points the core's data folder at the temporary one, with the db-defaults folder it
        // expects.
        setenv("QUIB_DATA_DIR", data.path().c_str(), 1);
        std::filesystem::create_directories(data.file("db-defaults"));
        makeStore(home.file("Documents/quIb - db-files/mine.quib"));
    }

    // A store with a root, two children and a grandchild, selection on the grandchild.
    void makeStore(const std::string& path) {
        // Needed for every path passed in, including the second store made later in the same
        // folder.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(path));
        auto add = [&](int px, int tx, const std::string& text) {
            return test::addItemTo(store, px, tx, text);
        };
        test::writeTree(store, [&] {
            int root = add(0, 91, "Root");
            int a = add(root, 5, "alpha");
            add(root, 5, "beta");
            // Kept in the fixture because the damage test writes gamma's child list by its index.
            grandchild = add(a, 5, "gamma");
        });
        // Saved as the store's selection, so a start on it shows gamma.
        store.settingsRows().selected = grandchild;
        store.DB_close();
    }

    std::string storePath() { return home.file("Documents/quIb - db-files/mine.quib"); }

    test::TempDir data, home;
    LocalInstances instances;
    int grandchild = 0;
};

TEST_F(Txp1Test, starts_on_the_named_store_and_shows_the_stored_selection) {
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(storePath()), StartResult::Run);
    EXPECT_TRUE(w.txp1.session().store().isOpen());
    EXPECT_EQ(w.txp1.title(), std::string(kTitlePrefix) + storePath());
    ASSERT_NE(w.txp1.session().tree().selected(), nullptr);
    EXPECT_EQ(w.txp1.session().tree().selected()->text(), "gamma");
    // Each line holds the item's type number and text, indented two spaces per depth.
    EXPECT_EQ(dumpTree(w.txp1.session().tree().top(0)),
              "91 Root\n  5 alpha\n    5 gamma\n  5 beta\n");
    EXPECT_TRUE(w.ui.messages().empty());
    // The item shown at open is the first visit of the history.
    ASSERT_EQ(w.txp1.session().history().entries().size(), 1u);
    // The item selected at open is the only visit so far.
    EXPECT_EQ(w.txp1.session().history().entries()[0].node, w.txp1.session().tree().selected());
}

// A file that is not a store refuses the start, and the core asks for the program to close.
TEST_F(Txp1Test, an_illegal_start_parameter_ends_the_program) {
    test::writeFile(home.file("notes.txt"), "x");
    Window w(instances, home.path());
    EXPECT_EQ(w.txp1.start(home.file("notes.txt")), StartResult::Close);
    EXPECT_EQ(w.ui.messages(),
              std::vector<std::string>{"illegal start parameter = " + home.file("notes.txt")});
}

// Each window is destroyed at the end of its block, so the next start does not find the store
// still held. second.quib becomes the most recent entry, then is deleted, so the empty start falls
// back to mine.quib.
TEST_F(Txp1Test, without_a_parameter_the_most_recent_existing_store_opens) {
    {
        Window first(instances, home.path());
        first.txp1.start(storePath());
    }
    makeStore(home.file("Documents/quIb - db-files/second.quib"));
    {
        Window w(instances, home.path());
        w.txp1.start(home.file("Documents/quIb - db-files/second.quib"));
    }
    std::filesystem::remove(home.file("Documents/quIb - db-files/second.quib"));
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(""), StartResult::Run);
    EXPECT_EQ(w.txp1.session().store().currentTreeFileName(), storePath());
}

// The start still runs without a store and ends with this message as the last one shown.
TEST_F(Txp1Test, with_no_store_left_the_user_is_told) {
    std::filesystem::remove(storePath());
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(""), StartResult::Run);
    EXPECT_FALSE(w.txp1.session().store().isOpen());
    EXPECT_EQ(w.ui.messages().back(),
              "No (more) used quib-files noted\r\rOpen or create new file manually");
}

// The second start closes itself. The first window is restored exactly once, and the second opens
// nothing.
TEST_F(Txp1Test, a_second_start_on_the_same_store_hands_over_to_the_first) {
    struct Restored : MainWindowView {
        void restoreAndShow() override { ++count; }
        int count = 0;
    } view;
    Window first(instances, home.path());
    first.txp1.setView(&view);
    ASSERT_EQ(first.txp1.start(storePath()), StartResult::Run);
    Window second(instances, home.path());
    EXPECT_EQ(second.txp1.start(storePath()), StartResult::Close);
    EXPECT_EQ(view.count, 1);
    EXPECT_FALSE(second.txp1.session().store().isOpen());
}

// The same beta pointer stays selected across the save, and the selection is also stored, so a new
// window restores it.
TEST_F(Txp1Test, save_closes_and_reopens_keeping_the_selection) {
    Window w(instances, home.path());
    w.txp1.start(storePath());
    TreeNode* beta = w.txp1.session().tree().top(0)->child(1);
    w.txp1.session().nodeSelected(beta);
    ASSERT_TRUE(w.txp1.saveStore());
    EXPECT_TRUE(w.txp1.session().store().isOpen());
    EXPECT_EQ(w.txp1.session().tree().selected(), beta);
    w.txp1.close();
    Window again(instances, home.path());
    ASSERT_EQ(again.txp1.start(storePath()), StartResult::Run);
    ASSERT_NE(again.txp1.session().tree().selected(), nullptr);
    EXPECT_EQ(again.txp1.session().tree().selected()->text(), "beta");
}

TEST_F(Txp1Test, an_unknown_command_tag_is_named) {
    Window w(instances, home.path());
    w.txp1.dispatchCommand(4711);
    EXPECT_EQ(w.ui.messages(), std::vector<std::string>{"unkown tag = 4711"});
}

// The new store is placed next to the text file with a .quib ending. The "#" line becomes a holder
// under first. The line without ". " gets type 1, while the lines with it get type 5.
TEST_F(Txp1Test, a_new_store_from_a_text_file_is_shown_at_once) {
    Window w(instances, home.path());
    w.txp1.start(storePath());
    std::string text = home.file("plan.txt");
    test::writeFile(text, "Plan\r\n\t. first\r\n\t\t# /tmp/x.txt\r\n\tsecond\r\n");
    ASSERT_TRUE(w.txp1.newFromText(text));
    EXPECT_EQ(w.txp1.session().store().currentTreeFileName(), home.file("plan.quib"));
    EXPECT_EQ(dumpTree(w.txp1.session().tree().top(0)),
              "91 Plan\n  5 first\n    (holder)\n  1 second\n");
    EXPECT_EQ(w.txp1.title(), std::string(kTitlePrefix) + home.file("plan.quib"));
    // A second call fails because plan.quib exists, and the store already open stays open.
    EXPECT_FALSE(w.txp1.newFromText(text));
    EXPECT_EQ(w.ui.messages().back(), "Database already exists <!>");
    EXPECT_TRUE(w.txp1.session().store().isOpen());
}

// Tag 589 is the store test. On an intact store, it reports its single no-errors text.
TEST_F(Txp1Test, the_store_test_command_finds_nothing_on_a_sound_store) {
    Window w(instances, home.path());
    w.txp1.start(storePath());
    w.txp1.dispatchCommand(589);
    EXPECT_EQ(w.ui.messages(), std::vector<std::string>{"- Keine Fehler -"});
}

// The root's child list gets a bad first entry, and gamma gets its own parent as a child, making a
// loop. The start must still show the tree as usual and report only the bad entry. Tag 589 then
// asks once and repairs both findings.
TEST_F(Txp1Test, a_store_with_a_bad_entry_and_a_loop_opens_and_the_store_test_repairs_it) {
    {
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(storePath()));
        // Copied out before the shared space list is reset and refilled.
        std::vector<int32_t> rootList = *store.childrenOf(1);
        TIntegerList& list = store.spaceList();
        list.reset();
        list.add(-1);  // FF FF FF FF, as a torn write leaves it
        for (int32_t ix : rootList) list.add(ix);
        ASSERT_TRUE(store.ix_Space_Write(1));
        list.reset();
        list.add(rootList[0]);  // gamma lists its own parent alpha
        ASSERT_TRUE(store.ix_Space_Write(grandchild));
        store.DB_close();
    }
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(storePath()), StartResult::Run);
    EXPECT_EQ(dumpTree(w.txp1.session().tree().top(0)),
              "91 Root\n  5 alpha\n    5 gamma\n  5 beta\n");
    EXPECT_EQ(w.ui.messages(), std::vector<std::string>{damagedChildListText(1, -1)});

    w.ui.clear();
    w.ui.answerNext(Answer::Yes);  // "The tree of this store is damaged ... Repair it now?"
    w.txp1.dispatchCommand(589);
    ASSERT_EQ(w.ui.questions().size(), 1u);
    EXPECT_EQ(w.ui.messages(),
              (std::vector<std::string>{"repaired 2 finding(s)", "- Keine Fehler -"}));
    EXPECT_TRUE(checkStore(w.txp1.session().store()).findings.empty());
    ASSERT_NE(w.txp1.session().tree().top(0), nullptr);
    // The children are loaded again from the repaired store, which now lists only alpha and beta
    // under the root.
    w.txp1.session().loader().node_loadChildren(w.txp1.session().tree().top(0));
    EXPECT_EQ(w.txp1.session().tree().top(0)->childCount(), 2);
}

// Opening a non-SQLite file fails with one message. The current store, title and selection stay
// unchanged, and the file does not enter the recent menu.
TEST_F(Txp1Test, a_file_that_is_no_store_leaves_the_open_store_as_it_is) {
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(storePath()), StartResult::Run);
    const std::string letter = home.file("letter.txt");
    test::writeFile(letter, "Dear reader, this is no store at all.");
    w.ui.clear();
    EXPECT_FALSE(w.txp1.openStore(letter));
    EXPECT_EQ(w.ui.messages(),
              std::vector<std::string>{"Not a quIb store (not an SQLite database):\r" + letter});
    EXPECT_TRUE(w.txp1.session().store().isOpen());
    EXPECT_EQ(w.txp1.session().store().currentTreeFileName(), storePath());
    EXPECT_EQ(w.txp1.title(), std::string(kTitlePrefix) + storePath());
    for (const StoreMenuEntry& entry : w.txp1.storeMenus().recent) EXPECT_NE(entry.caption, letter);
    EXPECT_NE(w.txp1.session().tree().selected(), nullptr);  // the tree is still there
}

// The link appears before gamma with overlay 2 while it is pending, and drops to 1 once another
// item is selected. Tag 541 on the link jumps to gamma. The root cannot get a sibling clone.
TEST_F(Txp1Test, a_clone_stays_pending_until_the_user_moves_on_and_then_jumps_home) {
    Window w(instances, home.path());
    w.txp1.start(storePath());
    TreeNode* gamma = w.txp1.session().tree().selected();
    ASSERT_TRUE(w.txp1.session().cloneSelected(false));
    TreeNode* clone = w.txp1.session().tree().selected();
    EXPECT_EQ(clone->overlay(), 2);
    EXPECT_EQ(dumpTree(w.txp1.session().tree().top(0)),
              "91 Root\n  5 alpha\n    5 L gamma\n    5 gamma\n  5 beta\n");
    w.txp1.session().nodeSelected(gamma);
    EXPECT_EQ(clone->overlay(), 1);
    w.txp1.session().nodeSelected(clone);
    w.txp1.dispatchCommand(541);
    EXPECT_EQ(w.txp1.session().tree().selected(), gamma);
    w.txp1.session().nodeSelected(w.txp1.session().tree().top(0));
    EXPECT_FALSE(w.txp1.session().cloneSelected(false));  // the root has no place for a sibling
}

// The mark caption names the marked item. cloneMarked(true) makes the link beta's first child, and
// the jump to gamma records both the link and gamma in the history. cloneMarked(false) later puts
// a link directly before beta.
TEST_F(Txp1Test, history_follows_jumps_and_the_mark_clones) {
    Window w(instances, home.path());
    w.txp1.start(storePath());
    TreeNode* gamma = w.txp1.session().tree().selected();
    TreeNode* beta = w.txp1.session().tree().top(0)->child(1);
    w.txp1.session().markSelected();
    EXPECT_EQ(w.txp1.session().mark().caption(), "&mark: gamma");
    w.txp1.session().nodeSelected(beta);
    ASSERT_TRUE(w.txp1.session().cloneMarked(true));  // a link to gamma as beta's first child
    TreeNode* clone = w.txp1.session().tree().selected();
    EXPECT_EQ(clone->parent(), beta);
    w.txp1.dispatchCommand(541);  // jump home: the clone and gamma enter the history
    EXPECT_EQ(w.txp1.session().tree().selected(), gamma);
    w.txp1.session().historyBack();
    EXPECT_EQ(w.txp1.session().tree().selected(), clone);
    w.txp1.session().historyForward();
    EXPECT_EQ(w.txp1.session().tree().selected(), gamma);
    w.txp1.session().nodeSelected(beta);
    w.txp1.session().cloneMarked(false);
    EXPECT_EQ(w.txp1.session().tree().selected()->nextSibling(), beta);
}

// With the change at 0, a tick at 388 is too early. Ticks from 390 through 399 return false, which
// makes ten, and the tick at 400 saves. The tick at 401 returns false because saving stops until
// the next change.
TEST(Autosave, saves_after_ten_quiet_ticks_past_the_waiting_time) {
    Autosave autosave;
    autosave.changed(0);
    EXPECT_FALSE(autosave.tick(388));  // 0.00449 days: not yet
    int ticks = 0;
    double t = 390;
    while (!autosave.tick(t) && ticks < 100) {
        ++ticks;
        t += 1;
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_FALSE(autosave.tick(t + 1));  // stopped until the next change
}

// Activity comes every fifth tick, so ten quiet ticks in a row never happen and no tick from 400
// to 449 saves.
TEST(Autosave, activity_keeps_it_waiting) {
    Autosave autosave;
    autosave.changed(0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(autosave.tick(400 + i));
        if (i % 5 == 0) autosave.activity();
    }
}

}  // namespace
}  // namespace quib
