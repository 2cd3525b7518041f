#include "net/xml/xml_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace quib {
namespace {

// One text per tag: a kind letter, the name, "|" the attributes, "|" the content.
std::vector<std::string> tags(const std::string& text) {
    static const char kKinds[] = {'S', 'E', 'C', 'D', 'R', 'M'};
    std::vector<std::string> out;
    XmlTokenizer tokenizer(text);
    XmlTag tag;
    while (tokenizer.next(tag)) {
        out.push_back(std::string(1, kKinds[static_cast<int>(tag.kind)]) + " " +
                      std::string(tag.name) + "|" + std::string(tag.attributes) + "|" +
                      std::string(tag.content));
    }
    return out;
}

struct Case {
    std::string text;
    std::vector<std::string> tags;
};

class XmlTokenizerCases : public testing::TestWithParam<Case> {};

TEST_P(XmlTokenizerCases, reads_the_tags_in_order) {
    EXPECT_EQ(tags(GetParam().text), GetParam().tags);
}

const Case kTags[] = {
    Case{"<a href=\"x\" rel=\"y\">text</a>", {"S a|href=\"x\" rel=\"y\"|text", "C a||"}},
    Case{"<?xml version=\"1.0\"?>\r\n<rss>", {"D xml|version=\"1.0\"|", "S rss||"}},
    Case{"<br /><link href=\"a\"/>", {"E br||", "E link|href=\"a\"|"}},
    Case{"<!-- note -->tail<!--x--><!DOCTYPE rss>",
         {"R !--|note --|tail", "R !--|x--|", "M !DOCTYPE|rss|"}},
    Case{"<title>\n   spaced  out \t\n</title >", {"S title||spaced  out", "C title||"}},
    // Feeds break long start tags over lines: a tab or line break ends the name too.
    Case{"<a\thref='x'\r\n  rel='y'\n>", {"S a|href='x'\r\n  rel='y'|"}},
    Case{"<dc:creator>Anna</dc:creator>", {"S dc:creator||Anna", "C dc:creator||"}}};

INSTANTIATE_TEST_SUITE_P(Tags, XmlTokenizerCases, testing::ValuesIn(kTags),
                         test::uniqueNames(kTags, &Case::text));

const Case kCdata[] = {
    // A CDATA section after a tag is content, '<' and all, with what follows it.
    Case{"<d><![CDATA[1 < 2 <b>x</b>]]> tail </d>",
         {"S d||<![CDATA[1 < 2 <b>x</b>]]> tail", "C d||"}},
    Case{"<d>\n  <![CDATA[x]]></d>", {"S d||<![CDATA[x]]>", "C d||"}},
    Case{"<a><![CDATA[ never ends <b>", {"S a||<![CDATA[ never ends <b>"}}};

INSTANTIATE_TEST_SUITE_P(Cdata, XmlTokenizerCases, testing::ValuesIn(kCdata),
                         test::uniqueNames(kCdata, &Case::text));

const Case kBroken[] = {Case{"", {}}, Case{"plain text", {}}, Case{"<a>text<b", {"S a||text"}},
                        // Tags without a name are skipped.
                        Case{"<>x< y>z</><? ?><a>", {"S a||"}},
                        Case{"a > b <c>d > e", {"S c||d > e"}}, Case{"<a <b>c", {"S a|<b|c"}},
                        Case{"Tom & Jerry <t>&amp; &</t>", {"S t||&amp; &", "C t||"}}};

INSTANTIATE_TEST_SUITE_P(Broken, XmlTokenizerCases, testing::ValuesIn(kBroken),
                         test::uniqueNames(kBroken, &Case::text));

}  // namespace
}  // namespace quib
