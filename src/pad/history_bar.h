#pragma once
// The history bar: the levels visited, oldest first, each with the entry that leads back to
// it (its selected entry, asked for with request 2) and the level's icon.
#include <cstdint>
#include <string>
#include <vector>

namespace quib {

struct PadVisit {
    int32_t levelIx = 0;
    int32_t entryIx = 0;  // the entry whose parent is the level; 0 for none
    int icon = 0;
    std::string text;
};

class HistoryBar {
public:
    static constexpr int kMaxVisits = 30;

    // Notes a level; a level already on the bar moves to the end.
    void visit(const PadVisit& visit);
    const std::vector<PadVisit>& visits() const { return m_visits; }
    int selected() const { return m_selected; }
    void select(int index) {
        if (index >= 0 && index < static_cast<int>(m_visits.size())) m_selected = index;
    }

private:
    std::vector<PadVisit> m_visits;
    int m_selected = -1;
};

}  // namespace quib
