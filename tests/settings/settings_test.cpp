/*
 * Tests IniFile parsing and writing, the Settings load and save pair, and the first-start setup
 * done by initDataFolders. The FirstStart fixture fills a temporary program folder with three
 * default files, points QUIB_DATA_DIR at it, and gives the RecordingShell a temporary home. Each
 * setup test then calls initDataFolders and reads back the settings file and the user data folder
 * it left. Settings are loaded from an IniFile into a Settings object and saved back from one.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/headless_platform.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "support/temp_dir.h"
#include "support/test_ui.h"
#include "util/file_helpers.h"

namespace quib {
namespace {

TEST(IniFile, keys_and_sections_ignore_case_and_keep_their_order) {
    IniFile ini;
    // Mixes CR LF and LF line ends, and both parse.
    ini.parse("[StartUp]\r\nTreeWp=70\r\nMaxSize=0\n[usedDB]\n/a/one.quib=\n/b/two.quib=\n");
    EXPECT_EQ(ini.readInteger("startup", "TREEWP", 88), 70);
    EXPECT_FALSE(ini.readBool("STARTUP", "maxsize", true));
    EXPECT_EQ(ini.sectionKeys("useddb"),
              (std::vector<std::string>{"/a/one.quib", "/b/two.quib"}));
    // Writing with different letter case updates the existing TreeWp key instead of adding a
    // second one, so the reparsed file still has two sections.
    ini.writeInteger("startUp", "treewp", 60);
    IniFile again;
    again.parse(ini.serialize());
    EXPECT_EQ(again.readInteger("StartUp", "treeWp", 0), 60);
    EXPECT_EQ(again.sections().size(), 2u);
}

// Lines that cannot be read are skipped one by one and parsing goes on after each.
TEST(IniFile, a_damaged_file_is_read_as_far_as_it_is_valid) {
    IniFile ini;
    std::string text = "garbage before any section\n[StartUp]\nTop=12\nLeft=abc\n=nokey\n"
                       "no equals sign\n[Options\nscheide=30\n[Font]\nsize=9\n";
    // The three NUL bytes come before a well-formed section.
    const char tail[] = "\0\0\0[Options]\nautosave=0\n";
    // sizeof tail - 1 drops only the literal's closing NUL; the length-taking constructor is
    // needed because building from the pointer alone would stop at the first embedded NUL.
    text += std::string(tail, sizeof tail - 1);
    ini.parse(text);
    Settings s;
    loadSettings(ini, s);
    EXPECT_EQ(s.top, 12);
    // Left=abc is not a number, so the field keeps its default of 100.
    EXPECT_EQ(s.left, 100);      // not a number: the default
    // "[Options" has no closing bracket, so scheide=30 below it is not read and the default 50
    // stays.
    EXPECT_EQ(s.scheide, 50);    // under a broken section line: skipped
    EXPECT_EQ(s.fontSize, 9);
    // Reading stops at the NUL bytes, so autosave=0 after them is never seen and autosave stays
    // true.
    EXPECT_TRUE(s.autosave);     // after the NUL bytes: never read
}

TEST(Settings, round_trip_through_the_file_keeps_every_written_key) {
    test::TempDir dir;
    Settings s;
    s.lasttree = "/home/u/Dokumente/a\xE4.quib";
    s.treeWp = 61;
    s.maxSize = false;
    s.cookies = true;
    s.scheide = 30;
    s.fontName = "DejaVu Sans";
    // eTop is read by loadSettings but never written by saveSettings, so it comes back as 0, not
    // 99.
    s.eTop = 99;  // read only: never written
    IniFile ini;
    // A section written before saveSettings survives it, as the usedDB check below shows.
    ini.writeSectionKeys("usedDB", {"/x.quib"});
    saveSettings(s, ini);
    ASSERT_TRUE(ini.save(dir.file("quIb.ini")));

    IniFile loaded;
    ASSERT_TRUE(loaded.load(dir.file("quIb.ini")));
    Settings back;
    loadSettings(loaded, back);
    EXPECT_EQ(back.lasttree, s.lasttree);
    EXPECT_EQ(back.treeWp, 61);
    EXPECT_FALSE(back.maxSize);
    EXPECT_TRUE(back.cookies);
    EXPECT_EQ(back.scheide, 30);
    EXPECT_EQ(back.fontName, "DejaVu Sans");
    EXPECT_EQ(back.eTop, 0);
    EXPECT_EQ(loaded.sectionKeys("usedDB"), std::vector<std::string>{"/x.quib"});
    // saveSettings writes an F2 key under Options with value 1, although the test sets nothing for
    // it.
    EXPECT_EQ(loaded.readString("Options", "F2", ""), "1");
}

TEST(Settings, missing_keys_take_their_defaults) {
    IniFile empty;
    Settings s;
    s.top = 5;
    // A key missing from the file leaves the field as it was: top stays 5 rather than being reset.
    loadSettings(empty, s);
    EXPECT_EQ(s.top, 5);
    Settings d;
    EXPECT_EQ(d.treeWp, 88);
    EXPECT_EQ(d.scheide, 50);
    EXPECT_EQ(d.comPos, -1);
    EXPECT_EQ(d.bkUpDrive, "D");
}

class FirstStart : public testing::Test {
protected:
    void SetUp() override {
        test::writeFile(program.file("db-defaults/def-starter.quib"), "starter");
        test::writeFile(program.file("db-defaults/def-fishing.quib"), "fishing");
        test::writeFile(program.file("db-defaults/def-colorNames.txt"), "names");
        // Overwrites any earlier value so that initDataFolders reads the copies made above.
        setenv("QUIB_DATA_DIR", program.path().c_str(), 1);
        shell.useHome(home.path());
    }
    test::TempDir program, home;
    RecordingShell shell;
    test::TestUi ui;
    DataFolders folders;
};

TEST_F(FirstStart, creates_the_folders_copies_the_stores_and_writes_the_settings) {
    IniFile ini;
    // A fresh home has no settings file, so the full setup runs.
    ASSERT_TRUE(initDataFolders(shell, ui, folders, ini));
    EXPECT_EQ(folders.userData, home.file("Documents/quIb - db-files"));
    // The copies drop the "def-" prefix, and the starter is renamed to myFirstQuIb.quib.
    EXPECT_EQ(test::readFile(folders.userData + "/myFirstQuIb.quib"), "starter");
    EXPECT_EQ(test::readFile(folders.userData + "/fishing.quib"), "fishing");
    EXPECT_EQ(test::readFile(folders.userData + "/colorNames.txt"), "names");
    IniFile written;
    ASSERT_TRUE(written.load(home.file(".config/quib/quIb.ini")));
    // The setup marks the file with quibVw 1005; lasttree points at the starter copy.
    EXPECT_EQ(written.readInteger("StartUp", "quibVw", 0), 1005);
    EXPECT_EQ(written.readString("StartUp", "lasttree", ""), folders.userData + "/myFirstQuIb.quib");
    // usedDB lists the two copied stores; the targets section gets three keys.
    EXPECT_EQ(written.sectionKeys("usedDB").size(), 2u);
    EXPECT_EQ(written.sectionKeys("targets").size(), 3u);
    EXPECT_EQ(written.readString("Options", "wpPraefix", ""), "wp__");
    EXPECT_TRUE(written.readBool("StartUp", "redir", false));  // redirects followed
    // Paste as File writes into the download folder: it is there from the start.
    EXPECT_TRUE(folderExists(written.readString("StartUp", "down", "")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FirstStart, an_old_settings_file_runs_the_setup_but_keeps_its_keys) {
    // An older quibVw makes the setup run again, but the keys already in the file are kept.
    test::writeFile(home.file(".config/quib/quIb.ini"),
                    "[StartUp]\nquibVw=1000\nTop=7\n[usedDB]\n/mine.quib=\n");
    // A colorNames.txt the user already has is not overwritten by the default copy.
    test::writeFile(home.file("Documents/quIb - db-files/colorNames.txt"), "my own names");
    IniFile ini;
    ASSERT_TRUE(initDataFolders(shell, ui, folders, ini));
    IniFile written;
    ASSERT_TRUE(written.load(folders.settingsFile()));
    EXPECT_EQ(written.readInteger("StartUp", "quibVw", 0), 1005);
    EXPECT_EQ(written.readInteger("StartUp", "Top", 0), 7);
    // The old file has no redir key, and the upgrade does not add one set to true.
    EXPECT_FALSE(written.readBool("StartUp", "redir", false));  // an old choice is kept
    // The usedDB section keeps only its old entry; the copied stores are not added.
    EXPECT_EQ(written.sectionKeys("usedDB"), std::vector<std::string>{"/mine.quib"});
    EXPECT_EQ(test::readFile(folders.userData + "/colorNames.txt"), "my own names");
}

// A settings file kept in a dotfiles folder and linked into place stays a link, and the
// file it names keeps its mode: a start writes through the link.
TEST_F(FirstStart, a_linked_settings_file_is_written_through_its_link) {
    const std::string real = home.file("dotfiles/quib/quIb.ini");
    test::writeFile(real, "[StartUp]\nquibVw=1000\nTop=7\n");
    ::chmod(real.c_str(), 0600);
    std::filesystem::create_directories(home.file(".config/quib"));
    // The relative target is resolved from .config/quib, two levels up to home, and then down into
    // dotfiles/quib.
    std::filesystem::create_symlink("../../dotfiles/quib/quIb.ini",
                                    home.file(".config/quib/quIb.ini"));
    IniFile ini;
    ASSERT_TRUE(initDataFolders(shell, ui, folders, ini));
    EXPECT_TRUE(std::filesystem::is_symlink(folders.settingsFile()));
    IniFile written;
    ASSERT_TRUE(written.load(real));
    EXPECT_EQ(written.readInteger("StartUp", "quibVw", 0), 1005);
    EXPECT_EQ(written.readInteger("StartUp", "Top", 0), 7);
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits, so
    // the mode set by chmod must survive the write.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(FirstStart, without_the_program_data_the_setup_reports_its_error) {
    // The data folder now points at a path that does not exist, so there is nothing to copy.
    setenv("QUIB_DATA_DIR", home.file("nowhere").c_str(), 1);
    IniFile ini;
    EXPECT_FALSE(initDataFolders(shell, ui, folders, ini));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"ERROR Setup"});
}

// quibVw 1005 and an existing data folder mean no setup: the starter is not copied.
TEST_F(FirstStart, a_current_settings_file_needs_no_setup) {
    test::writeFile(home.file(".config/quib/quIb.ini"), "[StartUp]\nquibVw=1005\n");
    std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
    IniFile ini;
    ASSERT_TRUE(initDataFolders(shell, ui, folders, ini));
    EXPECT_FALSE(fileExists(folders.userData + "/myFirstQuIb.quib"));
    // colorNames.txt is still put in place even when the rest of the setup is skipped.
    EXPECT_TRUE(fileExists(folders.userData + "/colorNames.txt"));
}

}  // namespace
}  // namespace quib
