// The settings file is UTF-8; one written before in Windows-1252 is still read, and a path
// whose bytes are not UTF-8 comes back unchanged.
#include <gtest/gtest.h>

#include "settings/ini_file.h"
#include "support/temp_dir.h"
#include "util/cp1252.h"
#include "util/utf8.h"

namespace quib {
namespace {

// The old file holds the name in single-byte form and the new one in UTF-8, yet readString returns
// the same single-byte value for both.
TEST(IniEncoding, an_old_code_page_file_and_a_utf8_file_read_the_same) {
    test::TempDir dir;
    // The key line is the same in both files except for how the one non-ASCII letter is stored.
    test::writeFile(dir.file("old.ini"), "[StartUp]\nlasttree=/home/j/M\xFCller.quib\n");
    test::writeFile(dir.file("new.ini"), "[StartUp]\nlasttree=/home/j/M\xC3\xBCller.quib\n");
    IniFile old, fresh;
    ASSERT_TRUE(old.load(dir.file("old.ini")));
    ASSERT_TRUE(fresh.load(dir.file("new.ini")));
    EXPECT_EQ(old.readString("StartUp", "lasttree", ""), "/home/j/M\xFCller.quib");
    EXPECT_EQ(fresh.readString("StartUp", "lasttree", ""), "/home/j/M\xFCller.quib");
}

// fromOsPath converts each path to the form stored in the file, and toOsPath on the read-back key
// must restore the original bytes, including a path that is not valid UTF-8.
TEST(IniEncoding, paths_in_any_script_are_written_in_utf8_and_come_back_byte_for_byte) {
    test::TempDir dir;
    const std::string paths[] = {
        "/home/j/\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8.quib",
        "/home/j/\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x99\x82.quib", "/home/j/caf\xE9.quib",
        "/home/j/a&#1044;b.quib"};
    IniFile ini;
    // Each path is a key under usedDB; its value is its index in paths.
    for (size_t i = 0; i < std::size(paths); ++i)
        ini.writeString("usedDB", fromOsPath(paths[i]), std::to_string(i));
    ASSERT_TRUE(ini.save(dir.file("quIb.ini")));
    // The saved file as raw bytes, checked as a whole for valid UTF-8.
    const std::string bytes = test::readFile(dir.file("quIb.ini"));
    EXPECT_TRUE(isValidUtf8(bytes));
    EXPECT_NE(bytes.find("\xD0\xB7\xD0\xB0\xD0\xBC"), std::string::npos);  // readable as it is

    IniFile back;
    ASSERT_TRUE(back.load(dir.file("quIb.ini")));
    const std::vector<std::string> keys = back.sectionKeys("usedDB");
    ASSERT_EQ(keys.size(), std::size(paths));
    // sectionKeys returns the keys in the order they were written, so key i pairs with paths[i].
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(toOsPath(keys[i]), paths[i]);
}

}  // namespace
}  // namespace quib
