// Whole tree pages: the template around the core, existing pages refreshed, the files written
// beside a page, and pages made from hostile item texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "page/page_export_support.h"
#include "page/xcg.h"
#include "util/file_address.h"
#include "util/file_helpers.h"

namespace quib::test {
namespace {

// Each test gets a site folder for the page and a pictures folder of small files whose content is
// "picture " plus their name. This lets a copied picture be told apart from a file the user put
// beside the page.
class PageFile : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        std::filesystem::create_directories(dir.file("site"));
        // Stand-ins for the drawn pictures: the page copies what it names from here.
        for (const char* name :
             {"_bplus.png", "_bminus.png", "_node00.png", "_node0.png", "_line.png", "_line0.png",
              "_bplus0.png", "_bminus0.png", "_icx5.png", "_icx5L.png", "_icx83.png", "_r_0.png"})
            writeFile(pictures + "/" + name, std::string("picture ") + name);
    }

    // Builds the tree page rooted at the first ix and writes it, with the pictures it names, only
    // when the build succeeded. A failed build leaves the disk untouched. The build is returned so
    // tests can read ok, rows and the core lines.
    PageBuild run(const std::vector<int>& ixs, const t2hOptions& options) {
        PageBuild build = buildTreePage(store, ui, pageJob(ixs[0], options, page));
        if (build.ok) {
            EXPECT_TRUE(writeTreePage(build, page, pictures, ui));
        }
        return build;
    }

    // Folder that writeTreePage copies the named pictures from.
    std::string pictures = dir.file("pictures");
    // Every test in this fixture writes this one page, so pictures and local copies land in site.
    std::string page = dir.file("site/page.html");
};

// The set drops repeats, so a smaller set means some id occurs twice.
bool allUnique(const std::vector<std::string>& ids) {
    std::set<std::string> unique(ids.begin(), ids.end());
    return unique.size() == ids.size();
}

TEST_F(PageFile, complete_page_has_the_template_the_core_and_its_pictures) {
    // A picture the user already has beside the page, which must survive the export unchanged.
    writeFile(dir.file("site/_line.png"), "the user's own");
    // The title has two blanks, which the page title folds into one. The item "-5|alpha" is a link
    // item to alpha.
    const auto ixs = addLines(store, {"5|My  Page", "\t5|alpha", "\t\t5|a1", "\t-5|alpha"});
    const PageBuild build = run(ixs, pageOptions({{kOptFlat, false}}));
    ASSERT_TRUE(build.ok);
    const std::string html = readFile(page);
    const ParsedPage parsed = parsePage(html);
    ASSERT_TRUE(parsed.parsed);
    EXPECT_EQ(parsed.title, "My Page");
    EXPECT_TRUE(allUnique(parsed.ids));
    ASSERT_EQ(parsed.scripts.size(), 1u);
    EXPECT_NE(parsed.scripts[0].find("function nodeView(xnode)"), std::string::npos);
    // Every button opens a child table that exists.
    for (const std::string& click : parsed.onclicks) {
        // From an onclick such as nodeView('x12'), the text between the first and last single
        // quote (x12) is the stem. The child table it opens must have the id stem + "chlds".
        const std::string stem =
            click.substr(click.find('\'') + 1, click.rfind('\'') - click.find('\'') - 1);
        EXPECT_TRUE(std::count(parsed.ids.begin(), parsed.ids.end(), stem + "chlds")) << click;
    }
    EXPECT_NE(html.find("<meta name=\"robots\" content=\"ALL\">"), std::string::npos);
    EXPECT_NE(html.find("body { margin-left: 40px; margin-top: 40px;}"), std::string::npos);
    EXPECT_EQ(html.find("x000"), std::string::npos);
    EXPECT_EQ(readFile(dir.file("site/_icx5L.png")), "picture _icx5L.png");
    EXPECT_EQ(readFile(dir.file("site/_bplus.png")), "picture _bplus.png");
    // _line.png is named by the page but already existed, so it is kept rather than replaced by
    // the copy from pictures.
    EXPECT_EQ(readFile(dir.file("site/_line.png")), "the user's own");
    // Only pictures the page names are copied. With dotted lines, the default here, the plain
    // button _bplus0.png is not one of them.
    EXPECT_FALSE(fileExists(dir.file("site/_bplus0.png")));
    // An empty message list means the export raised no warning or notice.
    EXPECT_EQ(ui.messages(), std::vector<std::string>{});
}

