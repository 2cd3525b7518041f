/*
 * Checks the option file the program writes and the two readers of it. The board reader returns
 * every flag and falls back to its own defaults. The export reader reads only keys that have an
 * export default and otherwise keeps the options passed in. The file also checks the layout code
 * built from flat, icons and dotlines, the board status line, that the option tabs cover each
 * option once, and that option descriptions load from the data folder.
 */
#include "page/t2h_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page/option_board.h"
#include "settings/data_folders.h"
#include "settings/ini_file.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace quib {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// The file the program writes for its start values, spelled out as a user would read it.
const char* const kStartFile =
    "[t2h_options]\r\n"
    "t2hoptversion=902\r\n"
    "\r\n"
    ";  place the txFile item of this option file as first child in the item to export to HTML\r\n"
    ";  you can switch on/off options by editing this file\r\n"
    ";\r\n"
    "\r\n"
    "flat=1\r\ncomplete=1\r\nasfile=1\r\nopenfile=1\r\nsetrobots=1\r\nindex=1\r\nfollow=1\r\n"
    "icons=1\r\nlink2Org=0\r\ndotlines=1\r\nfont08=1\r\n600px=1\r\nxoff=1\r\nyoff=1\r\n"
    "open1all=1\r\nopen2all=0\r\nbibkg=0\r\nimages=1\r\nimagesfirst=1\r\nimagepure=0\r\n"
    "imagelink=1\r\nimageframe=0\r\nmp3rankicons=0\r\nmp3linkascall=0\r\ninternetfirst=0\r\n"
    "linkInternetfirst=0\r\ntxfiles=1\r\ntxfilesfirst=0\r\nlinkTxfilesfirst=0\r\n"
    "txfile2link=0\r\nquiblinks=1\r\nlinkUseOrgList=0\r\nquiblinksinternal=0\r\n"
    "htmlparticle=1\r\ngeninfo=1\r\nimagelocal8copy=0\r\ntxtlocal8copy=0\r\n"
    "notelinegray=0\r\nnotelinenolink=0\r\ncapitalopen=0\r\ncitateitalic=0\r\n"
    "label2font=0\r\nmp3macro=0\r\nmp3hidepostmur=0\r\nkeyselectors=1\r\nquibid=1\r\n"
    "usermacro=0\r\n";

TEST(OptionsFile, start_values_are_written_byte_for_byte) {
    TempDir dir;
    const std::string path = dir.file("t2h_opt__26_1213_0815_00.i2h.txt");
    // Both the file writer and optionsFileText must give this exact text, including the CRLF line
    // ends and the header comments.
    ASSERT_TRUE(writeOptionsFile(path, t2hOptions::startValues()));
    EXPECT_EQ(readFile(path), kStartFile);
    EXPECT_EQ(optionsFileText(t2hOptions::startValues()), kStartFile);
}

TEST(OptionsFile, every_option_survives_a_round_trip_through_both_readers) {
    TempDir dir;
    const std::string path = dir.file("page.i2h.txt");
    // Each option alone switched against the start values, so a key written under the
    // wrong name or read into the wrong flag shows.
    for (int n = 1; n <= kT2hOptionCount; ++n) {
        t2hOptions written = t2hOptions::startValues();
        written.toggle(n);
        ASSERT_TRUE(writeOptionsFile(path, written));
        t2hOptions board;
        ASSERT_TRUE(readBoardOptions(path, board));
        EXPECT_EQ(board, written) << "option " << n;
        t2hOptions exported;
        ASSERT_TRUE(readExportOptions(path, t2hOptions(), exported));
        for (int m = 1; m <= kT2hOptionCount; ++m) {
            // Keys the export never reads keep the value in memory (all off here).
            const bool read = t2hOptionInfo(m)->exportDefault >= 0;
            EXPECT_EQ(exported.on(m), read && written.on(m)) << "option " << m;
        }
        // The last entry of the board's flags must stay 0 after a file is read.
        EXPECT_EQ(board.flags()[kT2hFlagCount - 1], 0);
    }
}

// Gives one key's expected value after each reader when the file names only flat. exportValue is
// for the export reader, starting from all-off options plus usermacro, and boardValue is for the
// board reader.
struct PartialCase {
    const char* key;
    bool exportValue;
    bool boardValue;
};

class PartialFile : public testing::TestWithParam<PartialCase> {};

// A file holding one key only: every other key takes the reader's own default.
TEST_P(PartialFile, missing_keys_take_the_reader_default) {
    TempDir dir;
    const std::string path = dir.file("partial.i2h.txt");
    writeFile(path, "[t2h_options]\r\nflat=1\r\n");
    t2hOptions current;  // all off: a key the export does not read stays off
    // Turning usermacro on in memory shows the export keeping the value of a key the file lacks:
    // its case expects true from the export and false from the board.
    current.set(kOptUserMacro, true);
    t2hOptions exported;
    t2hOptions board;
    ASSERT_TRUE(readExportOptions(path, current, exported));
    ASSERT_TRUE(readBoardOptions(path, board));
    int n = 1;
    while (std::string(t2hOptionInfo(n)->key) != GetParam().key) ++n;
    EXPECT_EQ(exported.on(n), GetParam().exportValue);
    EXPECT_EQ(board.on(n), GetParam().boardValue);
    EXPECT_TRUE(exported.on(kOptFlat));
    EXPECT_TRUE(board.on(kOptFlat));
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, PartialFile,
    testing::Values(PartialCase{"complete", false, true},   // core only / complete page
                    PartialCase{"asfile", false, true},     // the export keeps memory's value
                    PartialCase{"usermacro", true, false},  // likewise
                    PartialCase{"link2Org", false, true}, PartialCase{"open1all", false, true},
                    PartialCase{"imageframe", true, false},
                    PartialCase{"htmlparticle", true, false},
                    PartialCase{"capitalopen", true, false}, PartialCase{"icons", true, true},
                    PartialCase{"open2all", false, false}),
    test::nameBy(&PartialCase::key));

