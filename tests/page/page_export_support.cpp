/*
 * Builds a store sub-tree from tab-indented "tx|text" lines, swaps "{N}" placeholders for the ixs
 * the store gave those lines, makes page options and jobs from fixed inputs, and reads a built
 * page back through libxml2's HTML parser. addLines returns the ixs that withIxs puts into
 * expected text. pageOptions feeds pageJob. parsePage walks the parsed tree once and copies what
 * the tests check into a ParsedPage.
 */
#include "page/page_export_support.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include "settings/data_folders.h"

namespace quib::test {

std::vector<int> addLines(Store& store, const std::vector<std::string>& lines) {
    std::vector<int> ixs;
    writeTree(store, [&] {
        const int root = addItemTo(store, 0, 1, "root");
        // parents[d] is the item that a line indented d tabs goes under. For "5|a", "\t7|b",
        // "6|c": a goes under root and b under a. c, back at depth 0, goes under root again,
        // because resize drops the deeper entries.
        std::vector<int> parents = {root};
        for (const std::string& line : lines) {
            size_t depth = 0;
            while (depth < line.size() && line[depth] == '\t') ++depth;
            const size_t bar = line.find('|', depth);
            // tx is the number between the tabs and the first bar after them, and text is
            // everything after that bar, so any later bars stay in the text.
            const int tx = std::stoi(line.substr(depth, bar - depth));
            const std::string text = line.substr(bar + 1);
            parents.resize(depth + 1);
            const int ix = addItemTo(store, parents[depth], tx, text);
            parents.push_back(ix);
            ixs.push_back(ix);
        }
    });
    return ixs;
}

std::string withIxs(std::string text, const std::vector<int>& ixs) {
    // After each replacement the key is searched again from the start. This ends because an
    // inserted ix holds no braces. Example: "a{0}b{1}{0}" with ixs {12, 15} gives "a12b1512".
    for (size_t n = ixs.size(); n-- > 0;) {
        const std::string key = std::string("{").append(std::to_string(n)).append("}");
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), std::to_string(ixs[n]));
    }
    return text;
}

t2hOptions pageOptions(std::initializer_list<std::pair<int, bool>> changes) {
    t2hOptions options = t2hOptions::startValues();
    // General info is off before the changes are applied, and pairs apply in order, so a later
    // pair for the same option wins.
    options.set(kOptGenInfo, false);
    for (const auto& [option, on] : changes) options.set(option, on);
    return options;
}

PageJob pageJob(int ix, const t2hOptions& options, const std::string& target) {
    PageJob job;
    job.ix = ix;
    job.options = options;
    job.target = target;
    HeadlessUi quiet;
    // EXPECT_TRUE only records a failure, so the job is still returned with whatever template
    // lines were read.
    EXPECT_TRUE(readPageTemplate(findProgramData(), job.templateLines, quiet));
    job.now = DateTime{2026, 12, 11, 9, 5, 0};
    job.utcOffsetHours = 1;
    job.programName = "quIb 0.1.0";
    return job;
}

namespace {

std::string attribute(xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    // A missing attribute and an empty one both give an empty string, so parsePage checks onclick
    // and href with xmlHasProp before reading them.
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string content(xmlNode* node) {
    xmlChar* value = xmlNodeGetContent(node);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    if (value) xmlFree(value);
    return text;
}

}  // namespace

ParsedPage parsePage(const std::string& html) {
    ParsedPage page;
    htmlDocPtr doc =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "windows-1252",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    // If libxml2 builds no document, parsed stays false and every field stays empty.
    if (!doc) return page;
    page.parsed = true;
    std::vector<xmlNode*> stack = {xmlDocGetRootElement(doc)};
    while (!stack.empty()) {
        xmlNode* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        // Children are pushed first to last and popped from the back, so later siblings are
        // visited before earlier ones. ids, scripts, onclicks and hrefs are collected in that
        // visiting order. Text and other non-element nodes are pushed too, but after their
        // children are pushed they are skipped.
        for (xmlNode* child = node->children; child; child = child->next) stack.push_back(child);
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = reinterpret_cast<const char*>(node->name);
        page.tags.insert(name);
        if (name == "script") page.scripts.push_back(content(node));
        if (name == "title") page.title = content(node);
        for (xmlAttr* a = node->properties; a; a = a->next)
            page.attributes.insert(reinterpret_cast<const char*>(a->name));
        const std::string id = attribute(node, "id");
        if (!id.empty()) {
            page.ids.push_back(id);
            // An element with an id but no src maps to an empty string. A repeated id keeps the
            // src of the element visited last.
            page.srcOf[id] = attribute(node, "src");
        }
        if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("onclick")))
            page.onclicks.push_back(attribute(node, "onclick"));
        if (xmlHasProp(node, reinterpret_cast<const xmlChar*>("href")))
            page.hrefs.push_back(attribute(node, "href"));
    }
    xmlFreeDoc(doc);
    return page;
}

}  // namespace quib::test
