#pragma once
// Finding the strings of a request: the one LIKE query over the string pool (or the exact
// string, or the strings of every item of a type), the filters in memory, the fallbacks.
#include <string>
#include <vector>

#include "search/search_request.h"
#include "store/store.h"

namespace quib {

struct FoundStrings {
    std::vector<StringHit> strings;  // sorted by string, each sx once
    // Case-sensitive search found nothing, but strings in another letter case exist.
    bool otherCaseOnly = false;
    bool cut = false;  // the pool held more strings than were asked for
};

// Asks "Break search?" through the store's Ui every 5000 strings, unless `noAsk`. `most`:
// at most this many strings are read (0: all).
FoundStrings findSearchStrings(Store& store, const SearchRequest& request, bool noAsk = false,
                               size_t most = 0);

// True when a string found by the request's LIKE pattern passes its other checks (the further
// terms, letter case, umlauts), as findSearchStrings filters them.
bool stringPassesRequest(const std::string& text, const SearchRequest& request);

// The box text of the file-name fallback ("/" or "\" + the file name, keeping a typed or
// untyped form), or empty when the request is no file path.
std::string fileNameFallbackText(const SearchRequest& request);
// The box text cut before its first "&" when it is a web address with one; else empty.
std::string httpFallbackText(const SearchRequest& request);

}  // namespace quib
