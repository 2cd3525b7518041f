/*
 * Streams a LIKE search straight from the store's word query. It applies to each item the same
 * link, type and report filters as the hit expansion, and counts what it hands to the sink.
 */
#include "search/hit_stream.h"

#include <cstdlib>

#include "model/type_ids.h"
#include "platform/ui.h"
#include "search/string_finder.h"

namespace quib {

bool canStreamHits(const SearchRequest& request) {
    return !request.exact && !request.typeOnly && !request.pattern.empty();
}

long streamHits(Store& store, Ui& ui, const SearchRequest& request, const SearchOptions& options,
                const HitSink& sink) {
    long count = 0;
    int lastSx = 0;
    bool stringPasses = false;
    bool skipString = false;
    std::string text;
    SearchHitRow hit;
    const bool found = store.findWordItems(request.pattern, [&](const Store::WordItem& item) {
        // Items come grouped by string, so the text and the request check are taken once per
        // string, and skipString resets with each new one.
        if (item.sx != lastSx) {
            lastSx = item.sx;
            text.assign(item.text);
            stringPasses = stringPassesRequest(text, request);
            skipString = false;
        }
        if (!stringPasses || skipString) return true;
        // Keys are looked up through their links, so those always pass.
        if (item.tx < 0 && !options.showLinks && item.tx != -txKey) return true;
        if (request.typeFilter > 0 && std::abs(item.tx) != request.typeFilter) return true;
        // An unreadable parent matters only when report entries are hidden; with them shown, the
        // hit goes on with whatever parent data the item carries.
        if (item.px > 0 && !item.parentFound) {
            if (!options.showReports) {
                ui.message("ix_Read fail (2) at index = " + std::to_string(item.px));
                skipString = true;
                return true;
            }
        } else if (!options.showReports && item.px > 0 && isReportType(std::abs(item.parentTx))) {
            return true;
        }
        hit.ix = item.ix;
        hit.px = item.px;
        hit.tx = item.tx;
        hit.text = text;
        hit.parentTx = item.parentTx;
        hit.parentText.assign(item.parentText);
        // The hit on which the sink returns false is counted too.
        ++count;
        return sink(hit);
    });
    return found ? count : -1;
}

}  // namespace quib