TEST_F(PageFile, flat_plain_page_has_no_script_and_plain_styles) {
    const auto ixs = addLines(store, {"5|Top", "\t5|alpha", "\t\t5|a1"});
    // Flat stays on from pageOptions, so no row has a button and the page needs no script. Turning
    // dot lines off selects the plain line picture and an empty td.line style; turning font08 off
    // gives the 9pt size.
    ASSERT_TRUE(run(ixs, pageOptions({{kOptDotLines, false}, {kOptFont08, false}})).ok);
    const std::string html = readFile(page);
    const ParsedPage parsed = parsePage(html);
    EXPECT_TRUE(parsed.scripts.empty());
    EXPECT_TRUE(parsed.onclicks.empty());
    EXPECT_EQ(html.find("QUIB2HTM"), std::string::npos);
    EXPECT_NE(html.find("\r\ntd.line { }\r\n"), std::string::npos);
    EXPECT_NE(html.find("font-size: 9pt"), std::string::npos);
    EXPECT_TRUE(fileExists(dir.file("site/_line0.png")));
    EXPECT_EQ(ui.messages(), std::vector<std::string>{});
}

TEST_F(PageFile, plain_lines_switch_the_script_to_plain_buttons) {
    // The template lines of a job with default options. changeDotCSS edits them in place.
    std::vector<std::string> lines = pageJob(0, {}).templateLines;
    changeDotCSS(lines, false, ui);
    const std::string plain = pageText(lines);
    // Plain lines point both button switches of the script at _bplus0.png and comment out the line
    // that sets the background image.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "     getElement(xnode+'btn').src = '_bplus0.png';"),
        2);
    EXPECT_NE(plain.find("/*     getElement(xnode+'bk').style.backgroundImage = bkFile;*/"),
              std::string::npos);
    changeDotCSS(lines, true, ui);
    // Switching back to dotted restores the template byte for byte, so the two edits undo each
    // other.
    EXPECT_EQ(pageText(lines), pageText(pageJob(0, {}).templateLines));
    std::vector<std::string> bare = {"<html>", "</html>"};
    changeDotCSS(bare, false, ui);
    // On lines that lack every anchor, changeDotCSS reports each anchor it looks for: ten in all,
    // from td.item to the fourth script step.
    EXPECT_EQ(ui.messages().size(), 10u);
    EXPECT_EQ(ui.messages().front(), "NOT found td.item");
    EXPECT_EQ(ui.messages().back(), "NOT found 4.) getElement(xnode+'btn')");
}

TEST_F(PageFile, core_only_makes_a_missing_page_whole_then_refreshes_its_core) {
    const auto ixs = addLines(store, {"5|Top", "\t5|first"});
    // Complete off asks for the core alone. Flat off gives the buttons and so the script.
    const t2hOptions coreOnly = pageOptions({{kOptComplete, false}, {kOptFlat, false}});
    ASSERT_TRUE(run(ixs, coreOnly).ok);
    std::string html = readFile(page);
    // No page existed yet, so even a core-only run writes a whole page from the template.
    ASSERT_NE(html.find("<!DOCTYPE HTML>"), std::string::npos);
    // The user's own head survives the next run; the rows are new.
    html.replace(html.find("</head>"), 7, "<link rel=\"mine\">\r\n</head>");
    writeFile(page, html);
    addItemTo(store, ixs[0], 5, "second");
    ASSERT_TRUE(run(ixs, coreOnly).ok);
    const std::string again = readFile(page);
    EXPECT_NE(again.find("<link rel=\"mine\">"), std::string::npos);
    // A row ends in CRLF, its text and "</td></tr>", so this finds the row of the item added after
    // the first run.
    EXPECT_NE(again.find("\r\nsecond</td></tr>"), std::string::npos);
    // The refresh leaves the head alone, so the script is not added a second time.
    EXPECT_EQ(parsePage(again).scripts.size(), 1u);
}

