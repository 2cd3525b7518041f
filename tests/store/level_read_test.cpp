// Reading a level with its strings: a few children by lookups, a level holding most of the
// store in one pass over the rows naming its parent. Both must give the same items.
#include "store/batch.h"
#include "store/store_fixture.h"

namespace quib::test {
namespace {

class LevelRead : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        store::Batch batch(store);
        root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
        for (int i = 0; i < kWide; ++i)
            children.push_back(store.insertItemBulk(
                root, 5, store.internStringBulk("child " + std::to_string(i))));
        blank = children[10] = store.insertItemBulk(root, 7, 0);
        grandchild = store.insertItemBulk(children[20], 5, store.internStringBulk("deep"));
        store.writeChildListBulk(children[20], {grandchild});
        store.writeChildListBulk(root, children);
        ASSERT_TRUE(batch.commit());
        store.ix_countGet();
        store.sx_countGet();
        RawDb raw(path);
        // Damage: a child whose row names another parent, one whose string is gone.
        raw.exec("UPDATE itemsTab SET px = 999999 WHERE ix = " + std::to_string(children[30]));
        raw.exec("DELETE FROM stringsTab WHERE strings = 'child 40'");
        gone = 2000000;
        children.push_back(gone);  // listed, but no such row
    }

    static constexpr int kWide = 25000;
    int root = 0, blank = 0, grandchild = 0, gone = 0;
    std::vector<int32_t> children;
};

TEST_F(LevelRead, wide_and_narrow_levels_read_the_same_items) {
    std::vector<Store::LevelItem> wide;
    ASSERT_TRUE(store.readLevel(root, children, wide));
    ASSERT_EQ(wide.size(), children.size());
    const std::vector<size_t> probes = {0, 10, 20, 30, 40, 24999, children.size() - 1};
    std::vector<int32_t> some;
    for (size_t i : probes) some.push_back(children[i]);
    std::vector<Store::LevelItem> narrow;
    ASSERT_TRUE(store.readLevel(root, some, narrow));
    for (size_t k = 0; k < probes.size(); ++k) {
        const Store::LevelItem& a = wide[probes[k]];
        const Store::LevelItem& b = narrow[k];
        EXPECT_EQ(a.ix, children[probes[k]]);
        EXPECT_EQ(std::tie(a.ix, a.tx, a.sx, a.found, a.hasChildren, a.textFound, a.text),
                  std::tie(b.ix, b.tx, b.sx, b.found, b.hasChildren, b.textFound, b.text))
            << "child " << probes[k];
    }
    EXPECT_EQ(wide[0].text, "child 0");
    EXPECT_TRUE(wide[0].found && wide[0].textFound && !wide[0].hasChildren);
    EXPECT_EQ(wide[10].tx, 7);         // the blank line
    EXPECT_FALSE(wide[10].textFound);  // names no string
    EXPECT_TRUE(wide[20].hasChildren);
    EXPECT_EQ(wide[30].text, "child 30");  // found though its row names another parent
    EXPECT_TRUE(wide[40].found);
    EXPECT_FALSE(wide[40].textFound);
    EXPECT_FALSE(wide.back().found);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace quib::test
