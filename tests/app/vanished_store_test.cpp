// The store file deleted while the window has it open: nothing the user wrote is lost.
#include <unistd.h>

#include <filesystem>

#include "editing/editing_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace quib::test {
namespace {

class VanishedStore : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t. B"});
    }
};

struct RescueView : CoreStatusView {
    std::string askRescuePath(const std::string& lost) override {
        asked = lost;
        return answer;
    }
    std::string asked, answer;
};

TEST_F(VanishedStore, edits_are_refused_and_save_writes_everything_to_a_new_file) {
    edit(node("A"), ". A changed");  // before the file goes
    ASSERT_EQ(::unlink(storePath.c_str()), 0);
    ui.clear();

    const std::string before = dump();
    edit(node("B"), ". B changed");
    EXPECT_EQ(dump(), before) << "no ghost of the refused edit";
    EXPECT_EQ(ui.messages(), std::vector<std::string>{Store::vanishedText(storePath)});

    RescueView view;
    view.answer = data.file("rescued.quib");
    core().setView(&view);
    ui.clear();
    ASSERT_TRUE(core().saveStore());
    core().setView(nullptr);
    EXPECT_EQ(view.asked, storePath);
    EXPECT_EQ(core().session().store().currentTreeFileName(), view.answer);
    EXPECT_EQ(RawDb(view.answer).queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = "
                                          "'A changed'"),
              1);
    ui.clear();
    edit(node("B"), ". B changed");  // the new file takes edits again
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(RawDb(view.answer).queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = "
                                          "'B changed'"),
              1);
}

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

}  // namespace
}  // namespace quib::test