TEST_F(PageFile, page_without_core_markers_is_kept) {
    const auto ixs = addLines(store, {"5|Top", "\t5|first"});
    const std::string mine = "<html>\r\n<body>hand made</body>\r\n</html>\r\n";
    writeFile(page, mine);
    // A core-only run into a page without the start marker changes nothing. The message names the
    // marker that was looked for.
    ASSERT_TRUE(run(ixs, pageOptions({{kOptComplete, false}})).ok);
    EXPECT_EQ(readFile(page), mine);
    EXPECT_EQ(ui.messages(), std::vector<std::string>{"NOT FOUND: start marker = <!-- CORE -->"});
}

TEST_F(PageFile, core_only_refresh_replaces_exchange_blocks) {
    // The exchange file holds a block with the same name, nav, as the block in the page.
    writeFile(dir.file("nav.xcg.txt"),
              "<!-- xcg=nav -->\r\n<a href=\"new\">new</a>\r\n<!-- /xcg -->\r\n");
    writeFile(page,
              "<html>\r\n<!-- xcg=nav -->\r\n<a>old</a>\r\n<!-- /xcg -->\r\n<!-- CORE -->\r\n"
              "old rows\r\n<!-- /CORE -->\r\n</html>\r\n");
    // Type 83 items name files. The nav file sits at the first level below Top.
    const auto ixs = addLines(store, {"5|Top", "\t83|" + dir.file("nav.xcg.txt"), "\t5|row"});
    ASSERT_TRUE(run(ixs, pageOptions({{kOptComplete, false}})).ok);
    const std::string html = readFile(page);
    EXPECT_NE(html.find("<a href=\"new\">new</a>"), std::string::npos);
    // Neither the old nav link nor the old rows remain.
    EXPECT_EQ(html.find("old"), std::string::npos);
    EXPECT_NE(html.find("\r\nrow</td></tr>"), std::string::npos);
    EXPECT_EQ(html.find("nav.xcg.txt"), std::string::npos);  // a first-level file, hidden
}

TEST_F(PageFile, core_only_page_takes_its_skeleton_file) {
    // A skeleton with empty CORE markers and html and body of its own.
    writeFile(dir.file("skel.ixd.txt"),
              "<html><body>\r\n<!-- CORE -->\r\n<!-- /CORE -->\r\n"
              "</body></html>\r\n");
    const auto ixs =
        addLines(store, {"5|Top", "\t112|group", "\t\t83|" + dir.file("skel.ixd.txt"), "\t5|row"});
    ASSERT_TRUE(run(ixs, pageOptions({{kOptComplete, false}})).ok);
    const std::string html = readFile(page);
    // With complete off, the skeleton, not the template, surrounds the core.
    EXPECT_EQ(html.rfind("<html><body>\r\n<!-- CORE -->\r\n", 0), 0u);
    EXPECT_NE(html.find("\r\nrow</td></tr>"), std::string::npos);

    // Without the skeleton the build fails and the page written before stays as "kept". Two
    // messages name the missing file and the cancel.
    std::filesystem::remove(dir.file("skel.ixd.txt"));
    writeFile(page, "kept");
    // Drops the first run's messages so only the failing run's are compared.
    ui.clear();
    EXPECT_FALSE(run(ixs, pageOptions({{kOptComplete, false}})).ok);
    EXPECT_EQ(readFile(page), "kept");
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ixDoc-File not found = " + dir.file("skel.ixd.txt"),
                                        "Error create ixDoc content, canceled"}));
}

TEST_F(PageFile, options_file_child_rules_the_page) {
    // The file turns icons off, which the page shows by the absence of any _icx picture.
    t2hOptions fileOptions = pageOptions({{kOptIcons, false}, {kOptComplete, true}});
    const std::string optionsPath = dir.file("opts.i2h.txt");
    ASSERT_TRUE(writeOptionsFile(optionsPath, fileOptions));
    // The options file is Top's only child, named by a type 83 item.
    const auto ixs = addLines(store, {"5|Top", "\t83|" + optionsPath});
    const PageBuild build = run(ixs, pageOptions());
    ASSERT_TRUE(build.ok);
    EXPECT_TRUE(build.usedOptionsFile);
    // The options file item is not a row, so Top has no rows and the tbody stays empty.
    EXPECT_EQ(build.rows, 0);
    const std::string html = readFile(page);
    EXPECT_NE(html.find("<h1><b>Top</b></h1>"), std::string::npos);
    EXPECT_NE(html.find("<tbody>\r\n\r\n</tbody></table>"), std::string::npos);
    EXPECT_EQ(html.find("_icx"), std::string::npos);
}

