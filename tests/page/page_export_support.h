#pragma once
// Small stores for the tree page tests: a sub-tree written as indented lines ("\t" per level,
// "tx|text"), the page built from it, and the page read back with libxml2's HTML parser.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "page/export/page_export.h"
#include "store/store_fixture.h"

namespace quib::test {

// The ix of each listed line, in order; line 0 is the exported item, below the root.
std::vector<int> addLines(Store& store, const std::vector<std::string>& lines);

// "{N}" in `text` becomes the ix of line N.
std::string withIxs(std::string text, const std::vector<int>& ixs);

// Options as the program starts with them, saving to a file.
t2hOptions pageOptions(std::initializer_list<std::pair<int, bool>> changes = {});

// A job for `ix` with the template from the data folder; no target (clipboard) unless given.
PageJob pageJob(int ix, const t2hOptions& options, const std::string& target = {});

// What the HTML parser reads from a page.
struct ParsedPage {
    bool parsed = false;
    std::vector<std::string> ids;      // every id attribute, in order
    std::multiset<std::string> tags;   // element names
    std::vector<std::string> scripts;  // the text of each script element
    std::vector<std::string> onclicks;
    std::multiset<std::string> attributes;     // attribute names
    std::map<std::string, std::string> srcOf;  // element id to its src attribute
    std::vector<std::string> hrefs;
    std::string title;
};
ParsedPage parsePage(const std::string& html);

}  // namespace quib::test
