// Tabbed text read into a sub-tree, the round trip through Copy Item-Tree, embedded files.
#include <filesystem>

#include "exchange/copy_item_tree.h"
#include "paste/paste_fixture.h"
#include "tree/tree_dump.h"

namespace quib::test {
namespace {

namespace fs = std::filesystem;

// Each case starts from one opened tree. It has a source sub-tree Src holding a file item with a
// child, a blank line, a web link and a text with " |> ", and siblings Dst and Why as targets.
class ReadTree : public PasteTest {
protected:
    void SetUp() override {
        PasteTest::SetUp();
        openTree({"Root", "\t. Src", "\t\t. Alpha", "\t\t\t# /tmp/a.txt", "\t\t\t\t. under file",
                  "\t\t\t\xB0. Why", "\t\t\t", "\t\t#http://example.org", "\t\t. B |> tabbed",
                  "\t. Dst", "\t. Why"});
        // The snapshot is taken after opening, so later cases can compare the store against its
        // state before any paste.
        start = image();
    }
    std::vector<std::string> copyOf(TreeNode* node, bool typed = true, bool hideFiles = false) {
        return copyItemTree(session().loader(), node, session().types(), typed, hideFiles, false);
    }
    StoreImage start;
};

TEST_F(ReadTree, a_copied_sub_tree_pasted_elsewhere_is_the_same_sub_tree) {
    std::vector<std::string> lines = copyOf(node("Src"));
    // Depth counts tabs from Src. The blank item comes out as a single space, the web link loses
    // its "#", and " |> " turns back into a real tab.
    ASSERT_EQ(lines, (std::vector<std::string>{". Src", "\t. Alpha", "\t\t# /tmp/a.txt",
                                               "\t\t\t. under file", "\t\t\xB0. Why", "\t\t ",
                                               "\thttp://example.org", "\t. B\ttabbed"}));
    // The pasted sub-tree arrives as the previous sibling of Dst.
    ASSERT_TRUE(paster().wi_pasteInProc(PasteList{lines, false}, node("Dst"), false, true, false));
    TreeNode* copy = node("Dst")->previousSibling();
    EXPECT_EQ(session().tree().selected(), copy);
    EXPECT_TRUE(copy->expanded());
    // Loading every level first lets the dump compare the whole copy against Src, which is root's
    // first child.
    loadAll(root());
    EXPECT_EQ(dumpTree(copy), dumpTree(root()->child(0)));
    EXPECT_EQ(copyOf(copy), lines);
    // One record per line under one carrier named after the first line.
    ASSERT_EQ(recorder().top(), 9);
    EXPECT_EQ(recorder().at(8)->px, -8);
    EXPECT_EQ(recorder().at(8)->text, ". Src");
    EXPECT_TRUE(ui.messages().empty());
    // The pasted link shares the string of its origin.
    EXPECT_EQ(image().strings, start.strings);
}

// Both queued Ok answers are for the questions the undo asks. The undo is checked by children and
// row count, while the redo must give back the exact image and dump.
TEST_F(ReadTree, one_undo_removes_a_pasted_tree_and_redo_restores_it) {
    std::vector<std::string> lines = copyOf(node("Src"));
    ASSERT_TRUE(paster().wi_pasteInProc(PasteList{lines, false}, node("Dst"), true, true, false));
    const StoreImage pasted = image();
    const std::string pastedDump = dump();
    ui.answerNext(Answer::Ok);
    ui.answerNext(Answer::Ok);
    editor().undo();
    EXPECT_EQ(image().children, start.children);
    EXPECT_EQ(image().rows.size(), start.rows.size());
    editor().redo();
    EXPECT_EQ(image(), pasted);
    EXPECT_EQ(dump(), pastedDump);
}

// Untyped lines lose ". " and "# ". Hiding files drops "# /tmp/a.txt" together with its child
// "under file".
TEST_F(ReadTree, untyped_and_hide_files_copies_leave_out_what_they_should) {
    EXPECT_EQ(copyOf(node("Src"), false, true),
              (std::vector<std::string>{"Src", "\tAlpha", "\t\tWhy", "\t\t ",
                                        "\thttp://example.org", "\tB\ttabbed"}));
}

// "deep" has four tabs right after a depth-1 line but lands at depth 2, one below its parent. Four
// lines plus the carrier make the five records.
TEST_F(ReadTree, a_line_too_deep_goes_one_level_deeper_only) {
    ASSERT_TRUE(
        paster().readTreeLines({"top", "\tchild", "\t\t\t\tdeep", "\tsecond"}, node("Dst"), false));
    TreeNode* top = node("Dst")->previousSibling();
    loadAll(top);
    EXPECT_EQ(dumpTree(top), "1 top\n  1 child\n    1 deep\n  1 second\n");
    EXPECT_EQ(recorder().top(), 5);
    EXPECT_TRUE(ui.messages().empty());
}

// With the last argument true the lines go inside Dst, so both top lines become its children and
// keep their own children.
TEST_F(ReadTree, several_top_lines_pasted_into_an_empty_item_all_arrive) {
    ASSERT_TRUE(paster().readTreeLines({"t1", "\tc1", "t2", "\tc2"}, node("Dst"), true));
    EXPECT_EQ(childTexts(node("Dst")), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(childTexts(node("t2")), (std::vector<std::string>{"c2"}));
}

TEST_F(ReadTree, the_first_line_of_a_tree_is_recognised_as_an_address) {
    ASSERT_TRUE(paster().readTreeLines({"www.example.org", "\tnote"}, node("Dst"), false));
    TreeNode* top = node("Dst")->previousSibling();
    EXPECT_EQ(top->type(), 85);
    EXPECT_EQ(childTexts(top), (std::vector<std::string>{"note"}));
}

// The first marker opens an embedded text and the identical marker closes it. The lines between
// are written under the download folder, inside "quib-html-txt", joined by CRLF with their tabs
// kept. The tree gets one item holding the written path. Three items plus the carrier give four
// records.
TEST_F(ReadTree, an_embedded_text_is_written_to_the_download_directory) {
    const std::string marker = "\t# x:\\itfhtmltxt\\parts\\intro.html.txt";
    ASSERT_TRUE(paster().readTreeLines(
        {"page", marker, "<p>Hello</p>", "\t<b>tabbed</b>", marker, "\t. after"}, node("Dst"),
        false));
    const std::string written = download.file("quib-html-txt/parts/intro.html.txt");
    EXPECT_EQ(readFile(written), "<p>Hello</p>\r\n\t<b>tabbed</b>\r\n");
    TreeNode* top = node("Dst")->previousSibling();
    EXPECT_EQ(childTexts(top), (std::vector<std::string>{written, "after"}));
    EXPECT_EQ(recorder().top(), 4);  // page, the file item, after, the carrier
}

// Without the closing marker nothing is written. The marker stays as an item with its path text,
// and the body stays as an ordinary line.
TEST_F(ReadTree, an_embedded_text_without_its_closing_line_stays_in_the_tree) {
    const std::string marker = "\t# x:\\itfhtmltxt\\parts\\intro.html.txt";
    ASSERT_TRUE(paster().readTreeLines({"page", marker, "\tHello there"}, node("Dst"), false));
    EXPECT_FALSE(fs::exists(download.file("quib-html-txt")));
    TreeNode* top = node("Dst")->previousSibling();
    EXPECT_EQ(childTexts(top),
              (std::vector<std::string>{"x:\\itfhtmltxt\\parts\\intro.html.txt", "Hello there"}));
}

// The ".." path is refused with a message, nothing is written outside, and the three lines stay as
// items.
TEST_F(ReadTree, an_embedded_path_that_climbs_out_is_refused_and_kept) {
    const std::string marker = "\t# x:\\itfhtmltxt\\..\\evil.txt";
    ASSERT_TRUE(paster().readTreeLines({"page", marker, "\tbody", marker}, node("Dst"), false));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"cant create file path = " + download.path() +
                                        "/quib-html-txt/..\\evil.txt"}));
    EXPECT_FALSE(fs::exists(download.file("evil.txt")));
    EXPECT_EQ(childTexts(node("Dst")->previousSibling()).size(), 3u);
}

