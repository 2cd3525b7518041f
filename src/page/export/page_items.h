#pragma once
// The store as the page export reads it: items with their texts and child lists, and the
// origins of link items. Reads only; one statement per level, not per item.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The text tests below are meant for lowerAscii copies of item texts and paths.
#include "util/text_checks.h"

namespace quib {

class Store;

struct PageItem {
    int32_t ix = 0;
    int32_t tx = 0;  // negative for a link
    int32_t sx = 0;
    bool hasChildren = false;
    std::string text;

    int type() const { return std::abs(tx); }
    bool isLink() const { return tx < 0; }
};

class PageItems {
public:
    explicit PageItems(Store& store) : m_store(store) {}

    // The item ix, or false when there is no such row.
    bool item(int ix, PageItem& out);
    // The children of `parent` in list order; rows that are missing or not positive are
    // skipped, so a damaged list shows what is left of it.
    std::vector<PageItem> children(const PageItem& parent);
    // The origin of a link item: the first non-link item that holds its text. False when
    // there is none.
    bool originOf(const PageItem& link, PageItem& out);

private:
    Store& m_store;
};

bool containsText(const std::string& text, const char* part);
bool startsWithText(const std::string& text, const char* part);
bool startsWithText(const std::string& text, const std::string& part);
bool endsWithText(const std::string& text, const std::string& part);
// Extension tests on a file item's path, compared in lower case.
bool isImagePath(const std::string& path);
bool isAudioVideoPath(const std::string& path);

}  // namespace quib
