#pragma once
// The reader of a saved article page: the language, the title, the categories and the
// content's headings and link targets, found by the markers of the encyclopedia's page
// layout and searched forward through the text.
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct WikiPageScan {
    std::string language;  // the two characters after `<html lang="`; empty without
    std::string title;     // Windows-1252, tags removed, blanks for "_"
    // Category links, an empty entry, then (when the page has content) "= Infobox =" and the
    // infobox's links with "++", an empty entry, "= title =", and section by section the
    // headings ("= h =", "=== h ===") and the link targets of paragraphs and lists. Link
    // targets are decoded into Windows-1252.
    std::vector<std::string> entries;
    // Not empty when a link target was left open: the text of the block it was met in.
    std::string openBlock;
};

WikiPageScan scanWikiPage(std::string_view html);

// The link targets of `block` ("<a href=\"/wiki/" ... "\""), blanks for "_" and
// percent-escapes decoded, without the three reference-work targets, each after `mark`.
// False when a target is not closed within the block.
bool wikiLinkTargets(std::string_view block, std::string_view mark, std::vector<std::string>& out);

}  // namespace quib