TEST(OptionsFile, damaged_and_unknown_lines_take_defaults_and_lose_nothing_else) {
    TempDir dir;
    const std::string path = dir.file("damaged.i2h.txt");
    writeFile(path,
              "garbage before any section\r\n"
              "[t2h_options]\r\n"
              "complete=yes\r\n"      // neither 1 nor 0
              "icons\r\n"             // no value at all
              "=1\r\n"                // no key
              "fnames=1\r\n"          // read by the export only, not an option
              "someday=1\r\n"         // unknown
              "  dotlines = 0  \r\n"  // blanks around key and value
              "label2font=7\r\n"      // the export reads a number here
              "geninfo=0");           // no final line break
    // The unreadable, key-less, unknown and fnames lines change no other option. "complete=yes", a
    // bare "icons" and "label2font=7" fall back to board defaults. Blanks around key and value are
    // trimmed, and the last line is read even without its line break.
    t2hOptions board;
    ASSERT_TRUE(readBoardOptions(path, board));
    EXPECT_TRUE(board.on(kOptComplete));
    EXPECT_TRUE(board.on(kOptIcons));
    EXPECT_FALSE(board.on(kOptDotLines));
    EXPECT_FALSE(board.on(kOptGenInfo));
    EXPECT_FALSE(board.on(kOptLabel2Font));  // "7" is no boolean: the board default
    t2hOptions exported;
    // From the same file, the export reader turns complete off and counts label2font=7 as on.
    ASSERT_TRUE(readExportOptions(path, t2hOptions(), exported));
    EXPECT_FALSE(exported.on(kOptComplete));
    EXPECT_TRUE(exported.on(kOptLabel2Font));
    EXPECT_FALSE(exported.on(kOptGenInfo));
}

TEST(OptionsFile, a_missing_file_leaves_the_options_as_they_were) {
    TempDir dir;
    t2hOptions options = t2hOptions::startValues();
    // A missing file makes both readers return false. The export call passes the same object as
    // both current and result, and it still equals the start values afterwards.
    EXPECT_FALSE(readBoardOptions(dir.file("none.i2h.txt"), options));
    EXPECT_FALSE(readExportOptions(dir.file("none.i2h.txt"), options, options));
    EXPECT_EQ(options, t2hOptions::startValues());
}

TEST(LayoutCode, flat_icons_and_dotlines_make_the_code_and_back) {
    // Codes 0 to 7 round-trip, and flat is on exactly for 4 and above. The status lines below fit
    // code = 4 for flat + 2 for icons + 1 for dotlines: icons alone gives 2, and flat with
    // dotlines gives 5.
    for (int code = 0; code < 8; ++code) {
        t2hOptions options = t2hOptions::startValues();
        options.setLayoutCode(code);
        EXPECT_EQ(options.layoutCode(), code);
        EXPECT_EQ(options.on(kOptFlat), code >= 4);
    }
    t2hOptions options;
    options.set(kOptIcons, true);
    // An empty file name shows as "no file found".
    EXPECT_EQ(boardStatusLine(options, ""),
              "Status [2]  =  Nodes  +  Icons  +  NO DotLines  +  file = no file found");
    options.setLayoutCode(5);
    EXPECT_EQ(boardStatusLine(options, "t2h_opt__26_1213_0815_00.i2h.txt"),
              "Status [5]  =  Flat  +  NO Icons  +  DotLines  +  file = "
              "t2h_opt__26_1213_0815_00.i2h.txt");
}

TEST(OptionBoard, tabs_cover_every_option_and_descriptions_are_installed) {
    std::vector<int> seen(kT2hOptionCount + 1, 0);
    // Each tab except the last covers a contiguous first..last range of option numbers, and every
    // option must land in exactly one of them.
    for (int t = 0; t < kOptionTabCount - 1; ++t)
        for (int n = optionTab(t).first; n <= optionTab(t).last; ++n) ++seen[n];
    for (int n = 1; n <= kT2hOptionCount; ++n) EXPECT_EQ(seen[n], 1) << "option " << n;

    std::vector<std::string> lines;
    ASSERT_TRUE(loadOptionDescriptions(findProgramData(), lines))
        << "the data folder holds the descriptions once the resources are built";
    ASSERT_EQ(lines.size(), 96u);
    for (int n = 1; n < kT2hOptionCount; ++n) {
        EXPECT_EQ(lines[2 * n - 2].rfind("ON: ", 0), 0u) << "option " << n;
        EXPECT_EQ(lines[2 * n - 1].rfind("OFF: ", 0), 0u) << "option " << n;
    }
    for (int line = 92; line < 96; ++line) EXPECT_EQ(lines[line], "not yet integrated");
}

TEST(OptionBoard, descriptions_missing_from_the_data_folder_leave_empty_lines) {
    TempDir dir;
    std::vector<std::string> lines;
    EXPECT_FALSE(loadOptionDescriptions(dir.path(), lines));
    // With no description file the call returns false but still fills 96 empty lines.
    EXPECT_EQ(lines, std::vector<std::string>(96));
}

}  // namespace
}  // namespace quib
