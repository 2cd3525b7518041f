// Finding the damage in the rows held in memory and planning its repair.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "model/type_ids.h"
#include "validation/store_rows.h"

namespace quib::validation {

namespace {

// Rows are found through positionOf; the root is found by this ix, not by its position.
constexpr int32_t kRootIx = 1;
// A loop description names at most this many members before "... -> ".
constexpr size_t kLoopTextMembers = 20;

// Plans the repairs for one StoreRows snapshot: each pass fills per-entry and per-row vectors that
// later passes read, and findings join m_plan in pass order.
class Planner {
public:
    // Per-entry vectors are sized by the entry count and per-row vectors by the row count; every
    // entry starts kept and every row starts without a keeper.
    explicit Planner(const StoreRows& rows)
        : m_rows(rows),
          m_n(rows.size()),
          m_root(rows.positionOf(kRootIx)),
          m_childOf(rows.entries.size(), -1),
          m_keep(rows.entries.size(), 1),
          m_listChanged(static_cast<size_t>(m_n), 0),
          m_keeperEntry(static_cast<size_t>(m_n), -1),
          m_keeperOwner(static_cast<size_t>(m_n), -1),
          m_keeperIsPx(static_cast<size_t>(m_n), 0) {}

    // The order matters. Keepers come from checkListEntries, and dropSecondListings and checkPx
    // use them. checkReach needs the final drops and may drop loop entries itself, and
    // collectLists must run last to see every drop.
    RepairPlan run() {
        checkRoot();
        checkListEntries();
        dropSecondListings();
        checkPx();
        checkReach();
        checkStrings();
        collectLists();
        return std::move(m_plan);
    }

private:
    void add(Finding finding) { m_plan.findings.push_back(std::move(finding)); }
    // Row p's entries are entries[listStart[p], listStart[p + 1]), so listStart holds one value
    // more than there are rows.
    uint32_t begin(int p) const { return m_rows.listStart[static_cast<size_t>(p)]; }
    uint32_t end(int p) const { return m_rows.listStart[static_cast<size_t>(p) + 1]; }

    // positionOf gives -1 for the missing root, which also skips the px check.
    void checkRoot() {
        if (m_root < 0) {
            add({FindingKind::MissingRoot});
            m_plan.recreateRoot = true;
            return;
        }
        // A store built from text gives its root px 1; anything but 0 or 1 is damage.
        const int32_t px = m_rows.px[static_cast<size_t>(m_root)];
        if (px != 0 && px != kRootIx) {
            add({FindingKind::RootPx, kRootIx, 0, 0, px});
            m_plan.rootPx = 0;
        }
    }

    // Entries naming a missing row or the root go; of the others each child keeps one entry:
    // the first in the list of the item its px names, or else its first entry of all.
    void checkListEntries() {
        for (int p = 0; p < m_n; ++p) {
            const int32_t owner = m_rows.ix[static_cast<size_t>(p)];
            // A list flagged damaged is always rewritten from what was read, even when none of its
            // entries is dropped.
            if (m_rows.listDamaged[static_cast<size_t>(p)]) {
                add({FindingKind::DamagedChildList, owner});
                m_listChanged[static_cast<size_t>(p)] = 1;
            }
            for (uint32_t e = begin(p); e < end(p); ++e) {
                const int32_t childIx = m_rows.entries[e];
                const int c = m_rows.positionOf(childIx);
                m_childOf[e] = c;
                // Dropped entries keep their m_childOf value, so later passes test m_keep first; a
                // kept entry always names a present row that is not the root.
                if (c < 0 || c == m_root) {
                    add({c < 0 ? FindingKind::MissingChild : FindingKind::RootListed, owner, 0, 0,
                         childIx});
                    drop(e, p);
                    continue;
                }
                const size_t ci = static_cast<size_t>(c);
                const bool pxList = m_rows.px[ci] == owner;
                // The first entry seen becomes the keeper, and a later entry in the list of the
                // child's px replaces it only if the current keeper is not in that list. A child
                // with px 3 listed by ix 2 and then twice by ix 3 keeps the first entry in ix 3's
                // list.
                if (m_keeperEntry[ci] < 0 || (pxList && !m_keeperIsPx[ci])) {
                    m_keeperEntry[ci] = static_cast<int64_t>(e);
                    m_keeperOwner[ci] = p;
                    m_keeperIsPx[ci] = pxList ? 1 : 0;
                }
            }
        }
    }

