/*
 * Runs searches from the search box and keeps their results for the view. A box text goes through
 * prepareSearchRequest; run then finds the strings (with file-name and HTTP fallbacks when nothing
 * matches), expands them to items in paced slices that serve the message loop, and shows a list, a
 * jump or not-found. Typed searches run quiet and capped. m_typedResults, m_lastSearchText and
 * m_resultsShown decide whether Find reruns, reshows or closes. reset bumps m_generation so that a
 * search still running drops its hits.
 */
#include "search/search.h"

#include <algorithm>

#include "platform/ui.h"
#include "search/hit_expansion.h"
#include "search/string_finder.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// Running flag, box colour and busy cursor for the length of one search.
class RunningSearch {
public:
    // end() may run early and again from the destructor. It clears only the flag and the busy
    // cursor, so callers set the box state after it.
    RunningSearch(bool& running, SearchView& view, Ui& ui) : m_running(running), m_ui(ui) {
        m_running = true;
        view.setSearchBoxState(SearchBoxState::Running);
        m_ui.setBusy(true);
    }
    ~RunningSearch() { end(); }
    RunningSearch(const RunningSearch&) = delete;
    RunningSearch& operator=(const RunningSearch&) = delete;

    void end() {
        m_running = false;
        m_ui.setBusy(false);
    }

private:
    bool& m_running;
    Ui& m_ui;
};

}  // namespace

Search::Search(Store& store, Tree* tree, TreeLoader* loader, const TxCharList& types, Ui& ui)
    : m_store(store), m_tree(tree), m_loader(loader), m_types(types), m_ui(ui) {}

void Search::setOptions(const SearchOptions& options) {
    m_options = options;
    // A changed filter makes earlier hits stale, so the same text must query again.
    clearLastSearch();
    m_view->searchOptionsChanged(m_options);
}

void Search::toggleCaseSensitive() {
    m_options.caseSensitive = !m_options.caseSensitive;
    rerunAfterToggle();
}

void Search::toggleLinks() {
    m_options.showLinks = !m_options.showLinks;
    rerunAfterToggle();
}

void Search::toggleReports() {
    m_options.showReports = !m_options.showReports;
    rerunAfterToggle();
}

void Search::rerunAfterToggle() {
    if (m_optionsChanged) m_optionsChanged(m_options);
    m_view->searchOptionsChanged(m_options);
    // Hits found under the old options must not come back for the same text.
    clearLastSearch();
    // A search in progress is not restarted; the new options apply from the next search.
    if (!m_resultsShown || m_running) return;
    closeResults();
    searchButtonClicked(m_view->searchBoxText());
}

SearchOutcome Search::searchButtonClicked(const std::string& boxText) {
    if (m_running) return SearchOutcome::Busy;
    if (m_resultsShown) {
        closeResults();
        // Find after a list shown while typing lists every hit; else it closes the list.
        if (!m_typedResults) return SearchOutcome::Closed;
    }
    PreparedSearch prepared = prepareSearchRequest(boxText, m_options, m_types);
    // The prepared text may differ from what was typed; the box then shows the prepared text.
    if (prepared.boxText != boxText) m_view->setSearchBoxText(prepared.boxText);
    if (!prepared.problem.empty()) {
        m_ui.beep();
        m_ui.message(prepared.problem);
        return SearchOutcome::Rejected;
    }
    // The same text as the last complete search shows the kept results without a new query.
    if (!m_lastSearchText.empty() && prepared.request.boxText == m_lastSearchText)
        return show(m_results);
    return run(prepared.request);
}

SearchOutcome Search::searchFor(const std::string& text) {
    if (m_running) return SearchOutcome::Busy;
    // Closing first keeps searchButtonClicked from taking the call as a click that closes the
    // list.
    closeResults();
    m_view->setSearchBoxText(text);
    return searchButtonClicked(text);
}