TEST_F(PageFile, stops_write_nothing) {
    // Top's child names an options file that does not exist. Leaf has no children.
    const auto ixs = addLines(store, {"5|Top", "\t83|" + dir.file("gone.i2h.txt"), "5|Leaf"});
    // buildTreePage is called directly, so nothing is ever written in this test.
    PageBuild build = buildTreePage(store, ui, pageJob(ixs[0], pageOptions(), page));
    EXPECT_FALSE(build.ok);
    // stopAtIx names the item where the build stopped, here the missing options file.
    EXPECT_EQ(build.stopAtIx, ixs[1]);
    build = buildTreePage(store, ui, pageJob(ixs[2], pageOptions(), page));
    EXPECT_FALSE(build.ok);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"optionen file not exists:\r\r" + dir.file("gone.i2h.txt"),
                                        "Item has no childs"}));
    EXPECT_FALSE(fileExists(page));
}

TEST_F(PageFile, same_item_twice_gets_counted_stems) {
    // B holds a link to A, so A's subtree is shown a second time under B when links use the
    // origin's list.
    const auto ixs = addLines(store, {"5|Top", "\t5|A", "\t\t5|a1", "\t5|B", "\t\t-5|A"});
    const PageBuild build = run(ixs, pageOptions({{kOptLinkUseOrgList, true}}));
    const std::string core = pageText(build.page);
    // The stem of a1 is "x" followed by its ix.
    const std::string a1 = std::string("x").append(std::to_string(ixs[2]));
    EXPECT_NE(core.find("id=\"" + a1 + "bk\""), std::string::npos);
    // The second showing of a1 gets its stem with a count of 1 appended.
    EXPECT_NE(core.find("id=\"" + a1 + "1bk\""), std::string::npos);
    EXPECT_TRUE(allUnique(parsePage(readFile(page)).ids));
}

TEST_F(PageFile, counted_stem_never_takes_another_items_stem) {
    // a1 shown again through the link gets "x" + its ix + "1", which is also the plain stem
    // of a later item: that one must count on.
    std::vector<std::string> lines = {"5|Top", "\t5|A", "\t\t5|a1", "\t5|B", "\t\t-5|A"};
    // The 40 fillers are meant to make the ix of a1 with "1" appended (31 for ix 3, say) the ix of
    // a later item. The assert checks that the store numbered them that way.
    for (int i = 0; i < 40; ++i) lines.push_back("\t5|filler " + std::to_string(i));
    const auto ixs = addLines(store, lines);
    const std::string twice = std::to_string(ixs[2]) + "1";
    const auto later = std::find(ixs.begin(), ixs.end(), std::stoi(twice));
    ASSERT_NE(later, ixs.end());
    const PageBuild build = run(ixs, pageOptions({{kOptLinkUseOrgList, true}}));
    ASSERT_TRUE(build.ok);
    const ParsedPage parsed = parsePage(readFile(page));
    EXPECT_TRUE(allUnique(parsed.ids));
    const std::string html = readFile(page);
    // Both stems are present, and with all ids unique neither took the other's.
    EXPECT_NE(html.find("id=\"x" + twice + "bk\""), std::string::npos);
    EXPECT_NE(html.find("id=\"x" + twice + "1bk\""), std::string::npos);
}

TEST_F(PageFile, origin_nesting_stops_after_three_levels) {
    // Each origin shows the next one's link: A, B, C, D and back to A.
    const auto ixs = addLines(store, {"5|Top", "\t5|A", "\t\t-5|B", "\t5|B", "\t\t-5|C", "\t5|C",
                                      "\t\t-5|D", "\t5|D", "\t\t-5|A", "\t\t-5|Top"});
    // Following origins from A leads through B, C and D back to A and on to Top, so without a
    // limit the rows would never end.
    const PageBuild build = run(ixs, pageOptions({{kOptLinkUseOrgList, true}}));
    ASSERT_TRUE(build.ok);
    const std::string core = pageText(build.page);
    // An empty two-cell row stands where the nesting stops.
    EXPECT_NE(core.find("<tr><td></td><td></td></tr>"), std::string::npos);
    const ParsedPage parsed = parsePage(readFile(page));
    EXPECT_TRUE(allUnique(parsed.ids));
    // The bound on rows shows the cycle was cut.
    EXPECT_LT(build.rows, 200);
}

