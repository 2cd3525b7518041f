#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "search/search.h"
#include "store/store_fixture.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib::test {

// Records what the search shows, and answers the replace dialog.
class RecordingView : public SearchView {
public:
    std::string searchBoxText() const override { return box; }
    void setSearchBoxText(const std::string& text) override { box = text; }
    void setSearchBoxState(SearchBoxState s) override { state = s; }
    void searchHistoryChanged(const std::vector<std::string>& h) override { history = h; }
    void showSearchResults(const std::string& text) override {
        label = text;
        shown = true;
    }
    void closeSearchResults() override { shown = false; }
    void showSearchStatus(const std::string& text) override { status = text; }
    void searchJumped(int ix) override { jumpedTo = ix; }
    bool askReplaceTexts(std::string& original, std::string& replacement) override {
        replaceDialogStart = original;
        if (!replaceAnswer) return false;
        original = replaceOriginal;
        replacement = replaceWith;
        return true;
    }

    std::string box;
    SearchBoxState state = SearchBoxState::Plain;
    std::vector<std::string> history;
    std::string label;
    bool shown = false;
    std::string status;
    int jumpedTo = 0;
    bool replaceAnswer = false;
    std::string replaceOriginal, replaceWith, replaceDialogStart;
};

// A store with a root, a search over it with a real tree and loader, and a recording view.
class SearchTest : public StoreTest {
protected:
    SearchTest()
        : loader(store, tree, registry, types, nullptr, ui),
          search(store, &tree, &loader, types, ui) {}

    void SetUp() override {
        StoreTest::SetUp();
        root = addItem(0, txQuibIcon, "Root");
        search.setView(&view);
    }

    // Types the text into the box and presses Find.
    SearchOutcome find(const std::string& text) {
        view.box = text;
        return search.searchButtonClicked(text);
    }

    // "ix text" of every hit, in list order.
    std::vector<std::string> hits() {
        std::vector<std::string> out;
        for (int row = 0; row < search.hitCount(); ++row) {
            SearchHitRow hit = search.hitRow(row);
            out.push_back(std::to_string(hit.ix) + " " + hit.text);
        }
        return out;
    }

    TxCharList types;
    Tree tree;
    NodeRegistry registry;
    TreeLoader loader;
    Search search;
    RecordingView view;
    int root = 0;
};

}  // namespace quib::test
