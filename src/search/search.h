#pragma once
// The search: it finds items by the text of their strings. One LIKE query over the string
// pool (or the exact string of a master key, or the strings of every item of a type), the
// filters in memory (AND terms, case, umlauts), then the expansion of each string to the
// items that use it, filtered by links, report entries and type. A single master key hit is
// selected in the tree; other hits go to the result panel, which the window fills lazily
// from results(). The search text reaches the store only as a bound parameter.
//
// Everything runs on the caller's thread; the expansion serves the message loop every few
// milliseconds, and stop() (Escape) ends it there.
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "search/search_request.h"
#include "search/search_text.h"
#include "search/search_view.h"
#include "store/store.h"
#include "util/mono_matrix.h"

namespace quib {

class Tree;
class TreeLoader;
class TreeNode;
class TxCharList;
class Ui;

inline constexpr int kHitTableStep = 2000;

// What the last search found.
struct SearchResults {
    SearchRequest request;
    std::vector<StringHit> strings;      // sorted by string
    TMonoMatrix hits{4, kHitTableStep};  // string index, ix, px, tx (see HitColumn)
    int filtered = 0;
    std::string description;
    bool complete = true;  // false when stopped before the end

    int hitCount() const { return hits.count(); }
};

// One row of the result lists, read when it is drawn.
struct SearchHitRow {
    int ix = 0;
    int px = 0;
    int tx = 0;  // negative for a link
    std::string text;
    int parentTx = 0;
    std::string parentText;
};

enum class SearchOutcome {
    Closed,     // the result panel was shown: the button worked as "Esc"
    Busy,       // a search is running
    Rejected,   // a check refused the text (message shown)
    NotFound,   // nothing found (message shown)
    Cancelled,  // stopped before any hit, or a fallback question answered Cancel
    Jumped,     // a single master key hit was selected in the tree
    Listed,     // the result panel shows the hits
};

class Search {
public:
    // Every reference must outlive the search. `tree` and `loader` may be null together (no
    // tree: a master key hit is listed instead of selected).
    Search(Store& store, Tree* tree, TreeLoader* loader, const TxCharList& types, Ui& ui);
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // The view must outlive the search or be unset; null for none.
    void setView(SearchView* view) { m_view = view ? view : &m_noView; }
    // Called after "All replace ..." changed strings (the store changed behind the recorder).
    void setStringsChangedHook(std::function<void()> hook) { m_stringsChanged = std::move(hook); }
    // Called with the selected tree node before and after the search selects an item in the
    // tree, so that both go into the history.
    void setHistoryHook(std::function<void(TreeNode*)> hook) { m_historyHook = std::move(hook); }
    // Called after an option button was toggled, so that its state can be kept.
    void setOptionsChangedHook(std::function<void(const SearchOptions&)> hook) {
        m_optionsChanged = std::move(hook);
    }

    const SearchOptions& options() const { return m_options; }
    void setOptions(const SearchOptions& options);
    // The option buttons. Each forgets the last search, and runs the search for the box
    // text again while the result panel is shown.
    void toggleCaseSensitive();
    void toggleLinks();
    void toggleReports();

    // The search button: closes the result panel when it is shown, otherwise searches the
    // text.
    SearchOutcome searchButtonClicked(const std::string& boxText);
    // Puts `text` into the box and searches it, closing the result panel first.
    SearchOutcome searchFor(const std::string& text);
    // The box text searched while it is typed: shown results give way to the new ones, and
    // nothing asks or tells (no fallback question, no "Break search?", no not-found box; the
    // box turns red instead). A text the search would refuse is left alone.
    SearchOutcome searchAsTyped(const std::string& boxText);
    // How long the expansion reads before it serves the message loop again (zero: after
    // every item). Escape is seen that often.
    void setServeInterval(std::chrono::milliseconds interval) { m_serveEvery = interval; }
    // Escape while a search runs.
    void stop() { m_running = false; }
    bool searchRunning() const { return m_running; }

    bool resultsShown() const { return m_resultsShown; }
    void closeResults();
    const SearchResults& results() const { return m_results; }
    int hitCount() const { return m_results.hitCount(); }
    SearchHitRow hitRow(int row);
    // Where the first term occurs in a hit text, for highlighting.
    std::vector<TextRange> highlights(const std::string& hitText) const;

    // Selects the item in the tree (loading its branch), with the history before and after;
    // a single master key hit and a result row opened with Enter go there.
    bool showItem(int ix);

    const std::string& lastSearchText() const { return m_lastSearchText; }
    // The store changed: the same text must query again.
    void clearLastSearch() { m_lastSearchText.clear(); }
    const std::vector<std::string>& history() const { return m_history; }
    // A store closes or another opens: hits and the last search go.
    void reset();

    // "All replace ...". Returns the number of changed strings (0 also when cancelled).
    int replaceInHits();

private:
    enum class Fallback { NothingFound, Accepted, Declined };

    SearchOutcome run(const SearchRequest& request);
    Fallback tryFallback(const std::string& text, const char* question, SearchResults& results);
    SearchOutcome show(SearchResults& results);
    SearchOutcome showNotFound(const SearchResults& results, bool otherCaseOnly);
    void remember(const std::string& boxText);
    void rerunAfterToggle();
    bool replaceRow(int row, const std::string& original, const std::string& replacement,
                    std::set<int>& renamed, int& changed, int& updated);
    bool m_replaceFailed = false;  // a replace run met a write that failed

    Store& m_store;
    Tree* m_tree;
    TreeLoader* m_loader;
    const TxCharList& m_types;
    Ui& m_ui;
    SearchView m_noView;
    SearchView* m_view = &m_noView;
    std::function<void()> m_stringsChanged;
    std::function<void(const SearchOptions&)> m_optionsChanged;
    std::function<void(TreeNode*)> m_historyHook;

    SearchOptions m_options;
    SearchResults m_results;
    std::string m_lastSearchText;
    std::vector<std::string> m_history;
    std::chrono::milliseconds m_serveEvery{15};
    bool m_running = false;
    bool m_quiet = false;         // a search as typed runs
    bool m_typedResults = false;  // the list shown came from a search as typed
    static constexpr size_t kTypedMost = 300;
    int m_generation = 0;  // counts resets, so a search outlived by its store is dropped
    bool m_resultsShown = false;
    bool m_replaceWarned = false;  // the undo warning comes once a run
};

}  // namespace quib
