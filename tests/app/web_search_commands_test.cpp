/*
 * Tests the web search engine commands through a headless core started in a temporary home. The
 * engine list is read from a text file in the user data folder, which is written at start when it
 * is missing; the first engine starts out active. Choosing a menu entry rereads its line from the
 * file as it stands then, stores it in the settings and the ini under the home, and plays a sound.
 * The setup entry passes the file to the desktop shell.
 */
#include "app/web_search_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/command_tags.h"
#include "app/subsystems.h"
#include "editing/headless_core.h"
#include "platform/headless_platform.h"
#include "settings/ini_file.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"

namespace quib {
namespace {

// QUIB_DATA_DIR points at a temporary data folder holding db-defaults, while the user data folder
// lives under the separate temporary home.
class WebSearchCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("QUIB_DATA_DIR", data.path().c_str(), 1);
        std::filesystem::create_directories(data.file("db-defaults"));
        std::filesystem::create_directories(userData());
    }
    std::string userData() { return home.file("Documents/quIb - db-files"); }
    std::string engineFile() { return userData() + "/_quib_search_engines.txt"; }

    test::TempDir data, home;
    LocalInstances instances;
};

TEST_F(WebSearchCommandsTest, the_engine_file_is_written_at_start_and_fills_the_menu) {
    test::HeadlessCore w(instances, home.path());
    w.txp1.start("");
    w.ui.clear();
    WebSearchCommands& engines = w.txp1.subsystems().webSearch();
    EXPECT_EQ(engines.engineFilePath(), engineFile());
    EXPECT_TRUE(std::filesystem::exists(engineFile()));
    ASSERT_EQ(engines.engines().size(), 2u);
    EXPECT_TRUE(engines.isActive(0));
    EXPECT_FALSE(engines.isActive(1));
}

TEST_F(WebSearchCommandsTest, choosing_an_engine_saves_it_as_active) {
    // The blank line is skipped and the lines from "#" on are not listed, so c.org never becomes
    // an engine.
    test::writeFile(engineFile(), "a.org/?q=\n\nb.org/search?q=\n#\nc.org/?q=\n");
    test::HeadlessCore w(instances, home.path());
    w.txp1.start("");
    w.ui.clear();
    WebSearchCommands& engines = w.txp1.subsystems().webSearch();
    ASSERT_EQ(engines.engines(), (std::vector<std::string>{"a.org/?q=", "b.org/search?q="}));
    // Edited since the start: the entry's caption finds the line as it is now.
    test::writeFile(engineFile(), "a.org/?q=\nb.org/search?q=&lang=en\n");
    // The second entry's tag is kTagSearchEngineFirst plus its index, 1.
    w.txp1.dispatchCommand(kTagSearchEngineFirst + 1);
    EXPECT_TRUE(engines.isActive(1));
    // The active engine is the line as the file holds it at the time of the choice ("&lang=en"
    // included), not the text read at start.
    EXPECT_EQ(w.txp1.settings().activeEngine, "b.org/search?q=&lang=en");
    IniFile disk;
    ASSERT_TRUE(disk.load(home.file(".config/quib/quIb.ini")));
    EXPECT_EQ(disk.readString("SearchEngine", "active", ""), "b.org/search?q=&lang=en");
    ASSERT_EQ(w.ui.events().size(), 1u);
    EXPECT_EQ(w.ui.events()[0].text, "5");  // the mark sound

    // The checked entry only beeps.
    w.ui.clear();
    // Choosing the entry that is already checked changes nothing and gives only sound "0".
    w.txp1.dispatchCommand(kTagSearchEngineFirst + 1);
    ASSERT_EQ(w.ui.events().size(), 1u);
    EXPECT_EQ(w.ui.events()[0].text, "0");
}

TEST_F(WebSearchCommandsTest, open_setup_file_hands_the_file_to_the_desktop) {
    test::HeadlessCore w(instances, home.path());
    w.txp1.start("");
    w.txp1.dispatchCommand(kTagSearchEngineSetupFile);
    // The last shell call opens the engine file itself.
    EXPECT_EQ(w.shell.calls().back(), "open " + engineFile());
}

}  // namespace
}  // namespace quib
