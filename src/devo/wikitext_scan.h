#pragma once
// The character scanner over raw wikitext: what it collects, in page order, before the
// collected entries become output lines (raw_analysis.h).
#include <string>
#include <string_view>
#include <vector>

namespace quib {

struct WikitextScan {
    // Headings (with their "=" signs), link targets (first letter upper case, "++" in front
    // inside the infobox), the first arguments of the "main article" templates, the infobox
    // line as "== ... ==", and two empty entries where the infobox ends. As in the page: UTF-8.
    std::vector<std::string> entries;
    // The text after "infobox " of the article's first infobox; empty when there is none.
    std::string infoboxClass;
};

// One pass over `text`; references, comments, source blocks, reference lists and external
// links contribute nothing.
WikitextScan scanWikitext(std::string_view text);

// A heading or infobox line made plain: the first template and the first tag removed, a link
// with a "|" turned into its text after the "|", every "[[", "]]" and "''" dropped.
std::string cleanWikitext(std::string text);

}  // namespace quib
