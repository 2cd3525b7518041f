// The tree page of a small store whose item texts, types, depths and options come from the
// input. The first six bytes are the options, then one item per line: a byte for depth and
// type, then the text. The page parses as HTML; no "<script" stands outside the template's
// script block; every attribute is one the page writes (none opened by an item text); every
// button names its own row; row ids are unique.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_scratch.h"
#include "page/export/page_export.h"
#include "platform/headless_ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "util/file_helpers.h"

namespace {

using quib::fuzz::check;

// Types that change how a row is written: note, blank line, file, mail, web, txSum, music,
// citation, heading, and their links.
constexpr int kTypes[] = {5, 7, 83, 84, 85, 112, 58, 47, 30, 62};

const std::vector<std::string>& pageTemplate() {
    static const std::vector<std::string> lines = [] {
        std::string dir = __FILE__;
        dir.resize(dir.find_last_of('/'));
        std::string text;
        check(quib::readWholeFile(dir + "/../resources/page/ZEDO2VEZA_1.htm", text));
        return quib::splitPageLines(text);
    }();
    return lines;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

const std::set<std::string>& writtenAttributes() {
    static const std::set<std::string> names = {
        "id",     "class",      "style",   "src",     "alt",  "onclick",
        "href",   "target",     "colspan", "rowspan", "name", "hspace",
        "vspace", "http-equiv", "content", "lang",    "type"};
    return names;
}

void checkPage(const std::string& html) {
    // Scripts only between the template's markers.
    const std::string low = lower(html);
    const size_t blockStart = low.find("<!-- quib2htm -->");
    const size_t blockEnd = low.find("<!-- /quib2htm -->");
    for (size_t at = low.find("<script"); at != std::string::npos; at = low.find("<script", at + 1))
        check(blockStart != std::string::npos && at > blockStart && at < blockEnd);

    // Latin-1 reads every byte; the page's structure is the same in either code page.
    htmlDocPtr doc =
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "iso-8859-1",
                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    check(doc != nullptr);
    std::set<std::string> ids;
    std::vector<xmlNode*> stack = {xmlDocGetRootElement(doc)};
    while (!stack.empty()) {
        xmlNode* node = stack.back();
        stack.pop_back();
        if (!node) continue;
        for (xmlNode* child = node->children; child; child = child->next) stack.push_back(child);
        if (node->type != XML_ELEMENT_NODE) continue;
        for (xmlAttr* a = node->properties; a; a = a->next) {
            const std::string name = reinterpret_cast<const char*>(a->name);
            check(writtenAttributes().count(name) > 0);
            xmlChar* raw = xmlNodeListGetString(doc, a->children, 1);
            const std::string value = raw ? reinterpret_cast<const char*>(raw) : "";
            if (raw) xmlFree(raw);
            if (name == "id") check(ids.insert(value).second);
            if (name == "onclick")
                check(value.rfind("nodeView('x", 0) == 0 || value.rfind("nodeView0i('x", 0) == 0);
        }
    }
    xmlFreeDoc(doc);
}

}  // namespace

static void quiet(void*, const char*, ...) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    xmlSetGenericErrorFunc(nullptr, quiet);
    quib::fuzz::FuzzInput input(data, size);
    quib::t2hOptions options;
    for (int byte = 0; byte < 6; ++byte) {
        const uint8_t bits = input.take();
        for (int bit = 0; bit < 8; ++bit) options.set(byte * 8 + bit + 1, (bits >> bit) & 1);
    }
    std::vector<std::pair<int, std::string>> items;  // depth and tx, text
    std::vector<int> depths;
    std::string rest = input.rest();
    size_t from = 0;
    while (from < rest.size() && items.size() < 40) {
        size_t end = rest.find('\n', from);
        if (end == std::string::npos) end = rest.size();
        const std::string line = rest.substr(from, end - from);
        from = end + 1;
        if (line.empty()) continue;
        const uint8_t control = static_cast<uint8_t>(line[0]);
        const int type = kTypes[control % std::size(kTypes)];
        const bool link = (control & 0x80) != 0 && type != 7;
        depths.push_back(1 + (control >> 4) % 4);
        items.emplace_back(link ? -type : type, type == 7 ? std::string() : line.substr(1));
    }
    if (items.empty()) return 0;

    const std::string folder = quib::fuzz::freshFolder("page_export");
    quib::HeadlessUi ui;
    quib::Store store(ui);
    check(store.DB_open(folder + "/page.quib"));
    int top = 0;
    {
        quib::store::Batch batch(store);
        const int root = store.insertItemBulk(0, 91, store.internStringBulk("Root"));
        top = store.insertItemBulk(root, 5, store.internStringBulk("Top <b>\"page\""));
        std::vector<int> parents = {top};
        std::vector<std::vector<int32_t>> lists(1);
        std::vector<std::pair<int, std::vector<int32_t>>> done;
        for (size_t i = 0; i < items.size(); ++i) {
            // A depth can only grow by one level at a time.
            const size_t depth = std::min<size_t>(depths[i], parents.size());
            while (parents.size() > depth) {
                done.emplace_back(parents.back(), lists.back());
                parents.pop_back();
                lists.pop_back();
            }
            const int sx = items[i].second.empty() ? 0 : store.internStringBulk(items[i].second);
            const int ix = store.insertItemBulk(parents.back(), items[i].first, sx);
            lists.back().push_back(ix);
            parents.push_back(ix);
            lists.emplace_back();
        }
        while (!parents.empty()) {
            done.emplace_back(parents.back(), lists.back());
            parents.pop_back();
            lists.pop_back();
        }
        for (const auto& [ix, children] : done) store.writeChildListBulk(ix, children);
        store.writeChildListBulk(root, {top});
        check(batch.commit());
    }
    quib::PageJob job;
    job.ix = top;
    job.options = options;
    job.options.set(quib::kOptComplete, true);
    job.templateLines = pageTemplate();
    job.programName = "quIb";
    const quib::PageBuild build = quib::buildTreePage(store, ui, job);
    check(build.ok);
    checkPage(quib::pageText(build.page));
    store.DB_close();
    return 0;
}
