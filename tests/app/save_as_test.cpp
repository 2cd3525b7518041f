// Save As: a copy under a new name, while the window stays with the store it has open.
#include <filesystem>

#include "editing/editing_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"

namespace quib::test {
namespace {

class SaveAs : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A", "\t. B"});
    }
};

TEST_F(SaveAs, the_status_names_the_copy_and_the_store_that_stays_open) {
    edit(node("A"), ". A changed");
    const std::string copy = data.file("copy.quib");
    ASSERT_TRUE(core().saveStoreAs(copy));
    EXPECT_EQ(status(), "   copy saved: " + copy + "   -   still open here: " + storePath);
    EXPECT_EQ(store().currentTreeFileName(), storePath);
    EXPECT_EQ(RawDb(copy).queryInt("SELECT COUNT(*) FROM stringsTab WHERE strings = "
                                   "'A changed'"),
              1);
}

}  // namespace
}  // namespace quib::test