SearchOutcome Search::searchAsTyped(const std::string& boxText) {
    if (m_running) return SearchOutcome::Busy;
    PreparedSearch prepared = prepareSearchRequest(boxText, m_options, m_types);
    // Typing rejects an unusable text silently, without the beep and message that Find gives.
    if (!prepared.problem.empty()) return SearchOutcome::Rejected;
    if (m_resultsShown) closeResults();
    const bool quiet = m_quiet;
    // While this flag is set, run and show skip fallbacks, the not-found message and the history
    // entry; the earlier value is restored afterwards.
    m_quiet = true;
    const SearchOutcome outcome = run(prepared.request);
    m_quiet = quiet;
    return outcome;
}

SearchOutcome Search::run(const SearchRequest& request) {
    RunningSearch running(m_running, *m_view, m_ui);
    // Taken before anything serves the message loop, because reset() can run from processEvents
    // and bump m_generation.
    const int generation = m_generation;
    SearchResults results;
    results.request = request;
    // Typed searches list the first strings only: the list follows the keys, Enter gets all.
    FoundStrings found = findSearchStrings(m_store, request, m_quiet, m_quiet ? kTypedMost : 0);
    results.strings = std::move(found.strings);
    // Fallbacks run only for Find, and the HTTP one only when the file-name one found nothing. An
    // accepted fallback replaces the request and the strings in results.
    if (results.strings.empty() && !m_quiet) {
        Fallback fallback =
            tryFallback(fileNameFallbackText(request),
                        "File found, but not with this path\r\rView results?", results);
        if (fallback == Fallback::NothingFound)
            fallback =
                tryFallback(httpFallbackText(request),
                            "HTTP-Path found without the '&'-attributs\r\rView results?", results);
        if (fallback == Fallback::Declined) {
            running.end();
            m_view->setSearchBoxState(SearchBoxState::Plain);
            return SearchOutcome::Cancelled;
        }
    }
    // This is a copy, so toggles handled in processEvents during the expansion change m_options
    // but not this search.
    const SearchOptions options = m_options;
    // keepGoing turns false when reset clears m_running or the store closes, which ends the
    // expansion after the current slice.
    ExpansionPacing pacing{m_serveEvery, [this] {
                               m_ui.processEvents();
                               // The window may close the store meanwhile.
                               return m_running && m_store.isOpen();
                           }};
    // The bulk cache is on only for the expansion and is turned off before the generation check.
    m_store.setBulkCache(true);
    Expansion expansion = expandToItems(m_store, m_ui, results.strings, options,
                                        results.request.typeFilter, results.hits, pacing);
    m_store.setBulkCache(false);
    running.end();
    // Another store was opened meanwhile: these hits belong to none that is shown.
    if (generation != m_generation) return SearchOutcome::Cancelled;
    results.filtered = expansion.filtered;
    // complete is false when the walk stopped or the string list was cut, so show does not record
    // this text as the last search.
    results.complete = !expansion.stopped && !found.cut;
    results.description = searchDescription(results.request);
    // With no hits, Find gets the not-found message, a typed search gets only the box state, and a
    // stopped search gets neither.
    if (results.hitCount() == 0) {
        if (!expansion.stopped && !m_quiet) return showNotFound(results, found.otherCaseOnly);
        if (!expansion.stopped) {
            m_view->setSearchBoxState(SearchBoxState::NotFound);
            return SearchOutcome::NotFound;
        }
        m_view->setSearchBoxState(SearchBoxState::Plain);
        return SearchOutcome::Cancelled;
    }
    m_results = std::move(results);
    return show(m_results);
}

