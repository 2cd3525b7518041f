// The search in the main window core: its option buttons kept in the settings file, the
// help search, and "All replace ..." counted as a change of the store.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/txp1.h"
#include "editing/headless_core.h"
#include "model/type_ids.h"
#include "platform/headless_platform.h"
#include "platform/instances.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

using Window = test::HeadlessCore;

class SearchCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument, 1, replaces any QUIB_DATA_DIR the test process already had.
        setenv("QUIB_DATA_DIR", data.path().c_str(), 1);
        std::filesystem::create_directories(data.file("db-defaults"));
        // The store's folder has to exist before makeStore opens s.quib inside it.
        std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
    }

    void makeStore(bool withHelp) {
        test::TestUi ui;
        Store store(ui);
        ASSERT_TRUE(store.DB_open(path));
        // Each item gets the parent, the type and a new string. If it has a parent, the parent's
        // space list is read, given the new index and written back. The root has px 0 and so
        // updates no list.
        auto add = [&](int px, int tx, const std::string& text) {
            store.ixRec() = {0, px, tx, store.sx_putString(text)};
            int ix = store.ix_New();
            if (px) {
                store.ix_Space_Read(px);
                store.spaceList().add(ix);
                store.ix_Space_Write(px);
            }
            return ix;
        };
        test::writeTree(store, [&] {
            int root = add(0, txQuibIcon, "Root");
            add(root, txNote, "old plan");
            if (withHelp) {
                // The help tree is found by this root text, which the refusal message below names.
                int help = add(root, txNote, "quIb:: Help:::");
                add(help, txNote, "help: keys .. navigation: arrows");
            }
        });
        store.DB_close();
    }

    test::TempDir data, home;
    LocalInstances instances;
    std::string path = home.file("Documents/quIb - db-files/s.quib");
};

TEST_F(SearchCommandsTest, the_option_buttons_come_back_at_the_next_start) {
    makeStore(false);
    {
        Window w(instances, home.path());
        ASSERT_EQ(w.txp1.start(path), StartResult::Run);
        EXPECT_FALSE(w.txp1.session().search().options().caseSensitive);
        w.txp1.session().search().toggleCaseSensitive();
        // Case sensitivity and links are toggled, while reports stay untouched. The second start
        // must show all three as they were left.
        w.txp1.session().search().toggleLinks();
        w.txp1.close();
    }
    Window again(instances, home.path());
    ASSERT_EQ(again.txp1.start(path), StartResult::Run);
    EXPECT_TRUE(again.txp1.session().search().options().caseSensitive);
    EXPECT_FALSE(again.txp1.session().search().options().showLinks);
    EXPECT_TRUE(again.txp1.session().search().options().showReports);
}

TEST_F(SearchCommandsTest, the_help_search_needs_the_help_tree) {
    makeStore(false);
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(path), StartResult::Run);
    // Without the help root text in the store, the dispatched command only shows the refusal
    // message.
    w.txp1.dispatchCommand(571);
    EXPECT_EQ(w.ui.messages(),
              std::vector<std::string>{"no HelpTree exists in this data base ('quIb:: Help:::')"});
}

TEST_F(SearchCommandsTest, the_help_search_lists_the_navigation_help) {
    makeStore(true);
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(path), StartResult::Run);
    w.txp1.dispatchCommand(571);
    EXPECT_TRUE(w.txp1.session().search().resultsShown());
    // Only the entry containing the navigation help matches; the help root itself is not a hit.
    ASSERT_EQ(w.txp1.session().search().hitCount(), 1);
    EXPECT_EQ(w.txp1.session().search().hitRow(0).text, "help: keys .. navigation: arrows");
}

// Counts how often the search box is painted stale: what every change of the store does.
struct StaleCounter : MainWindowView {
    void searchResultsCurrent(bool current) override {
        // Only a paint that marks the results as no longer current is counted.
        if (!current) ++stale;
    }
    int stale = 0;
};

TEST_F(SearchCommandsTest, replacing_in_hits_is_a_change_of_the_store) {
    makeStore(false);
    Window w(instances, home.path());
    ASSERT_EQ(w.txp1.start(path), StartResult::Run);
    StaleCounter view;
    w.txp1.setView(&view);
    w.txp1.session().search().searchButtonClicked("plan");
    EXPECT_EQ(w.txp1.session().search().lastSearchText(), "plan");
    // Cancel on the undo warning ends the replace before anything changes, so nothing is painted
    // stale.
    w.ui.answerNext(Answer::Cancel);  // the undo warning
    w.txp1.session().search().replaceInHits();
    EXPECT_EQ(view.stale, 0);

    // This view answers the replace dialog with "old" → "new", so the hit "old plan" becomes "new
    // plan".
    struct Texts : SearchView {
        bool askReplaceTexts(std::string& original, std::string& replacement) override {
            original = "old";
            replacement = "new";
            return true;
        }
    } dialog;
    w.txp1.session().search().setView(&dialog);
    w.ui.answerNext(Answer::Ok);
    EXPECT_EQ(w.txp1.session().search().replaceInHits(), 1);
    // One successful replace paints the search box stale once, just as any other change of the
    // store does.
    EXPECT_EQ(view.stale, 1);
    EXPECT_EQ(w.txp1.session().search().lastSearchText(), "");
    EXPECT_GT(w.txp1.session().store().sx_string2sx("new plan"), 0);
    // Both views are detached before the locals are destroyed, so neither core keeps a pointer to
    // them.
    w.txp1.session().search().setView(nullptr);
    w.txp1.setView(nullptr);
}

}  // namespace
}  // namespace quib
