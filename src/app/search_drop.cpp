/*
 * Cleans one dropped line step by step into a search text, rewriting https to http and file URLs
 * to bare paths.
 */
#include "app/search_drop.h"

#include "editing/paste/address_recognition.h"
#include "html/text_conversions.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::string searchTextFromDrop(const std::string& dropped) {
    // Without a CR or LF the whole text is kept.
    std::string text = dropped.substr(0, dropped.find_first_of("\r\n"));
    // A web address keeps its escapes: they are part of what the item holds.
    if (!startsWith(text, "http")) text = urlDecode(text, false, false);
    text = trimmed(text);
    for (char& c : text)
        if (c == '\t') c = ' ';
    text = stripLinkBrackets(repairChars(text, false, true));
    // https is written as http, so both spellings give the same search text.
    if (startsWith(text, "https://")) text = "http://" + text.substr(8);
    if (startsWith(text, "file:///")) {
        const std::string fileItem = fileUrlToPath(text);  // "# " + the path
        // Drops the "# " prefix; a result of two characters or fewer is returned unchanged.
        return fileItem.size() > 2 ? fileItem.substr(2) : fileItem;
    }
    if (startsWith(text, "http") || startsWith(lowerAscii(text), "mailto:")) text = "#" + text;
    return text;
}

}  // namespace quib