TEST_F(PageFile, internal_links_jump_to_the_origin_row) {
    // alpha has a link under B. "lost" is a link with no origin in the tree.
    const auto ixs = addLines(store, {"5|Top", "\t5|alpha", "\t5|B", "\t\t-5|alpha", "\t-5|lost"});
    // Internal links make a link item jump to its origin's row in the same page instead of
    // repeating it.
    const PageBuild build = run(ixs, pageOptions({{kOptQuibLinksInternal, true}}));
    const std::string core = pageText(build.page);
    const std::string t = std::string("t").append(std::to_string(ixs[1]));
    // The origin row gets an anchor named "t" plus its ix, just before its background cell.
    EXPECT_NE(core.find("<a name=\"" + t + "\"></a></td>\r\n<td id=\"x" + std::to_string(ixs[1]) +
                        "bk\""),
              std::string::npos);
    EXPECT_NE(core.find("<a href=\"#" + t + "\">alpha</a></td></tr>"), std::string::npos);
    // A link whose origin is missing only raises this notice.
    EXPECT_EQ(ui.messages(),
              std::vector<std::string>{"INFO: target not found for link = \r\rlost"});
}

TEST_F(PageFile, local_copies_go_into_the_page_folder_only) {
    // Only pic.png exists. gone.png is missing.
    writeFile(dir.file("photos/pic.png"), "png bytes");
    const auto ixs = addLines(store, {"5|Top", "\t83|" + dir.file("photos/pic.png"),
                                      "\t83|" + dir.file("photos/gone.png")});
    // Local copy puts each found picture in the page's folder and points the page at the copy by
    // its bare name.
    const PageBuild build = run(ixs, pageOptions({{kOptImageLocal8Copy, true}}));
    ASSERT_TRUE(build.ok);
    EXPECT_EQ(readFile(dir.file("site/pic.png")), "png bytes");
    const std::string html = readFile(page);
    EXPECT_NE(html.find("src=\"pic.png\""), std::string::npos);
    // The missing file gets a message and no copy.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"file not found:\r\r" + dir.file("photos/gone.png"),
                                        "copied = " + dir.file("site/pic.png")}));
}

// A picture beside or below the page is linked relative to it, so that page and pictures move
// together; one elsewhere keeps its file address. A name in Cyrillic goes as its UTF-8 bytes.
TEST_F(PageFile, pictures_beside_or_below_the_page_are_linked_relative_to_it) {
    writeFile(dir.file("site/beside.png"), "1");
    writeFile(dir.file("site/sub/below.png"), "2");
    // A file whose name is written as UTF-8 bytes; the item below names it with numeric character
    // references.
    writeFile(dir.file("site/\xD0\xB4\xD0\xB0.png"), "3");
    writeFile(dir.file("elsewhere/far.png"), "4");
    const auto ixs = addLines(
        store,
        {"5|Top", "\t83|" + dir.file("site/beside.png"), "\t83|" + dir.file("site/sub/below.png"),
         "\t83|" + dir.file("site/&#1076;&#1072;.png"), "\t83|" + dir.file("elsewhere/far.png")});
    // Local copies are off, so each picture is linked where it lies.
    const PageBuild build = run(ixs, pageOptions({}));
    ASSERT_TRUE(build.ok);
    const std::string html = readFile(page);
    const std::string sources[] = {"src=\"beside.png\"", "src=\"sub/below.png\"",
                                   "src=\"%D0%B4%D0%B0.png\"",
                                   "src=\"file://" + dir.file("elsewhere/far.png") + "\""};
    for (const std::string& src : sources) EXPECT_NE(html.find(src), std::string::npos) << src;
}