    void dropSecondListings() {
        for (int p = 0; p < m_n; ++p) {
            for (uint32_t e = begin(p); e < end(p); ++e) {
                const int c = m_childOf[e];
                // Every kept entry except its child's keeper goes, so afterwards each row is named
                // by at most one kept entry.
                if (!m_keep[e] || c < 0 || m_keeperEntry[static_cast<size_t>(c)] == e) continue;
                // parent is the list that loses the entry and other the list that keeps it; both
                // are the same ix when one list names the child twice.
                add({FindingKind::ListedTwice, ixAt(c), 0, ixAt(p),
                     ixAt(m_keeperOwner[static_cast<size_t>(c)])});
                drop(e, p);
            }
        }
    }

    void checkPx() {
        for (int c = 0; c < m_n; ++c) {
            const int keeper = m_keeperOwner[static_cast<size_t>(c)];
            // Rows without a kept entry, such as the root or rows named only by dropped entries,
            // get no px change here.
            if (keeper < 0 || m_rows.px[static_cast<size_t>(c)] == ixAt(keeper)) continue;
            add({FindingKind::WrongPx, ixAt(c), 0, m_rows.px[static_cast<size_t>(c)],
                 ixAt(keeper)});
            m_plan.newPx.emplace_back(ixAt(c), ixAt(keeper));
        }
    }

    void checkReach();
    void markReached();
    void cutLoop(const std::vector<int>& loop);
    int countSubtree(int top) const;
    void checkStrings();
    void collectLists();

    int32_t ixAt(int p) const { return m_rows.ix[static_cast<size_t>(p)]; }
    // Each drop marks its owner's list to be written again in collectLists.
    void drop(uint32_t e, int owner) {
        m_keep[e] = 0;
        m_listChanged[static_cast<size_t>(owner)] = 1;
    }

    const StoreRows& m_rows;
    const int m_n;
    const int m_root;
    std::vector<int> m_childOf;  // per entry: the child's position, -1 when missing
    // per entry: 1 while the entry stays in its list
    std::vector<uint8_t> m_keep;
    // per row: 1 when its child list must be written again
    std::vector<uint8_t> m_listChanged;
    std::vector<int64_t> m_keeperEntry;  // per row: its one kept entry, -1 for none
    std::vector<int> m_keeperOwner;      // per row: the owner of that entry
    // per row: 1 when the kept entry lies in the list of the row's px
    std::vector<uint8_t> m_keeperIsPx;
    // per row: 1 when the root reaches it through kept entries
    std::vector<uint8_t> m_reached;
    std::map<int, std::string> m_loopText;  // loop top -> its members
    RepairPlan m_plan;
};

// Depth-first walk from the root over kept entries only; with no root, nothing is reached and
// every row counts as cut off.
void Planner::markReached() {
    m_reached.assign(static_cast<size_t>(m_n), 0);
    if (m_root < 0) return;
    std::vector<int> stack{m_root};
    m_reached[static_cast<size_t>(m_root)] = 1;
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        for (uint32_t e = begin(p); e < end(p); ++e) {
            const int c = m_childOf[e];
            if (!m_keep[e] || m_reached[static_cast<size_t>(c)]) continue;
            m_reached[static_cast<size_t>(c)] = 1;
            stack.push_back(c);
        }
    }
}

// Each unreached row has at most one parent now, so following parents upwards ends at a
// row without one (the top of a cut-off part) or runs into a loop.
void Planner::checkReach() {
    markReached();
    std::vector<uint8_t> state(static_cast<size_t>(m_n), 0);  // 1 on the path, 2 done
    std::vector<int> path;
    for (int start = 0; start < m_n; ++start) {
        if (m_reached[static_cast<size_t>(start)] || state[static_cast<size_t>(start)]) continue;
        path.clear();
        int x = start;
        // The walk climbs through kept parents, marking the path, until it meets a row with no
        // parent or one already visited. An unreached row's parent is also unreached, because a
        // reached parent's kept entry would have reached it.
        while (x >= 0 && state[static_cast<size_t>(x)] == 0) {
            state[static_cast<size_t>(x)] = 1;
            path.push_back(x);
            x = m_keeperOwner[static_cast<size_t>(x)];
        }
        // Meeting a row of the current path means a loop from that row to the path's end; a row
        // finished by an earlier walk adds no loop.
        if (x >= 0 && state[static_cast<size_t>(x)] == 1)
            cutLoop(std::vector<int>(std::find(path.begin(), path.end(), x), path.end()));
        for (int p : path) state[static_cast<size_t>(p)] = 2;
    }
    // With every loop cut, each cut-off part has one top without a kept parent; each top is
    // reported once, as a loop when cutLoop made it the top.
    for (int c = 0; c < m_n; ++c) {
        if (m_reached[static_cast<size_t>(c)] || m_keeperOwner[static_cast<size_t>(c)] >= 0)
            continue;
        const int count = countSubtree(c);
        auto loop = m_loopText.find(c);
        if (loop != m_loopText.end())
            add({FindingKind::Loop, ixAt(c), 0, 0, 0, count, loop->second});
        else
            add({FindingKind::Unreachable, ixAt(c), 0, 0, 0, count});
        m_plan.cutOffTops.push_back(ixAt(c));
    }
}

// `loop` runs upwards (each member's parent follows it). The member with the lowest ix
// leaves its parent's list and becomes the top of the cut-off part.
void Planner::cutLoop(const std::vector<int>& loop) {
    auto top = std::min_element(loop.begin(), loop.end(),
                                [this](int a, int b) { return ixAt(a) < ixAt(b); });
    std::vector<int> down(loop.rbegin(), loop.rend());  // each member lists the next
    // Reversed, each member lists the next one, and rotating puts the top first: with 5 listing 9,
    // 9 listing 7, 7 listing 5 and top ix 5, the text is "ix 5 -> ix 9 -> ix 7 -> ix 5".
    std::rotate(down.begin(), std::find(down.begin(), down.end(), *top), down.end());
    std::string text;
    for (size_t i = 0; i < down.size() && i < kLoopTextMembers; ++i)
        text += "ix " + std::to_string(ixAt(down[i])) + " -> ";
    if (down.size() > kLoopTextMembers) text += "... -> ";
    text += "ix " + std::to_string(ixAt(*top));
    m_loopText[*top] = text;

    const size_t t = static_cast<size_t>(*top);
    // Every loop member has a kept entry, because the walk only goes on through kept parents;
    // dropping the top's entry leaves the top without a parent.
    drop(static_cast<uint32_t>(m_keeperEntry[t]), m_keeperOwner[t]);
    m_keeperEntry[t] = -1;
    m_keeperOwner[t] = -1;
}

// Counts the top and every row below it through kept entries. It keeps no visited set, so it
// relies on the cut loops and on each row having at most one kept parent.
int Planner::countSubtree(int top) const {
    int count = 0;
    std::vector<int> stack{top};
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        ++count;
        for (uint32_t e = begin(p); e < end(p); ++e)
            if (m_keep[e]) stack.push_back(m_childOf[e]);
    }
    return count;
}

