/*
 * Turns an article's wikitext into tree text. scanWikitext collects the entries and the infobox
 * class, and outputLines splits the entries into category lines and all other lines. rawTreeText
 * then lays out the root, address, file and lemma, followed by the categories and then the others,
 * each group closed by a blank item. Page text passes through fromPage, so it is repaired and kept
 * on one line.
 */
#include "devo/raw_analysis.h"

#include <vector>

#include "devo/devo_lines.h"
#include "devo/wikitext_scan.h"
#include "html/text_conversions.h"
#include "util/date_stamp.h"

namespace quib {

namespace {

const std::vector<std::string_view> kCategoryPrefixes = {
    "Category:", "Kategorie:", "Categoria:", "Cat\xC3\xA9gorie:"};

// A level-2 heading ("==History==") loses one "=" at each end; deeper ones stay as written.
std::string headingText(std::string heading) {
    if (heading.find("===") != std::string::npos) return heading;
    // For example, "==History==" becomes "=History=" and is written as "\t. =History="; "===Early
    // life===" keeps every "=".
    heading.erase(0, 1);
    if (!heading.empty() && heading.back() == '=') heading.pop_back();
    return heading;
}

struct RawLines {
    std::vector<std::string> categories;
    std::vector<std::string> others;
};

// Page text into Windows-1252 on one line.
std::string fromPage(const std::string& text) {
    return oneLine(repairChars(text));
}

RawLines outputLines(const std::vector<std::string>& entries, const std::string& prefix) {
    RawLines lines;
    std::string name;
    for (const std::string& collected : entries) {
        // Only the text before the first "|" is used, so "Physics|the physics" gives "Physics".
        // The category prefix is matched before repair, on the text as the wiki sent it.
        const std::string entry = collected.substr(0, collected.find('|'));
        if (categoryName(entry, kCategoryPrefixes, name)) {
            lines.categories.push_back("\t,." + prefix + "cat::  -  " + fromPage(name));
        } else if (entry.starts_with("==")) {
            // Each heading is preceded by a blank item in the output.
            lines.others.push_back(kBlankLineItem);
            lines.others.push_back("\t. " + fromPage(headingText(entry)));
        } else if (entry.starts_with("++")) {
            lines.others.push_back("\t,." + prefix + "info::  -  " + fromPage(entry.substr(2)));
        } else if (!entry.empty()) {
            lines.others.push_back("\t,." + prefix + "lem::  -  " + fromPage(entry));
        } else {
            // An empty entry becomes a lone tab here, not the tab and blank of kBlankLineItem.
            lines.others.push_back("\t");
        }
    }
    return lines;
}

std::string classText(std::string infoboxClass) {
    if (infoboxClass.empty()) return "noClass";
    infoboxClass = fromPage(infoboxClass);
    // Blanks become "_" so the class stays one word inside the root's "class__...::" part.
    for (char& c : infoboxClass)
        if (c == ' ') c = '_';
    return infoboxClass;
}

}  // namespace

DevoText rawTreeText(std::string_view wikitext, const RawArticle& article, const DateTime& now) {
    const WikitextScan scan = scanWikitext(wikitext);
    const std::string prefix = wikiPrefix(oneLine(article.language));
    const std::string title = oneLine(article.title);
    const RawLines found = outputLines(scan.entries, prefix);

    std::vector<std::string> lines = {"",
                                      "\t#http://" + article.address,
                                      "\t# " + article.path,
                                      kBlankLineItem,
                                      "\t,." + prefix + "lem::  -  " + title,
                                      kBlankLineItem};
    lines.insert(lines.end(), found.categories.begin(), found.categories.end());
    lines.push_back(kBlankLineItem);
    lines.insert(lines.end(), found.others.begin(), found.others.end());
    lines.push_back(kBlankLineItem);

    // The count is that of the lines under the root, and one.
    DevoText result;
    // The empty first line is a placeholder so that this count already includes the root line,
    // which is filled in afterwards. For example, 2 categories and 4 other lines give 6 + 2 + 1 +
    // 4 + 1 = 14.
    result.count = static_cast<int>(lines.size());
    lines[0] = ",:" + prefix + "data::  -  " + title + "  // " + prefix + "class__" +
               classText(scan.infoboxClass) + "::" + "  // " + dateStamp(now, true, false, true) +
               (article.fromFile ? " (API-file)" : " (API)") +
               " n= " + std::to_string(result.count);
    result.text = joinTreeLines(lines);
    return result;
}

}  // namespace quib
