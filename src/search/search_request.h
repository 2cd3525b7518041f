#pragma once
// Turning the search box text into a request: type filter, exact and type-only searches,
// AND terms, case folding and the LIKE pattern, with the checks that refuse a request.
#include <string>
#include <vector>

namespace quib {

class TxCharList;

// The three option buttons. Down means on.
struct SearchOptions {
    bool caseSensitive = false;  // sb_GK
    bool showLinks = true;       // sb_Links
    bool showReports = true;     // sb_Reports
};

inline constexpr int kMaxSearchTerms = 3;
inline constexpr int kMinTermLength = 2;
inline constexpr const char* kTermSeparator = " .. ";

struct SearchRequest {
    std::string boxText;    // the box text after its rewrites; what the history keeps
    bool typed = true;      // false when the box text started with a blank
    int typeFilter = 0;     // a type id > 1, or 0 for none
    std::string typeChars;  // the chars of typeFilter
    bool exact = false;     // a master key search: the one equal string
    bool caseSensitive = false;
    bool typeOnly = false;           // every item of typeFilter, no term
    std::vector<std::string> terms;  // 1..3 unless typeOnly; lower case unless case/exact
    std::string typedFirstTerm;      // the first term as typed (the replace dialog starts with it)
    std::string pattern;             // the first term as a LIKE pattern (not for exact/typeOnly)
    int umlauts = 0;                 // umlauts the pattern left open
};

struct PreparedSearch {
    std::string boxText;    // the text the box should show now
    std::string problem;    // empty, or the message to show with a warning beep
    SearchRequest request;  // valid only without a problem
};

PreparedSearch prepareSearchRequest(const std::string& boxText, const SearchOptions& options,
                                    const TxCharList& types);

// "TYPE = [..]", "[term]" and their "  AND  " joints.
std::string searchDescription(const SearchRequest& request);

}  // namespace quib
