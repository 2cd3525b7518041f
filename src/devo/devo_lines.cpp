/*
 * Small string helpers that both analyses use to build tree text lines; each one works only on its
 * argument and keeps no state.
 */
#include "devo/devo_lines.h"

#include "exchange/tree_text_format.h"

namespace quib {

std::string wikiPrefix(std::string_view language) {
    return "wp." + std::string(language) + "_";
}

bool categoryName(std::string_view entry, const std::vector<std::string_view>& prefixes,
                  std::string& name) {
    for (std::string_view prefix : prefixes) {
        // The match is a plain, case-sensitive prefix comparison, and the first prefix in list
        // order wins.
        if (entry.substr(0, prefix.size()) == prefix) {
            name = std::string(entry.substr(prefix.size()));
            return true;
        }
    }
    return false;
}

std::string oneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

std::string joinTreeLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += treetext::kLineEnd;
    }
    return text;
}

}  // namespace quib
