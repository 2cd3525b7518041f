// The recent-stores and open lists of the settings file as the window core keeps them around
// opening, saving and closing, and a store another instance shows.
#include "editing/editing_fixture.h"
#include "settings/ini_file.h"

namespace quib::test {
namespace {

class StoreLists : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        open({"Root", "\t. A"});
    }
    std::vector<std::string> savedSection(const std::string& section) {
        IniFile saved;
        EXPECT_TRUE(saved.load(core().folders().settingsFile()));
        return saved.sectionKeys(section);
    }
};

TEST_F(StoreLists, a_store_saved_and_closed_keeps_its_entries) {
    EXPECT_EQ(savedSection("openDB"), std::vector<std::string>{storePath});
    ASSERT_TRUE(core().saveStore());
    EXPECT_EQ(savedSection("openDB"), std::vector<std::string>{storePath});
    core().close();
    EXPECT_TRUE(savedSection("openDB").empty());
    EXPECT_EQ(savedSection("usedDB").at(0), storePath);
}

TEST_F(StoreLists, a_store_open_in_another_instance_is_not_opened_again) {
    TestUi otherUi;
    RecordingShell otherShell;
    SettableClock otherClock;
    LocalInstances otherInstances;
    otherShell.useHome(home.path());
    Txp1 other(Platform{otherUi, otherShell, otherClock, otherInstances});
    ASSERT_EQ(other.prepareStart(""), StartResult::Run);
    EXPECT_FALSE(other.openStore(storePath));
    EXPECT_TRUE(otherUi.messages().empty());
    EXPECT_FALSE(other.session().store().isOpen());

    core().close();
    other.dispatchCommand(100);  // the lists read again: the store is no longer held
    EXPECT_TRUE(other.openStore(storePath));
}

}  // namespace
}  // namespace quib::test
