// The session's index through a store's life: built on a thread after the open, kept current
// through an edit and a save (which closes and opens the store again), and taken as it is at
// the next open: the settings rows written at close must not make it stale.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "editing/session_fixture.h"
#include "textindex/side_index.h"

namespace quib::test {
namespace {

class SessionIndexTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        ::setenv("XDG_CACHE_HOME", home.file("cache").c_str(), 1);
    }
    void TearDown() override {
        SessionTest::TearDown();
        ::unsetenv("XDG_CACHE_HOME");
    }
    // Waits for the thread's build as the window's timer does.
    bool current() {
        for (int i = 0; i < 500 && !index().isCurrent(); ++i) {
            index().poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return index().isCurrent();
    }
    SideIndex& index() { return session().sideIndex(); }
    size_t found(const std::string& word) {
        std::vector<StringHit> strings;
        store().sx_DB_findWord(word, strings, true);
        return strings.size();
    }
};

TEST_F(SessionIndexTest, it_stays_current_through_edits_a_save_and_a_reopen) {
    open({"Root", "\tgarden plan", "\tbudget"});
    index().setEnabled(true);
    index().attach(store());
    ASSERT_TRUE(current()) << index().statusText();
    edit(root()->child(1), "garden budget");
    EXPECT_TRUE(index().isCurrent());
    EXPECT_EQ(index().candidates("garden")->size(), 2u);
    ASSERT_TRUE(save());
    EXPECT_TRUE(index().isCurrent()) << "a save must not make the index stale";
    EXPECT_FALSE(index().building());
    reopen();
    EXPECT_TRUE(index().isCurrent()) << "closing wrote the settings rows after the index";
    EXPECT_FALSE(index().building());
    EXPECT_EQ(found("garden"), 2u);
}

TEST_F(SessionIndexTest, switched_off_it_logs_nothing_and_switched_on_it_catches_up) {
    open({"Root", "\tgarden plan", "\tbudget"});
    index().setEnabled(true);
    index().attach(store());
    ASSERT_TRUE(current()) << index().statusText();
    index().setEnabled(false);
    edit(root()->child(1), "garden budget");  // written with no log
    EXPECT_FALSE(index().isCurrent());
    EXPECT_EQ(found("garden"), 2u);  // the scan
    index().setEnabled(true);
    ASSERT_TRUE(current()) << index().statusText();
    EXPECT_EQ(index().candidates("garden")->size(), 2u);
}

}  // namespace
}  // namespace quib::test
