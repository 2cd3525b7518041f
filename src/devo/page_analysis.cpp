/*
 * Turns a saved article page into tree text. scanWikiPage collects the page's language, title and
 * entries, outputLines maps each entry to an item line, and pageTreeText surrounds these with a
 * root line, the address, the lemma and blank items. An open link in the page, or a page that gave
 * no lines, yields a message instead of text.
 */
#include "devo/page_analysis.h"

#include <vector>

#include "devo/devo_lines.h"
#include "devo/wiki_page_scan.h"
#include "util/date_stamp.h"
#include "util/url_codec.h"

namespace quib {

namespace {

constexpr size_t kShownBlockLimit = 2000;

const std::vector<std::string_view> kCategoryPrefixes = {"Category:",
                                                         "Categor\xED"
                                                         "a:",
                                                         "Kategorie:",
                                                         "Cat\xE9gorie:",
                                                         "Categorie:",
                                                         "Categoria:"};

std::vector<std::string> outputLines(const std::vector<std::string>& entries,
                                     const std::string& prefix) {
    std::vector<std::string> lines;
    std::string name;
    for (const std::string& found : entries) {
        const std::string entry = oneLine(found);
        // Category names are checked first, then headings. "++" marks the infobox links the
        // scanner found, and empty entries are the scanner's separators, which become blank-line
        // items.
        if (categoryName(entry, kCategoryPrefixes, name))
            lines.push_back("\t,." + prefix + "cat::  -  " + name);
        else if (entry.starts_with("="))
            lines.push_back("\t. " + entry);
        else if (entry.starts_with("++"))
            lines.push_back("\t,. " + prefix + "info::  -  " + entry.substr(2));
        else if (!entry.empty())
            lines.push_back("\t,. " + prefix + "lem::  -  " + entry);
        else
            lines.push_back(kBlankLineItem);
    }
    return lines;
}

std::string articleName(std::string title) {
    for (char& c : title)
        if (c == ' ') c = '_';
    // The title's blanks go back to "_" before escaping, so "Ohm's law" appears in the address
    // with "_" in place of its blank.
    return urlEscape(title, false);
}

}  // namespace

bool pageTreeText(std::string_view html, const std::string& domain, const DateTime& now,
                  DevoText& result, std::string& message) {
    const WikiPageScan scan = scanWikiPage(html);
    if (!scan.openBlock.empty()) {
        // The block is shown to say where; a page-long block would make the message unreadable.
        message = "Error in \r\r" + scan.openBlock.substr(0, kShownBlockLimit);
        return false;
    }
    const std::string prefix = wikiPrefix(oneLine(scan.language));
    const std::string title = oneLine(scan.title);
    const std::vector<std::string> found = outputLines(scan.entries, prefix);
    if (found.empty()) {
        message = kPageNothingFound;
        return false;
    }
    // The count covers every line except the root: four fixed lines, the found lines and the
    // closing blank item. For example, 3 found lines make 9 lines in all and n= 8.
    result.count = static_cast<int>(found.size()) + 5;
    std::vector<std::string> lines = {
        ",:" + prefix + "data::  -  " + title + "  // " + dateStamp(now, true, false, true) +
            " (page) n= " + std::to_string(result.count),
        "\t#http://" + oneLine(scan.language) + "." + domain + "/wiki/" + articleName(title),
        kBlankLineItem, "\t,." + prefix + "lem::  -  " + title, kBlankLineItem};
    lines.insert(lines.end(), found.begin(), found.end());
    lines.push_back(kBlankLineItem);
    result.text = joinTreeLines(lines);
    return true;
}

}  // namespace quib
