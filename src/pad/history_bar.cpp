// Noting visited levels on the history bar.
#include "pad/history_bar.h"

#include <algorithm>

namespace quib {

void HistoryBar::visit(const PadVisit& visit) {
    std::erase_if(m_visits, [&](const PadVisit& v) { return v.levelIx == visit.levelIx; });
    m_visits.push_back(visit);
    if (static_cast<int>(m_visits.size()) > kMaxVisits) m_visits.erase(m_visits.begin());
    m_selected = static_cast<int>(m_visits.size()) - 1;
}

}  // namespace quib