Search::Fallback Search::tryFallback(const std::string& text, const char* question,
                                     SearchResults& results) {
    // A fallback text equal to the box text would only repeat the query that found nothing.
    if (text.empty() || text == results.request.boxText) return Fallback::NothingFound;
    PreparedSearch prepared = prepareSearchRequest(text, m_options, m_types);
    if (!prepared.problem.empty()) return Fallback::NothingFound;
    FoundStrings found = findSearchStrings(m_store, prepared.request);
    if (found.strings.empty()) return Fallback::NothingFound;
    if (m_ui.ask(question, "Not found", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return Fallback::Declined;
    // The box keeps what the user typed; the hits are those of the shorter text.
    std::string boxText = results.request.boxText;
    results.request = prepared.request;
    results.request.boxText = boxText;
    results.strings = std::move(found.strings);
    return Fallback::Accepted;
}

SearchOutcome Search::showNotFound(const SearchResults& results, bool otherCaseOnly) {
    m_view->setSearchBoxState(SearchBoxState::NotFound);
    m_ui.beep();
    if (otherCaseOnly)
        m_ui.message("Item(s) found, but active capital/small letter option");
    else if (results.filtered > 0)
        m_ui.message(results.description +
                     "\r\rAfter filter* no item found\r(*) => typeSearch or L/R/G" +
                     results.request.boxText);
    else
        m_ui.message(results.description + "\r\rNo item found");
    return SearchOutcome::NotFound;
}

SearchOutcome Search::show(SearchResults& results) {
    const int hits = results.hitCount();
    SearchOutcome outcome = SearchOutcome::Listed;
    // An exact search with exactly one hit jumps to that item instead of listing it, but only when
    // a loader exists.
    if (results.request.exact && hits == 1 && m_loader) {
        const int ix = results.hits.readItem(0, kHitIx);
        showItem(ix);
        m_view->searchJumped(ix);
        outcome = SearchOutcome::Jumped;
    } else {
        m_resultsShown = true;
        // E.g. 3 hits kept and 2 filtered show "Found: 3 (5)".
        m_view->showSearchResults("Found: " + std::to_string(hits) + " (" +
                                  std::to_string(hits + results.filtered) + ")");
        m_view->showSearchStatus(
            "  search =  " + results.description +
            (results.complete ? "" : "   (first texts only; Enter lists all)"));
    }
    m_view->setSearchBoxState(SearchBoxState::Current);
    // After typed results, the next Find lists every hit instead of closing the list.
    m_typedResults = m_quiet;
    if (!m_quiet) remember(results.request.boxText);
    // A stopped search shows what it has, but the same text must search again in full.
    if (results.complete) m_lastSearchText = results.request.boxText;
    return outcome;
}

bool Search::showItem(int ix) {
    if (!m_loader || !m_tree) return false;
    // The history hook records the selection being left and, if ix_show succeeds, the one reached.
    if (m_historyHook) m_historyHook(m_tree->selected());
    if (!m_loader->ix_show(ix)) return false;
    if (m_historyHook) m_historyHook(m_tree->selected());
    return true;
}

void Search::remember(const std::string& boxText) {
    // An existing entry moves to the front instead of staying as a duplicate.
    m_history.erase(std::remove(m_history.begin(), m_history.end(), boxText), m_history.end());
    m_history.insert(m_history.begin(), boxText);
    m_view->searchHistoryChanged(m_history);
}

void Search::closeResults() {
    if (!m_resultsShown) return;
    m_resultsShown = false;
    m_view->closeSearchResults();
}

void Search::reset() {
    // The bump and the cleared flag make a running search stop at its next slice and drop its
    // hits.
    ++m_generation;
    m_running = false;
    closeResults();
    m_results = SearchResults();
    clearLastSearch();
}

SearchHitRow Search::hitRow(int row) {
    SearchHitRow hit;
    // A row out of range gives an empty hit.
    if (row < 0 || row >= m_results.hitCount()) return hit;
    const TMonoMatrix& table = m_results.hits;
    const int index = table.readItem(row, kHitString);
    hit.ix = table.readItem(row, kHitIx);
    hit.px = table.readItem(row, kHitPx);
    hit.tx = table.readItem(row, kHitTx);
    if (index >= 0 && index < static_cast<int>(m_results.strings.size()))
        hit.text = m_results.strings[static_cast<size_t>(index)].text;
    if (hit.px <= 0) return hit;
    // The parent is read on each call, not kept in the table; an unreadable parent leaves parentTx
    // and parentText unset.
    if (std::optional<ItemRow> parent = m_store.readItemRow(hit.px)) {
        hit.parentTx = parent->tx;
        if (parent->sx > 0) m_store.readStringInto(parent->sx, hit.parentText);
    }
    return hit;
}

std::vector<TextRange> Search::highlights(const std::string& hitText) const {
    const SearchRequest& request = m_results.request;
    if (request.terms.empty()) return {};
    // Only the first term is marked; the match ignores case unless the search was case-sensitive
    // or exact.
    return termRanges(hitText, request.terms.front(), request.caseSensitive || request.exact);
}

}  // namespace quib
