// One row per row form of the tree page: the button, icon and text cells each mode writes.
#include <gtest/gtest.h>

#include "page/export/page_core.h"
#include "page/page_export_support.h"
#include "support/case_names.h"

namespace quib::test {
namespace {

// E with a closed parent (not last), a leaf (not last) and a last parent; each parent has one
// child, which is its last.
const std::vector<std::string> kTree = {
    "5|Top", "\t5|alpha", "\t\t5|a1", "\t5|beta", "\t5|gamma", "\t\t5|c1",
};

// One row form: a test name, options set on top of the baseline, texts the core must and must not
// hold, and the tree, kTree unless given.
struct RowCase {
    const char* name;
    std::vector<std::pair<int, bool>> options;
    std::vector<std::string> expected;  // in the core text, "{N}" the ix of line N
    // Texts, in the same {N} form, that must not appear in the core.
    std::vector<std::string> absent;
    std::vector<std::string> lines = kTree;
};

// Runs once per RowCase, each in its own fixture with its own store.
class PageRows : public StoreTest, public testing::WithParamInterface<RowCase> {};

TEST_P(PageRows, writes_the_row_form) {
    const RowCase& c = GetParam();
    // ixs[N] is the ix of line N of the case's tree, which withIxs puts in place of {N}.
    const std::vector<int> ixs = addLines(store, c.lines);
    // The core alone, as the clipboard takes it.
    t2hOptions options =
        pageOptions({{kOptFlat, false}, {kOptOpen1All, false}, {kOptComplete, false}});
    // Case options are applied after the baseline, so they override it.
    for (const auto& [option, on] : c.options) options.set(option, on);
    const PageBuild build = buildTreePage(store, ui, pageJob(ixs[0], options));
    ASSERT_TRUE(build.ok);
    const std::string core = pageText(build.page);
    for (const std::string& part : c.expected)
        EXPECT_NE(core.find(withIxs(part, ixs)), std::string::npos) << withIxs(part, ixs) << "\n"
                                                                    << core;
    for (const std::string& part : c.absent)
        EXPECT_EQ(core.find(withIxs(part, ixs)), std::string::npos) << withIxs(part, ixs);
    // Every form is still a page the parser reads with unique ids.
    const ParsedPage parsed = parsePage(pageText(build.page));
    ASSERT_TRUE(parsed.parsed);
    std::set<std::string> unique(parsed.ids.begin(), parsed.ids.end());
    EXPECT_EQ(unique.size(), parsed.ids.size());
}

// The icon cell of a type 5 item, ending in the opening of its text cell.
const std::string kIcon5 =
    "<img style=\"width: 16px; height: 16px;\" alt=\"\" src=\"_icx5.png\"></td>\r\n"
    "<td class=\"text\">\r\n";

// Each case pins rows by tree line. In kTree, {1} alpha is a parent (not last) with class item and
// a plus button. {2} a1 is a last leaf with item00 and _node00. {3} beta is a leaf (not last) with
// an empty item cell. {4} gamma is the last parent, with class foot, and its child-table row has
// no line cell. Without icons, the button and text cells are joined by a bare \r. byName names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Forms, PageRows,
    testing::Values(
        RowCase{"icons_dotted_closed",
                {},
                {"<tr>\r\n<td class=\"item\"><img id=\"x{1}btn\" style=\"width: 24px; height: "
                 "14px;\" alt=\"\" src=\"_bplus.png\" onclick=\"nodeView('x{1}')\"></td>\r\n<td "
                 "id=\"x{1}bk\" class=\"icon\">\r\n" +
                     kIcon5 + "alpha</td></tr>\r\n",
                 "<tr>\r\n<td class=\"line\"></td>\r\n<td colspan=\"2\" rowspan=\"1\">\r\n<table "
                 "id=\"x{1}chlds\" class=\"inlay\"><tbody>",
                 "<tr>\r\n<td class=\"item00\"><img id=\"x{2}btn\" style=\"width: 24px; height: "
                 "20px;\" alt=\"\" src=\"_node00.png\"></td>\r\n<td id=\"x{2}bk\" class=\"icon\">",
                 "<tr>\r\n<td class=\"item\"></td>\r\n<td id=\"x{3}bk\" class=\"icon\">\r\n" +
                     kIcon5 + "beta",
                 "<td class=\"foot\"><img id=\"x{4}btn\" style=\"width: 24px; height: 14px;\" "
                 "alt=\"\" src=\"_bplus.png\" onclick=\"nodeView('x{4}')\"></td>\r\n<td "
                 "id=\"x{4}bk\" class=\"icon\">",
                 "<tr>\r\n<td></td>\r\n<td colspan=\"2\" rowspan=\"1\">\r\n<table "
                 "id=\"x{4}chlds\" class=\"inlay\">",
                 "<h1><b>Top</b></h1></td></tr>",
                 "<table id=\"x{0}chlds\" class=\"norm\" style=\"display: block;\"><tbody>"},
                {}},
        RowCase{"icons_dotted_open",
                {{kOptOpen1All, true}},
                {"src=\"_bminus.png\" onclick=\"nodeView('x{1}')\"></td>\r\n<td id=\"x{1}bk\" "
                 "class=\"iconflt\">",
                 "<table id=\"x{1}chlds\" class=\"norm\" style=\"display: block;\"><tbody>",
                 "<td class=\"foot\"><img id=\"x{4}btn\" style=\"width: 24px; height: 14px;\" "
                 "alt=\"\" src=\"_bminus.png\" onclick=\"nodeView('x{4}')\"></td>\r\n<td "
                 "id=\"x{4}bk\" class=\"icon\">"},
                {}},
        RowCase{"icons_plain",
                {{kOptDotLines, false}},
                {"src=\"_bplus0.png\" onclick=\"nodeView('x{1}')\"></td>\r\n<td id=\"x{1}bk\" "
                 "class=\"icon\">",
                 "<td class=\"item00\"><img id=\"x{2}btn\" style=\"width: 24px; height: 12px;\" "
                 "alt=\"\" src=\"_line0.png\"></td>\r\n<td id=\"x{2}bk\" class=\"icon\">"},
                {"_bplus.png"}},
        RowCase{"no_icons_dotted",
                {{kOptIcons, false}},
                {"<td class=\"item\"><img id=\"x{1}btn\" style=\"width: 24px; height: 14px;\" "
                 "alt=\"\" src=\"_bplus.png\" onclick=\"nodeView0i('x{1}')\"></td>\r<td "
                 "class=\"text\">\r\nalpha</td></tr>",
                 "<td class=\"item\"></td>\r\n<td id=\"x{3}bk\" class=\"text\">",
                 "src=\"_node00.png\"></td>\r<td class=\"text\">",
                 "<tr>\r\n<td class=\"line\"></td>\r\n<td>\r\n<table id=\"x{1}chlds\"",
                 "<tr>\r\n<td class=\"text\">\r\n<h1><b>Top</b></h1>"},
                {"_icx", "bk\" class=\"icon\""}},
        RowCase{"no_icons_plain",
                {{kOptIcons, false}, {kOptDotLines, false}},
                {"src=\"_bplus0.png\" onclick=\"nodeView0i('x{1}')\"></td>\r<td class=\"text\">",
                 "height: 12px;\" alt=\"\" src=\"_line0.png\"></td>\r\n<td class=\"text\">"},
                {}},
        RowCase{"flat_dotted",
                {{kOptFlat, true}},
                {"<td class=\"item\"><img id=\"x{1}btn\" style=\"width: 24px; height: 20px;\" "
                 "alt=\"\" src=\"_node0.png\"></td>\r\n<td id=\"x{1}bk\" class=\"iconflt\">",
                 "<table id=\"x{1}chlds\" class=\"norm\"><tbody>",
                 "<td class=\"item00\"><img id=\"x{4}btn\" style=\"width: 24px; height: 20px;\" "
                 "alt=\"\" src=\"_node00.png\">"},
                {"onclick", "inlay", "display: block"}},
        RowCase{"flat_plain_no_icons",
                {{kOptFlat, true}, {kOptDotLines, false}, {kOptIcons, false}},
                {"<td class=\"item\"><img id=\"x{1}btn\" style=\"width: 24px; height: 12px;\" "
                 "alt=\"\" src=\"_line0.png\"></td>\r\n<td class=\"text\">"},
                {"onclick"}},
        RowCase{"shaded_levels_without_icons",
                {{kOptIcons, false}, {kOptBiBkg, true}},
                {"<td class=\"item\"></td>\r\n<td id=\"x{3}bk\" class=\"text1\">",
                 "src=\"_node00.png\"></td>\r<td class=\"text2\">"},
                {}},
        RowCase{"shaded_levels_with_icons",
                {{kOptBiBkg, true}},
                {"src=\"_icx5.png\"></td>\r\n<td class=\"text1\">\r\nbeta",
                 "src=\"_icx5.png\"></td>\r\n<td class=\"text2\">\r\na1"},
                {}},
        RowCase{"blank_line_and_web_and_mail",
                {},
                {"<td id=\"x{1}bk\" class=\"icon\">\r\n</td>\r\n<td class=\"text\"></td></tr>",
                 "<a href=\"http://example.org/?q=%5B1%5D\" target=\"_blank\">example.org/?q=[1]"
                 "</a></td></tr>",
                 "<a href=\"mailto:me@example.org\" target=\"_blank\">me@example.org</a>"},
                {},
                {"5|Top", "\t7|", "\t85|example.org/?q=[1]", "\t84|me@example.org"}},
        RowCase{"link_items",
                {},
                {"src=\"_icx5L.png\"></td>\r\n<td class=\"text\">\r\nalpha</td></tr>"},
                {},
                {"5|Top", "\t5|alpha", "\t-5|alpha"}},
        RowCase{"link_items_as_origin_icon",
                {{kOptLink2Org, true}},
                {"x{2}bk"},
                {"_icx5L.png"},
                {"5|Top", "\t5|alpha", "\t-5|alpha"}},
        RowCase{"link_items_left_out",
                {{kOptQuibLinks, false}},
                {"x{1}bk"},
                {"x{2}bk"},
                {"5|Top", "\t5|alpha", "\t-5|alpha"}},
        RowCase{"hidden_children",
                {{kOptQuibId, false}},
                {"x{4}bk\" class=\"icon\">\r\n" + kIcon5 + "shown</td></tr>"},
                {"x{1}bk", "x{2}bk", "x{3}bk", "ixi-#"},
                {"5|Top", "\t5|ixi-#4711", "\t112|t2hlist=\"xcglist=\"", "\t83|/tmp/k.xcg.txt",
                 "\t5|shown"}},
        RowCase{"label_cut_from_siblings",
                {},
                {"\r\nSmith</td></tr>", "\r\nJones</td></tr>"},
                {"x{1}bk", "Mr. "},
                {"5|Top", "\t112|Mr. ", "\t5|Mr. Smith", "\t5|Mr. Jones"}},
        RowCase{"music_label_from_the_first_track",
                {},
                {"\r\n-&nbsp;&nbsp; One</td></tr>", "\r\n-&nbsp;&nbsp; Two</td></tr>"},
                {"Band:"},
                {"5|Top", "\t58|Album", "\t\t58|Band:    -   One", "\t\t58|Band:    -   Two"}},
        RowCase{"key_selectors_cut",
                {{kOptKeySelectors, false}},
                {"\r\nword</td></tr>"},
                {"//#"},
                {"5|Top", "\t5|word //# 12"}},
        RowCase{"ranking_pictures",
                {{kOptMp3RankIcons, true}},
                {"<img style=\"width: 74px; height: 16px;\" alt=\"\" src=\"_r_bb_new.png\">"
                 "</td>\r\n<td class=\"text\">\r\nsong - mur.bb*",
                 "src=\"_r_0.png\""},
                {},
                {"5|Top", "\t58|song - mur.bb*", "\t58|tune - mur.zz"}},
        RowCase{"ranking_pictures_without_icons",
                {{kOptMp3RankIcons, true}, {kOptIcons, false}},
                {"<img style=\"width: 74px; height: 16px; float: left;\" alt=\"\" "
                 "src=\"_r_aax.png\">"},
                {},
                {"5|Top", "\t58|song - mur.aa+ x"}},
        RowCase{
            "files_and_images",
            {},
            {"<a href=\"file:///tmp/none/doc.pdf\" target=\"_blank\">/tmp/none/doc.pdf</a>"
             "</td></tr>",
             "<a href=\"file:///tmp/none/a.mp3\">/tmp/none/a.mp3</a>",
             "<a href=\"file:///tmp/none/pic.png\" target=\"_blank\"><img style=\"border: "
             "0px;\" alt=\"\" src=\"file:///tmp/none/pic.png\"></a></td></tr>"},
            {},
            {"5|Top", "\t83|/tmp/none/doc.pdf", "\t83|/tmp/none/a.mp3", "\t83|/tmp/none/pic.png"}},
        RowCase{"files_left_out",
                {{kOptTxFiles, false}},
                {"x{3}bk"},
                {"doc.pdf", "x{1}bk"},
                {"5|Top", "\t83|/tmp/none/doc.pdf", "\t5|x", "\t5|last"}},
        RowCase{"image_first_at_its_parent",
                {},
                {"<td class=\"item00\"><img id=\"x{1}btn\"",
                 "<img style=\"border: 0px;\" alt=\"\" src=\"file:///tmp/none/pic.png\" "
                 "hspace=\"4\" vspace=\"0\"></a><br>holder</td></tr>"},
                {"x{2}bk"},
                {"5|Top", "\t5|holder", "\t\t83|/tmp/none/pic.png"}},
        RowCase{"web_address_first",
                {{kOptInternetFirst, true}},
                {"<a href=\"http://example.org\" target=\"_blank\">site</a></td></tr>"},
                {"x{2}bk"},
                {"5|Top", "\t5|site", "\t\t85|example.org"}},
        RowCase{"citation_and_gray_note",
                {{kOptCitateItalic, true}, {kOptNoteLineGray, true}},
                {"<span style=\"letter-spacing:1pt; font-size: .8em; font-style: italic;\">"
                 "said</span>",
                 "<td class=\"text\" style=\"background-color: rgb(224, 224, 224);\">\r\nnote"},
                {},
                {"5|Top", "\t47|said", "\t5|note"}},
        RowCase{
            "wide_limit", {{kOpt600px, true}}, {"<table id=\"wdef\" class=\"norm\"><tbody>"}, {}}),
    test::byName);

// A label with a NUL byte inside is longer than "ab"; compared as a C string it would read as "ab"
// and cut the whole text.
TEST(PageLabels, label_with_a_nul_byte_is_compared_whole) {
    // A label longer than the text it is cut from must not read like its first bytes.
    const std::string label("ab\0cd", 5);
    // The label does not match, so the text comes back unchanged.
    EXPECT_EQ(cutLabel("ab", label), "ab");
    // A leading label and the blank after it are cut.
    EXPECT_EQ(cutLabel("ab cd", "ab"), "cd");
    // A label at the end is cut too, with the blank before it.
    EXPECT_EQ(cutLabel("x y ab", "ab"), "x y");
}

TEST(PageNames, suggested_name_is_one_harmless_file_name) {
    const std::pair<const char*, const char*> cases[] = {
        {"My  Page", "My_Page.html"},
        {"a/b\\c: d*e?\"f\"<g>|h", "a-b-c-_d-e--f--g--h.html"},
        {"..", "noName.html"},
        {"", "noName.html"},
    };
    for (const auto& [text, name] : cases) EXPECT_EQ(suggestedPageName(text), name) << text;
    // Names are cut to 80 characters before .html is added.
    EXPECT_EQ(suggestedPageName(std::string(120, 'x')), std::string(80, 'x') + ".html");
}

// A ranking text and the picture it maps to; empty means no picture.
struct RankCase {
    const char* text;
    const char* picture;
};

TEST(PageRanking, maps_mur_codes_to_pictures) {
    // The code after " - mur." picks the picture. Letters are lowercased and "+" shows as x, so
    // "BBB+*" gives _r_bbbx_new.png, while "c+*" gives _r_cx.png and text after a blank is
    // ignored. "f" maps to _r_e, an unknown letter or empty code to _r_0, and text without the
    // code to nothing.
    const RankCase cases[] = {
        {"x - mur.aaaa", "_r_aaaa.png"},
        {"x - mur.bb*", "_r_bb_new.png"},
        {"x - mur.BBB+*", "_r_bbbx_new.png"},
        {"x - mur.c+*", "_r_cx.png"},
        {"x - mur.a+ more", "_r_ax.png"},
        {"x - mur.f", "_r_e.png"},
        {"x - mur.zz", "_r_0.png"},
        {"x - mur.", "_r_0.png"},
        {"no code", ""},
    };
    // Each text is printed with its failure.
    for (const RankCase& c : cases) EXPECT_EQ(rankingPicture(c.text), c.picture) << c.text;
}

}  // namespace
}  // namespace quib::test
