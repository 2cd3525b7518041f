// The text export's "unTyped" and "unTabbed" entries of the db2txt menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/command_tags.h"
#include "app/ui/main_window.h"
#include "app_ui/window_fixture.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

// The file is read as raw bytes, so the \r\n line ends and single-byte characters come back as
// written. A missing file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Db2TxtToggles, the_menu_entries_drop_the_type_chars_and_the_tabs_of_the_export) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "export.quib", [](Store& store) {
        const int root = test::addItemTo(store, 0, 1, "Root");
        const int alpha = test::addItemTo(store, root, 5, "alpha");
        test::addItemTo(store, alpha, 43, "deep");
        test::addItemTo(store, root, 7, "");
    });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    // toggle triggers the first checkable action with the tag. FAIL inside the lambda only leaves
    // the lambda.
    auto toggle = [&](int tag) {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->data().toInt() == tag && a->isCheckable()) return a->trigger();
        FAIL() << "no entry " << tag;
    };
    struct Case {
        int toggleTag;  // 0: none
        const char* caption;
        std::string expected;
    } cases[] = {
        {0, "", "Root\r\n\t. alpha\r\n\t\t! deep\r\n\t \r\n"},
        {913, "unTyped", "Root\r\n\talpha\r\n\t\tdeep\r\n\t \r\n"},
        {914, "unTabbed", "Root\r\nalpha\r\ndeep\r\n \r\n"},  // both on now
        {913, "unTyped", "Root\r\n. alpha\r\n! deep\r\n \r\n"},
    };
    // n numbers the output files, so each case writes and reads a file of its own.
    int n = 0;
    for (const Case& c : cases) {
        // The toggles add up. After 913 and then 914 both are on, and the last case turns 913 off
        // again, leaving only unTabbed.
        if (c.toggleTag) {
            bool found = false;
            for (QAction* a : window.findChildren<QAction*>())
                if (a->data().toInt() == c.toggleTag) found = a->text() == c.caption;
            EXPECT_TRUE(found) << c.caption;
            toggle(c.toggleTag);
        }
        const std::string out = home.file("out" + std::to_string(n++) + ".txt");
        // The export runs through the window's core, so it sees the options the menu actions
        // changed.
        ASSERT_TRUE(window.core().saveAsText(out));
        EXPECT_EQ(readFile(out), c.expected) << c.toggleTag;
    }
}

TEST(Db2TxtToggles, the_utf8_entry_writes_the_text_as_quib_cli_db2txt_utf8_does) {
    test::TempDir home;
    const std::string path = test::homeStore(home, "letters.quib", [](Store& store) {
        const int root = test::addItemTo(store, 0, 1, "Root");
        test::addItemTo(store, root, 5, "M\xFCller \x80");  // Windows-1252: u umlaut, euro
    });
    ui::MainWindow window;
    ASSERT_TRUE(window.start(path));
    QAction* utf8 = nullptr;
    for (QAction* a : window.findChildren<QAction*>())
        if (a->data().toInt() == kTagDb2TxtUtf8) utf8 = a;
    ASSERT_TRUE(utf8 && utf8->isCheckable());
    EXPECT_EQ(utf8->text(), "UTF-8");
    struct Case {
        bool toggle;
        std::string expected;
    } cases[] = {
        {false, "Root\r\n\t. M\xFCller \x80\r\n"},
        {true, "Root\r\n\t. M\xC3\xBCller \xE2\x82\xAC\r\n"},
        {true, "Root\r\n\t. M\xFCller \x80\r\n"},  // off again
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each trigger flips the option. The second case turns it on and the third turns it off.
        if (c.toggle) utf8->trigger();
        const std::string out = home.file("out" + std::to_string(n++) + ".txt");
        ASSERT_TRUE(window.core().saveAsText(out));
        // n has already been incremented here, so the message gives the case number counted from
        // 1.
        EXPECT_EQ(readFile(out), c.expected) << n;
    }
}

}  // namespace
}  // namespace quib