// The page says the language the program speaks; a folder item shows the folder icon.
TEST_F(PageFile, the_page_language_follows_the_desktop_and_a_folder_shows_as_one) {
    // A real folder, so the item shows the folder icon _icx125.png.
    std::filesystem::create_directories(dir.file("a folder"));
    const auto ixs = addLines(store, {"5|Top", "\t83|" + dir.file("a folder")});
    // The value is copied to a string before setenv, because a later setenv may change what getenv
    // returned.
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    // For each locale, the page's lang attribute must carry the matching two-letter language.
    for (const auto& [language, lang] : {std::pair{"de_DE.UTF-8", "de"}, {"en_GB.UTF-8", "en"}}) {
        setenv("LC_ALL", language, 1);
        ASSERT_TRUE(run(ixs, pageOptions({})).ok);
        const std::string html = readFile(page);
        EXPECT_NE(html.find(std::string("<html lang=\"") + lang + "\">"), std::string::npos)
            << lang;
        EXPECT_NE(html.find("_icx125.png"), std::string::npos);
    }
    // Restores or removes LC_ALL so later tests see the environment as before.
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// Two pictures of one name both show their own bytes; a file of that name beside the page
// that the export did not write stays; a copy of the same bytes is used again; each source
// keeps its name however often it is shown.
TEST_F(PageFile, copies_of_one_name_get_names_of_their_own_and_replace_nothing) {
    writeFile(dir.file("a/photo.png"), "picture a");
    writeFile(dir.file("b/photo.png"), "picture b");
    writeFile(dir.file("c/photo.png"), "picture c");
    writeFile(dir.file("site/photo.png"), "an older photo of the user's");
    // This file already holds c's bytes, so c's copy reuses it.
    writeFile(dir.file("site/photo-3.png"), "picture c");  // an earlier export's copy of c
    // A link to a missing file. The export must not write through it, so elsewhere.png stays
    // absent.
    std::filesystem::create_symlink(dir.file("elsewhere.png"), dir.file("site/photo-4.png"));
    const auto ixs = addLines(
        store, {"5|Top", "\t83|" + dir.file("a/photo.png"), "\t83|" + dir.file("b/photo.png"),
                "\t83|" + dir.file("c/photo.png"), "\t83|" + dir.file("a/photo.png")});
    const PageBuild build = run(ixs, pageOptions({{kOptImageLocal8Copy, true}}));
    ASSERT_TRUE(build.ok);
    // The user's photo.png is not overwritten.
    EXPECT_EQ(readFile(dir.file("site/photo.png")), "an older photo of the user's");
    EXPECT_EQ(readFile(dir.file("site/photo-2.png")), "picture a");
    EXPECT_EQ(readFile(dir.file("site/photo-3.png")), "picture c");
    // For b, photo-2 is taken by a, photo-3 by other bytes and photo-4 by the link, so b gets
    // photo-5.
    EXPECT_EQ(readFile(dir.file("site/photo-5.png")), "picture b");
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.png")));
    const std::string html = readFile(page);
    std::vector<std::string> sources;
    // Collects each src value that starts with photo. at + 5 skips the five characters src=".
    for (size_t at = 0; (at = html.find("src=\"photo", at)) != std::string::npos; ++at)
        sources.push_back(html.substr(at + 5, html.find('"', at + 5) - at - 5));
    // Sorted so the comparison does not rest on row order.
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(sources, (std::vector<std::string>{"photo-2.png", "photo-2.png", "photo-3.png",
                                                 "photo-5.png"}));
    // Only two copies were made. c reused photo-3, and a's second showing reused photo-2.
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"copied = " + dir.file("site/photo-2.png"),
                                        "copied = " + dir.file("site/photo-5.png")}));
}

// One time zone case: the offset in hours and the text it must add to the generator line.
struct ZoneCase {
    int hours;
    const char* expected;
};

TEST_F(PageFile, generator_line_names_the_offset_from_utc) {
    const auto ixs = addLines(store, {"5|Top", "\t5|a"});
    for (const ZoneCase& c : {ZoneCase{1, " UTC +1"}, ZoneCase{-5, " UTC -5"}}) {
        PageJob job = pageJob(ixs[0], pageOptions({{kOptGenInfo, true}}));
        // Set on the job, so the result does not depend on the machine's zone.
        job.utcOffsetHours = c.hours;
        const std::string core = pageText(buildTreePage(store, ui, job).page);
        // Positive offsets carry a plus sign, negative ones their minus.
        EXPECT_NE(core.find(std::string("generated by zedo2veza (1.03.1) .26.1211:0905") +
                            c.expected + "\r\n<br>- - - - quIb 0.1.0 - - - -<br></span>"),
                  std::string::npos)
            << core;
    }
}

