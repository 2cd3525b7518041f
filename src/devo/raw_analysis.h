#pragma once
// Raw mode: the wikitext of one article (downloaded through the raw-action address, or such
// a download saved before) analysed into tree text.
#include <string>
#include <string_view>

#include "util/date_time.h"

namespace quib {

struct RawArticle {
    std::string language;   // the two-letter code
    std::string title;      // Windows-1252, blanks for "_"
    std::string address;    // the article's web address, without scheme
    std::string path;       // the wikitext file
    bool fromFile = false;  // analysed from a file saved before, not just downloaded
};

struct DevoText {
    std::string text;  // the tree text for the clipboard, Windows-1252
    int count = 0;     // the "n=" of the root line, which the message repeats
};

// The tree text of `wikitext` (UTF-8, as the wiki sends it) for `article`, dated `now`.
DevoText rawTreeText(std::string_view wikitext, const RawArticle& article, const DateTime& now);

}  // namespace quib
