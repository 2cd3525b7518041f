// The store file deleted while the window has it open: nothing the user wrote is lost.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "editing/editing_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

// Each test starts from a store opened from three indented lines: a root and its two children A
// and B. That is why node("A") and node("B") exist, and storePath is the file that the tests
// unlink or replace.
class VanishedStore : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t. B"});
    }
};

// Records the lost path that the core asks about and hands back the preset answer as the rescue
// path. Tests install it with setView just before the call and set nullptr right after, so the
// core never keeps a pointer to this local object.
struct RescueView : CoreStatusView {
    std::string askRescuePath(const std::string& lost) override {
        asked = lost;
        return answer;
    }
    std::string asked, answer;
};

TEST_F(VanishedStore, edits_are_refused_and_save_writes_everything_to_a_new_file) {
    // This edit lands while the file still exists, so any rescue copy made later must contain "A
    // changed".
    edit(node("A"), ". A changed");  // before the file goes
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    // Only messages raised after the unlink are counted.
    ui.clear();

    // The dump taken before the refused edit shows that the edit also leaves the in-memory tree
    // untouched, not just the disk.
    const std::string before = dump();
    edit(node("B"), ". B changed");
    EXPECT_EQ(dump(), before) << "no ghost of the refused edit";
    EXPECT_EQ(ui.messages(), std::vector<std::string>{Store::vanishedText(storePath)});

    RescueView view;
    view.answer = data.file("rescued.quib");
    core().setView(&view);
    ui.clear();
    // With the file gone, save asks the view for a path instead of writing to storePath. The store
    // then carries on in the file the view named, which already holds the edit made before the
    // unlink.
    ASSERT_TRUE(core().saveStore());
    core().setView(nullptr);
    EXPECT_EQ(view.asked, storePath);
    EXPECT_EQ(core().session().store().currentTreeFileName(), view.answer);
    EXPECT_EQ(RawDb(view.answer).queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = "
                                          "'A changed'"),
              1);
    // Once it is in the rescue file, editing works again without any message, and the change
    // reaches the new file on disk.
    ui.clear();
    edit(node("B"), ". B changed");  // the new file takes edits again
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(RawDb(view.answer).queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = "
                                          "'B changed'"),
              1);
}

// A different store is renamed over storePath. The window still treats its own file as vanished,
// and the single item in the other store is all that itemsTab holds afterwards.
TEST_F(VanishedStore, a_file_replaced_by_another_is_never_written_to) {
    const std::string other = data.file("other.quib");
    {
        TestUi otherUi;
        Store store(otherUi);
        ASSERT_TRUE(store.DB_open(other));
        addItemTo(store, 0, 91, "someone else's");
        store.DB_close();
    }
    std::filesystem::rename(other, storePath);  // replaced, as a sync tool would
    edit(node("A"), ". A changed");
    EXPECT_EQ(ui.messages(), std::vector<std::string>{Store::vanishedText(storePath)});
    EXPECT_EQ(RawDb(storePath).queryInt("SELECT COUNT(*) FROM itemsTab"), 1);
}

TEST_F(VanishedStore, save_is_enabled_without_an_edit_once_the_file_is_gone) {
    // Noticing that the file is gone happens on a clock tick, with no edit and no message: the
    // tick at 1.0 leaves save disabled, and the tick at 2.0 after the unlink enables it.
    core().clockTick(1.0);
    ASSERT_FALSE(saveEnabled()) << "nothing edited yet";
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    core().clockTick(2.0);
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(ui.messages().empty()) << "told when something is refused or saved";
}

TEST_F(VanishedStore, compact_refuses_and_keeps_the_store_open) {
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    ui.clear();
    // Answering Ok to the compact question means the refusal comes from the vanished check, not
    // from the user declining.
    ui.answerNext(Answer::Ok);  // "Compacting the database size?"
    EXPECT_FALSE(core().compactStore());
    EXPECT_EQ(ui.messages(), std::vector<std::string>{Store::vanishedText(storePath)});
    EXPECT_TRUE(store().isOpen());
    EXPECT_FALSE(std::filesystem::exists(storePath)) << "no empty store made in its place";
}