void Planner::checkStrings() {
    const std::vector<int32_t>& ids = m_rows.stringIds;
    std::vector<uint8_t> used(ids.size(), 0);
    for (int p = 0; p < m_n; ++p) {
        const int32_t sx = m_rows.sx[static_cast<size_t>(p)];
        // stringIds must be sorted in ascending order for lower_bound.
        auto it = std::lower_bound(ids.begin(), ids.end(), sx);
        if (it != ids.end() && *it == sx) {
            used[static_cast<size_t>(it - ids.begin())] = 1;
        } else if (std::abs(m_rows.tx[static_cast<size_t>(p)]) != txBlankLine) {
            add({FindingKind::MissingString, ixAt(p), sx});
            m_plan.missingStrings.emplace_back(ixAt(p), sx);
        }
    }
    // Strings that no row names are reported here; analyzeStore fills in their text later.
    for (size_t i = 0; i < ids.size(); ++i) {
        if (used[i]) continue;
        add({FindingKind::UnusedString, 0, ids[i]});
        m_plan.unusedStrings.push_back(ids[i]);
    }
}

// Only lists marked as changed are written, with the remaining entries in their first order; a
// list can come out empty.
void Planner::collectLists() {
    for (int p = 0; p < m_n; ++p) {
        if (!m_listChanged[static_cast<size_t>(p)]) continue;
        std::vector<int32_t> kept;
        for (uint32_t e = begin(p); e < end(p); ++e)
            if (m_keep[e]) kept.push_back(m_rows.entries[e]);
        m_plan.newLists.emplace_back(ixAt(p), std::move(kept));
    }
}

}  // namespace

// A Planner serves a single run, and run moves its plan out.
RepairPlan planRepairs(const StoreRows& rows) {
    return Planner(rows).run();
}

}  // namespace quib::validation
