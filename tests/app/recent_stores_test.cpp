/*
 * RecentStores keeps two lists in the settings ini file: usedDB, the recent stores with the newest
 * first, and openDB, the stores held by running instances. DB_reLoadMan takes store paths,
 * rewrites both sections, drops files that no longer exist and returns the recent and instance
 * menus with enabled flags. A FileHold plays the part of another instance holding a store. Each
 * check reads the file back with a fresh IniFile, so it sees what reached the disk.
 */
#include "app/recent_stores.h"

#include "store/store_fixture.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

class RecentStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three real files exist, so the existence check keeps them. gone.quib is never created.
        for (const char* name : {"a.quib", "b.quib", "c.quib"}) writeFile(dir.file(name), "x");
    }
    std::vector<std::string> savedSection(const std::string& section) {
        IniFile saved;
        EXPECT_TRUE(saved.load(settings));
        return saved.sectionKeys(section);
    }

    TempDir dir;
    // The members are initialised in declaration order, so dir must come before settings, and ini
    // and settings before recent.
    std::string settings = dir.file("quIb.ini");
    IniFile ini;
    RecentStores recent{ini, settings};
};

// b is moved to the front and gone.quib drops out because the file is missing. A later call with c
// puts c ahead of both.
TEST_F(RecentStoresTest, the_opened_store_moves_to_the_front_and_deleted_files_drop_out) {
    ini.writeSectionKeys("usedDB", {dir.file("a.quib"), dir.file("gone.quib"), dir.file("b.quib")});
    recent.DB_reLoadMan("", dir.file("b.quib"), dir.file("b.quib"));
    EXPECT_EQ(savedSection("usedDB"),
              (std::vector<std::string>{dir.file("b.quib"), dir.file("a.quib")}));
    recent.DB_reLoadMan(dir.file("c.quib"), "", "");
    EXPECT_EQ(
        savedSection("usedDB"),
        (std::vector<std::string>{dir.file("c.quib"), dir.file("b.quib"), dir.file("a.quib")}));
}

// Of the three open entries, only a, which is held, survives. With no current store given, the
// instance menu is a single disabled placeholder.
TEST_F(RecentStoresTest, only_stores_held_by_a_running_instance_stay_in_the_open_list) {
    FileHold held(dir.file("a.quib"));
    ini.writeSectionKeys("openDB", {dir.file("a.quib"), dir.file("b.quib"), dir.file("gone.quib")});
    StoreMenus menus = recent.DB_reLoadMan("", "", "");
    EXPECT_EQ(savedSection("openDB"), std::vector<std::string>{dir.file("a.quib")});
    EXPECT_TRUE(recent.isOpenElsewhere(dir.file("a.quib")));
    EXPECT_FALSE(recent.isOpenElsewhere(dir.file("b.quib")));
    ASSERT_EQ(menus.instances.size(), 1u);
    EXPECT_EQ(menus.instances[0].caption, "no more running quIb detected");
    EXPECT_FALSE(menus.instances[0].enabled);
}

// In the recent menu, b comes first but is disabled as the current store, c is enabled, and a is
// disabled because another instance holds it. In the instance menu, a can be switched to, while
// this window's own store cannot.
TEST_F(RecentStoresTest, the_menus_disable_open_stores_and_the_current_instance) {
    FileHold a(dir.file("a.quib"));
    FileHold b(dir.file("b.quib"));
    ini.writeSectionKeys("usedDB", {dir.file("c.quib"), dir.file("a.quib")});
    ini.writeSectionKeys("openDB", {dir.file("a.quib")});
    StoreMenus menus = recent.DB_reLoadMan("", dir.file("b.quib"), dir.file("b.quib"));
    ASSERT_EQ(menus.recent.size(), 3u);
    EXPECT_EQ(menus.recent[0].caption, dir.file("b.quib"));
    EXPECT_FALSE(menus.recent[0].enabled);
    EXPECT_TRUE(menus.recent[1].enabled);  // c is not open anywhere
    EXPECT_FALSE(menus.recent[2].enabled);
    ASSERT_EQ(menus.instances.size(), 2u);
    EXPECT_EQ(menus.instances[0].caption, dir.file("a.quib"));
    EXPECT_TRUE(menus.instances[0].enabled);
    EXPECT_FALSE(menus.instances[1].enabled);  // this window's own store
}

// With nothing recorded, the recent menu has one disabled "empty" entry and the instance menu has
// none.
TEST_F(RecentStoresTest, an_empty_recent_list_shows_one_disabled_entry) {
    StoreMenus menus = recent.DB_reLoadMan("", "", "");
    ASSERT_EQ(menus.recent.size(), 1u);
    EXPECT_EQ(menus.recent[0].caption, "empty");
    EXPECT_FALSE(menus.recent[0].enabled);
    EXPECT_TRUE(menus.instances.empty());
}

}  // namespace
}  // namespace quib::test

namespace quib::test {
namespace {

// Both objects loaded an empty file, yet openDB ends up listing both stores. The second write
// therefore merges with the file on disk rather than overwriting it from its own memory.
TEST(RecentStoresShared, two_instances_keep_each_others_stores_in_the_settings_file) {
    TempDir dir;
    const std::string settings = dir.file("quIb.ini");
    for (const char* name : {"a.quib", "b.quib"}) writeFile(dir.file(name), "x");
    FileHold heldA(dir.file("a.quib"));  // each instance holds the store it shows
    FileHold heldB(dir.file("b.quib"));
    IniFile iniA, iniB;  // both read the file at start, when it was still empty
    RecentStores first(iniA, settings), second(iniB, settings);
    first.DB_reLoadMan("", dir.file("a.quib"), dir.file("a.quib"));
    second.DB_reLoadMan("", dir.file("b.quib"), dir.file("b.quib"));
    IniFile saved;
    ASSERT_TRUE(saved.load(settings));
    EXPECT_EQ(saved.sectionKeys("openDB"),
              (std::vector<std::string>{dir.file("a.quib"), dir.file("b.quib")}));
    EXPECT_TRUE(second.isOpenElsewhere(dir.file("a.quib")));  // B sees what A shows
}

}  // namespace
}  // namespace quib::test
