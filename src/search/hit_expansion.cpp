/*
 * Turns each found string into the items that use it and appends one hit row for each item the
 * filters keep. expandToItems drives an Expander in time slices, each inside one read snapshot,
 * and calls keepGoing between slices. The Expander keeps its place between steps (string index,
 * its own copy of the user list, position in it), so a slice can end after any item. judge decides
 * each item. A failed read of an item or its parent ends the current string's items.
 */
#include "search/hit_expansion.h"

#include <cstdlib>

#include "model/type_ids.h"
#include "platform/ui.h"

namespace quib {

namespace {

enum class Verdict { Keep, Filtered, ParentUnreadable };

// Filters in order: links (negative tx) unless links are shown, except key links; then the type
// filter on the absolute tx. Only when report entries are hidden and the item has a parent does it
// check the parent's type, which costs a row read.
Verdict judge(Store& store, const ItemRow& row, const SearchOptions& options, int typeFilter) {
    // Keys are looked up through their links, so those always pass.
    if (row.tx < 0 && !options.showLinks && row.tx != -txKey) return Verdict::Filtered;
    if (typeFilter > 0 && std::abs(row.tx) != typeFilter) return Verdict::Filtered;
    if (!options.showReports && row.px > 0) {
        std::optional<ItemRow> parent = store.readItemRow(row.px);
        if (!parent) return Verdict::ParentUnreadable;
        if (isReportType(std::abs(parent->tx))) return Verdict::Filtered;
    }
    return Verdict::Keep;
}

// Walks the items of the strings one at a time, so the walk can pause between any two.
class Expander {
public:
    Expander(Store& store, Ui& ui, const std::vector<StringHit>& strings,
             const SearchOptions& options, int typeFilter, TMonoMatrix& hits, int& filtered)
        : m_store(store),
          m_ui(ui),
          m_strings(strings),
          m_options(options),
          m_typeFilter(typeFilter),
          m_hits(hits),
          m_filtered(filtered) {}

    // Takes the next item; false when there is none left.
    bool step() {
        // One call can pass over many strings. A string whose users cannot be found, or that has
        // none, is skipped inside the loop, so the call returns only after taking an item or at
        // the end.
        while (m_string < m_strings.size()) {
            // loadUsers advances m_string itself when it fails, so continue goes on with the next
            // string.
            if (!m_loaded && !loadUsers()) continue;
            if (m_user < m_users.size()) {
                take(m_users[m_user++]);
                return true;
            }
            ++m_string;
            m_loaded = false;
        }
        return false;
    }

private:
    bool loadUsers() {
        const StringHit& hit = m_strings[m_string];
        if (m_store.sx_sx2ixe(hit.sx) == 0) {
            m_ui.message("no ix of sx = " + std::to_string(hit.sx) + " // " + hit.text);
            ++m_string;
            return false;
        }
        m_users = m_store.ixeList().values();
        m_user = 0;
        m_loaded = true;
        return true;
    }

    void take(int32_t ix) {
        std::optional<ItemRow> row = m_store.readItemRow(ix);
        if (!row) {
            m_ui.message("ix_Read fail at index = " + std::to_string(ix));
            // Marking the user list as used up ends this string, and the next step moves to the
            // following one.
            m_user = m_users.size();
            return;
        }
        switch (judge(m_store, *row, m_options, m_typeFilter)) {
            case Verdict::ParentUnreadable:
                m_ui.message("ix_Read fail (2) at index = " + std::to_string(row->px));
                m_user = m_users.size();
                return;
            case Verdict::Filtered:
                ++m_filtered;
                return;
            case Verdict::Keep:
                // The first column is the string's index in `strings`; replaceRow and hitRow map
                // it back to the text.
                m_hits.add({static_cast<int32_t>(m_string), row->ix, row->px, row->tx});
                return;
        }
    }

    Store& m_store;
    Ui& m_ui;
    const std::vector<StringHit>& m_strings;
    const SearchOptions& m_options;
    int m_typeFilter;
    TMonoMatrix& m_hits;
    int& m_filtered;
    size_t m_string = 0;
    std::vector<int32_t> m_users;
    size_t m_user = 0;
    bool m_loaded = false;
};

}  // namespace

Expansion expandToItems(Store& store, Ui& ui, const std::vector<StringHit>& strings,
                        const SearchOptions& options, int typeFilter, TMonoMatrix& hits,
                        const ExpansionPacing& pacing) {
    using Clock = std::chrono::steady_clock;
    Expansion result;
    Expander expander(store, ui, strings, options, typeFilter, hits, result.filtered);
    bool more = true;
    while (more) {
        // One snapshot a slice: in autocommit mode the engine would lock and check the file
        // for every single row.
        store.inOneReadSnapshot([&] {
            const Clock::time_point until = Clock::now() + pacing.slice;
            // With do-while each slice takes at least one item, so a zero slice still moves on one
            // item at a time.
            do {
                more = expander.step();
            } while (more && Clock::now() < until);
        });
        // keepGoing runs after the snapshot has closed; an empty keepGoing never stops the walk.
        if (more && pacing.keepGoing && !pacing.keepGoing()) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

}  // namespace quib