// An existing file keeps its content, and the new text goes to a name with " (2)" before
// ".html.txt". The item then holds that second path.
TEST_F(ReadTree, an_embedded_text_never_replaces_a_file_and_never_follows_a_link) {
    const std::string marker = "\t# x:\\itfhtmltxt\\parts\\intro.html.txt";
    fs::create_directories(download.file("quib-html-txt/parts"));
    writeFile(download.file("quib-html-txt/parts/intro.html.txt"), "the user's own");
    ASSERT_TRUE(paster().readTreeLines({"page", marker, "new text", marker}, node("Dst"), false));
    EXPECT_EQ(readFile(download.file("quib-html-txt/parts/intro.html.txt")), "the user's own");
    const std::string second = download.file("quib-html-txt/parts/intro (2).html.txt");
    EXPECT_EQ(readFile(second), "new text\r\n");
    EXPECT_EQ(childTexts(node("Dst")->previousSibling()), std::vector<std::string>{second});

    // A folder of the path that is a link to elsewhere is refused: nothing is written there.
    TempDir outside;
    // The folder "away" inside the target path is a symbolic link to another temp folder. The
    // message names that link folder.
    fs::create_directory_symlink(outside.path(), download.file("quib-html-txt/away"));
    const std::string away = "\t# x:\\itfhtmltxt\\away\\x.txt";
    ASSERT_TRUE(paster().readTreeLines({"page", away, "body", away}, node("Dst"), false));
    EXPECT_FALSE(fs::exists(outside.file("x.txt")));
    EXPECT_EQ(ui.messages(), (std::vector<std::string>{"cant create file path = " +
                                                       download.file("quib-html-txt/away")}));
}

// The NUL is removed and the 300 x are cut to 250. The two tab-only lines are placed one level
// under the long line and become type 7 items with blank text.
TEST_F(ReadTree, hostile_text_is_cleaned_and_loses_no_line) {
    std::string nul = std::string("nul") + '\0' + "led";
    std::string longLine = "\t" + std::string(300, 'x');
    ASSERT_TRUE(paster().readTreeLines({"hostile", "\t" + nul, longLine, "\t\t\t", "\t\t"},
                                       node("Dst"), false));
    TreeNode* top = node("Dst")->previousSibling();
    loadAll(top);
    EXPECT_EQ(dumpTree(top),
              "1 hostile\n  1 nulled\n  1 " + std::string(250, 'x') + "\n    7  \n    7  \n");
    EXPECT_TRUE(ui.messages().empty());
}

// When every line is only tabs, the top item and both children are type 7.
TEST_F(ReadTree, a_text_of_tabs_only_becomes_blank_lines) {
    ASSERT_TRUE(paster().readTreeLines({"\t\t", "\t", "\t"}, node("Dst"), false));
    TreeNode* top = node("Dst")->previousSibling();
    EXPECT_EQ(top->type(), 7);
    EXPECT_EQ(childTypes(top), (std::vector<int>{7, 7}));
}

}  // namespace
}  // namespace quib::test
