/*
 * Builds the selection view's three lists in one pass over the sub-tree rows. Dated rows are
 * collected with a sortable date key, names are kept once each with their date cut off, and each
 * sx is counted in the order it is first met. After the pass, the dates are stable-sorted newest
 * first and the names and variants are sorted alphabetically. A variant's caption is the text of
 * the first row with that sx.
 */
#include "sidetools/selection_lists.h"

#include <algorithm>
#include <unordered_map>

#include "targets/text_file_name.h"
#include "util/text_checks.h"

namespace quib {

namespace {

// The date as one number yyyymmdd (a month alone counts as its day 0); two-digit years
// before 70 are this century's.
int dateKey(const std::string& text, size_t end) {
    // Only the first two dots of the whole text count. It gives 0 when either dot is missing or
    // the second one is not before `end`. Example: "7.24.03" with end 7 gives year "24", so 2024,
    // and monthDay "03", padded to "0300", so the key is 20240300.
    const size_t first = text.find('.');
    const size_t second = text.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos || second >= end) return 0;
    const std::string year = text.substr(first + 1, second - first - 1);
    std::string monthDay = text.substr(second + 1, end - second - 1);
    if (monthDay.size() == 2) monthDay += "00";
    int y = std::atoi(year.c_str());
    if (year.size() == 2) y += y < 70 ? 2000 : 1900;
    return y * 10000 + std::atoi(monthDay.c_str());
}

std::string withoutDate(const std::string& text, size_t dateEnd) {
    std::string rest = text.substr(dateEnd);
    // Spaces and hyphens between the date and the name are cut, as are trailing spaces: " -
    // Meeting " becomes "Meeting". A rest made only of these gives an empty name, which the caller
    // drops.
    const size_t start = rest.find_first_not_of(" -");
    if (start == std::string::npos) return {};
    const size_t last = rest.find_last_not_of(' ');
    return rest.substr(start, last - start + 1);
}

bool alphabetically(const SelectionEntry& a, const SelectionEntry& b) {
    const std::string left = lowerAscii(a.caption), right = lowerAscii(b.caption);
    // Texts that differ only in case are ordered by their raw bytes, so the order never depends on
    // how the rows arrived.
    return left != right ? left < right : a.caption < b.caption;
}

}  // namespace

SelectionLists selectionLists(const std::vector<Store::SubTreeRow>& rows) {
    SelectionLists lists;
    std::vector<std::pair<int, SelectionEntry>> dated;
    std::unordered_map<std::string, size_t> nameAt;
    struct Use {
        int32_t firstIx;
        int count;
    };
    std::unordered_map<int32_t, Use> uses;
    std::vector<int32_t> sxOrder;
    for (const Store::SubTreeRow& row : rows) {
        // Rows without a stored string or with empty text add nothing to any of the three lists.
        if (row.sx <= 0 || row.text.empty()) continue;
        const size_t dateEnd = leadingDateEnd(row.text);
        // A date that dateKey cannot read gets key 0 and so sorts after every readable date.
        if (dateEnd > 0) dated.push_back({dateKey(row.text, dateEnd), {row.text, row.ix}});
        std::string name = dateEnd > 0 ? withoutDate(row.text, dateEnd) : row.text;
        // emplace fails for a name already seen, so the entry keeps the ix of the first row with
        // that name.
        if (!name.empty() && nameAt.emplace(name, lists.names.size()).second)
            lists.names.push_back({std::move(name), row.ix});
        // try_emplace keeps the first row's ix for an sx; later rows only raise the count.
        auto [use, added] = uses.try_emplace(row.sx, Use{row.ix, 0});
        if (added) sxOrder.push_back(row.sx);
        ++use->second.count;
    }
    // stable_sort keeps rows with equal keys in the order they were met.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [key, entry] : dated) lists.dates.push_back(std::move(entry));
    std::sort(lists.names.begin(), lists.names.end(), alphabetically);
    std::unordered_map<int32_t, const std::string*> textOf;
    for (const Store::SubTreeRow& row : rows) textOf.try_emplace(row.sx, &row.text);
    for (int32_t sx : sxOrder) {
        // The lookup always finds an entry, because sxOrder only holds sx values added to uses.
        const Use& use = uses[sx];
        if (use.count < 2) continue;
        lists.variants.push_back(
            {*textOf[sx] + "  (" + std::to_string(use.count) + ")", use.firstIx});
    }
    std::sort(lists.variants.begin(), lists.variants.end(), alphabetically);
    return lists;
}

SelectionLists selectionListsOf(Store& store, int32_t ix, int depth) {
    std::vector<Store::SubTreeRow> rows;
    // Depth is clamped before the read: 0 becomes 1 and 12 becomes 9.
    if (!store.readSubTree(ix, std::clamp(depth, kSelectionMinDepth, kSelectionMaxDepth), rows))
        return {};
    return selectionLists(rows);
}

}  // namespace quib
