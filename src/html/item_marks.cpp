/*
 * Undoes the item markup: innerTabsBack turns each " |> " back into a tab, and removeItemMarks
 * deletes every mark, one mark at a time.
 */
#include "html/item_marks.h"

namespace quib {

std::string innerTabsBack(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 4, " |> ") == 0) {
            out += '\t';
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string removeItemMarks(const std::string& text) {
    std::string out = text;
    for (const std::string mark : {"!b ", "!c ", "!l ", "!/ ", " !/"}) {
        size_t from = 0;
        size_t at;
        while ((at = out.find(mark, from)) != std::string::npos) {
            // A "!/ " at the very start is text, so the search skips past it instead of erasing
            // it.
            if (at == 0 && mark == "!/ ") {
                from = 1;
                continue;
            }
            out.erase(at, mark.size());
            // Searching again from at catches a mark that directly follows the removed one.
            from = at;
        }
    }
    return out;
}

}  // namespace quib