// A file item's text becomes a link only when it names a web, mail or FTP address or a local
// file; a script or data address (in any letter case, behind blanks) stays text.
TEST_F(PageFile, only_web_mail_ftp_and_local_file_references_become_links) {
    struct Case {
        std::string text;
        std::string href;  // empty: no link
    };
    const std::vector<Case> cases = {
        {"javascript:alert(1)", ""},
        {"JavaScript:alert(1)//x.pdf", ""},
        {" javascript:alert(1)", ""},
        {"data:text/html,<script>alert(1)</script>", ""},
        {"vbscript:msgbox(1)", ""},
        {"file://evil.example/x.pdf", ""},
        {"file:///a%00b.pdf", ""},
        {"file:///tmp/a%20b.pdf", "file:///tmp/a%20b.pdf"},
        {"file://localhost/tmp/c.pdf", "file:///tmp/c.pdf"},
        {"http://example.org/x.pdf", "http://example.org/x.pdf"},
        {"https://example.org/y.pdf", "https://example.org/y.pdf"},
        {"ftp://example.org/z.pdf", "ftp://example.org/z.pdf"},
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"/tmp/plain.pdf", "file:///tmp/plain.pdf"},
    };
    // Each case runs with txFile2Link off and on, since the scheme check must hold either way.
    for (const bool asIs : {false, true}) {
        for (const Case& c : cases) {
            // A fresh Top each time, since run builds from the first ix of this call.
            const auto ixs = addLines(store, {"5|Top", "\t83|" + c.text});
            ASSERT_TRUE(run(ixs, pageOptions({{kOptTxFile2Link, asIs}})).ok);
            const ParsedPage parsed = parsePage(readFile(page));
            ASSERT_TRUE(parsed.parsed);
            std::vector<std::string> itemLinks;
            for (const std::string& href : parsed.hrefs)
                if (href.find("x5") == std::string::npos && href != "#") itemLinks.push_back(href);
            if (c.href.empty()) {
                // At most a relative reference, which a browser never runs.
                for (const std::string& href : itemLinks)
                    EXPECT_EQ(addressScheme(href), "")
                        << c.text << " as is " << asIs << ": " << href;
            } else {
                EXPECT_EQ(itemLinks.size(), 1u) << c.text;
                // A path taken as it is becomes relative to the page.
                if (!asIs || c.text.rfind("/", 0) != 0)
                    EXPECT_EQ(itemLinks.empty() ? "" : itemLinks.front(), c.href)
                        << c.text << " as is " << asIs;
            }
        }
    }
}

TEST_F(PageFile, hostile_item_texts_stay_text) {
    // Item texts full of markup, quotes and event attributes.
    const auto ixs =
        addLines(store, {"5|</title><script>alert(1)</script>", "\t5|<script>alert(2)</script>",
                         "\t5|x\" onmouseover=\"alert(3)", "\t84|a@b.org\" onclick=\"alert(4)",
                         "\t85|example.org/\"><script>alert(5)</script>", "\t83|/tmp/\"><b>.pdf",
                         "\t5|!1 linked", "\t\t85|e.org\" onclick=\"alert(6)"});
    ASSERT_TRUE(run(ixs, pageOptions({{kOptFlat, false}})).ok);
    const std::string html = readFile(page);
    const ParsedPage parsed = parsePage(html);
    ASSERT_TRUE(parsed.parsed);
    // The parsed title equals the raw text, so its markup was escaped and stayed text.
    EXPECT_EQ(parsed.title, "</title><script>alert(1)</script>");
    // Only the template's script exists; no item text opened a script element.
    ASSERT_EQ(parsed.scripts.size(), 1u);
    EXPECT_EQ(parsed.tags.count("b"), 1u + 1u);  // the title row and the "!1" link
    for (const std::string& click : parsed.onclicks)
        EXPECT_EQ(click.rfind("nodeView('x", 0), 0u) << click;
    // The quote in the item text did not close the attribute, so no onmouseover attribute exists.
    EXPECT_EQ(parsed.attributes.count("onmouseover"), 0u);
    // The mail address arrives whole inside the href, quote and all, instead of adding an onclick
    // to the link.
    EXPECT_TRUE(std::find(parsed.hrefs.begin(), parsed.hrefs.end(),
                          "mailto:a@b.org\" onclick=\"alert(4)") != parsed.hrefs.end());
}

}  // namespace
}  // namespace quib::test
