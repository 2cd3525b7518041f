// Searching the string pool for a part of a text.
#include "store/store.h"

namespace quib {

void Store::sx_DB_findWord(const std::string& word, std::vector<StringHit>& hits, bool noAsk) {
    hits.clear();
    if (!isOpen()) return;
    const int step = m_findAskStep > 0 ? m_findAskStep : 5000;
    int threshold = step;
    store::StatementUse query(statement(store::Stmt::FindWord));
    // The pattern is bound as a value; escaping '%', '_' and '!' in the word is the caller's.
    query->bindText(store::param::kFindPattern, "%" + word + "%");
    while (query->step() == SQLITE_ROW) {
        hits.push_back({query->columnText(1), query->columnInt(0)});
        if (static_cast<int>(hits.size()) < threshold || noAsk) continue;
        Answer answer =
            m_ui.ask("Break search? Already " + std::to_string(threshold) + " strings found <!>",
                     "Search", Buttons::YesNo, Answer::Yes);
        if (answer == Answer::Yes) break;
        threshold += step;
    }
}

}  // namespace quib
