#pragma once
#include <string>
#include <vector>

#include "search/search_request.h"

namespace quib {

// How the search box looks: white after a change, yellow while a search runs, pink when
// nothing was found, light green while the shown results are current.
enum class SearchBoxState { Plain, Running, NotFound, Current };

// What the search asks of the window around it. The Qt window implements it; without one
// (quib-cli, tests) every method does nothing. Texts are Windows-1252.
class SearchView {
public:
    virtual ~SearchView() = default;
    virtual std::string searchBoxText() const { return {}; }
    virtual void setSearchBoxText(const std::string& /*text*/) {}
    virtual void setSearchBoxState(SearchBoxState /*state*/) {}
    // Newest first, no duplicates.
    virtual void searchHistoryChanged(const std::vector<std::string>& /*history*/) {}
    // The result panel replaces the content list; `label` is "Found: ..". The hits are read
    // from Search::results() as the lists draw them.
    virtual void showSearchResults(const std::string& /*label*/) {}
    virtual void closeSearchResults() {}
    // Status panel 3.
    virtual void showSearchStatus(const std::string& /*text*/) {}
    // A single master key hit was selected in the tree: the focus goes back there.
    virtual void searchJumped(int /*ix*/) {}
    // The option buttons show these states (after a toggle, or when the stored ones arrive).
    virtual void searchOptionsChanged(const SearchOptions& /*options*/) {}
    // The "Replace" dialog: both fields start filled; false for Cancel.
    virtual bool askReplaceTexts(std::string& /*original*/, std::string& /*replacement*/) {
        return false;
    }
};

}  // namespace quib
