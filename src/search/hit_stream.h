#pragma once
// The hits of a search handed on as the store finds them, for output that needs neither the
// sorted list nor all hits at once (quib-cli search): the first line comes at once and memory
// stays flat however many items match.
#include <functional>

#include "search/search.h"

namespace quib {

// True when streamHits can run the request: a LIKE search (not a master key, not a type
// listing).
bool canStreamHits(const SearchRequest& request);

// Runs the request with the options' filters (links, report entries, type) and hands every
// hit to `sink`, in store order: strings by sx, each string's items by ix. `sink` returns false
// to stop. Returns the number of hits handed on; -1 when the query failed. A parent that
// cannot be read ends its string's items after a message, as the window's search does.
using HitSink = std::function<bool(const SearchHitRow& hit)>;
long streamHits(Store& store, Ui& ui, const SearchRequest& request, const SearchOptions& options,
                const HitSink& sink);

}  // namespace quib