// Every way out of a store whose file vanished copies it to the file the user picks first.
struct ClosingCase {
    const char* name;
    // Closes the store; `copy` is the path the user picks, `other` an existing store.
    std::function<bool(Txp1& core, const std::string& copy, const std::string& other,
                       const std::string& text)>
        close;
    // The messages, given the lost store and the copy.
    std::function<std::vector<std::string>(const std::string& lost, const std::string& copy)> told;
    // True only where the window keeps working in the copy. In that case the test names the copy
    // path itself; otherwise the copy is the path that RescueView returns.
    bool goesOnWithCopy;
};

class VanishedStoreCloses : public VanishedStore,
                            public testing::WithParamInterface<ClosingCase> {};

TEST_P(VanishedStoreCloses, copies_every_item_first_and_never_makes_the_store_anew) {
    const ClosingCase& c = GetParam();
    edit(node("A"), ". A changed");
    const std::string other = data.file("other.quib");
    // Another store and a text file with CRLF lines are made before the unlink, so the open and
    // new-from-text cases have something to switch to.
    writeStore(other, {"Other", "\t. O"});
    const std::string text = data.file("from.txt");
    {
        std::ofstream out(text, std::ios::binary);
        out << "From text\r\n\t. T\r\n";
    }
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    ui.clear();

    RescueView view;
    view.answer = data.file("picked.quib");
    // For save_as the copy is copy.quib and picked.quib goes unused. For the other cases the copy
    // is picked.quib, the answer of the view.
    const std::string copy = c.goesOnWithCopy ? data.file("copy.quib") : view.answer;
    core().setView(&view);
    EXPECT_TRUE(c.close(core(), copy, other, text));
    core().setView(nullptr);

    EXPECT_EQ(ui.messages(), c.told(storePath, copy));
    EXPECT_FALSE(std::filesystem::exists(storePath)) << "no empty store made in its place";
    RawDb saved(copy);
    // Three items means Root, A and B from the fixture's three lines, so nothing of the lost store
    // is missing from the copy.
    EXPECT_EQ(saved.queryInt("SELECT COUNT(*) FROM itemsTab"), 3);
    EXPECT_EQ(saved.queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = 'A changed'"), 1);
    if (c.goesOnWithCopy) {
        EXPECT_EQ(store().currentTreeFileName(), copy);
    }
}

// There are four ways out. Only save_as reports copiedVanishedText naming the copy; the others
// report closingVanishedText for the lost path alone.
INSTANTIATE_TEST_SUITE_P(
    VanishedStore, VanishedStoreCloses,
    testing::Values(
        ClosingCase{"save_as",
                    [](Txp1& core, const std::string& copy, const std::string&,
                       const std::string&) { return core.saveStoreAs(copy); },
                    [](const std::string& lost, const std::string& copy) {
                        return std::vector<std::string>{Txp1::copiedVanishedText(lost, copy)};
                    },
                    true},
        ClosingCase{"open_another_store",
                    [](Txp1& core, const std::string&, const std::string& other,
                       const std::string&) { return core.openStore(other); },
                    [](const std::string& lost, const std::string&) {
                        return std::vector<std::string>{Txp1::closingVanishedText(lost)};
                    },
                    false},
        ClosingCase{"new_store_from_text",
                    [](Txp1& core, const std::string&, const std::string&,
                       const std::string& text) { return core.newFromText(text); },
                    [](const std::string& lost, const std::string&) {
                        return std::vector<std::string>{Txp1::closingVanishedText(lost)};
                    },
                    false},
        ClosingCase{"window_close",
                    [](Txp1& core, const std::string&, const std::string&, const std::string&) {
                        return core.rescueBeforeClose();
                    },
                    [](const std::string& lost, const std::string&) {
                        return std::vector<std::string>{Txp1::closingVanishedText(lost)};
                    },
                    false}),
    test::byName);

// With no view installed, the core asks whether to drop the lost store. Answering No makes
// openStore return false, and the same store stays open under its old name with its tree
// unchanged.
TEST_F(VanishedStore, no_path_picked_asks_and_no_keeps_the_store_open) {
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    const std::string other = data.file("other.quib");
    writeStore(other, {"Other", "\t. O"});
    const std::string before = dump();
    ui.clear();
    ui.answerNext(Answer::No);
    EXPECT_FALSE(core().openStore(other));
    EXPECT_EQ(ui.questions(), std::vector<std::string>{Txp1::dropVanishedText(storePath)});
    EXPECT_EQ(store().currentTreeFileName(), storePath);
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(dump(), before);
}

}  // namespace
}  // namespace quib::test
