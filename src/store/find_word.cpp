// Searching the string pool for a part of a text.
#include "store/store.h"

namespace quib {

void Store::sx_DB_findWord(const std::string& word, std::vector<StringHit>& hits, bool noAsk) {
    using Clock = std::chrono::steady_clock;
    hits.clear();
    if (!isOpen()) return;
    const int step = m_findAskStep > 0 ? m_findAskStep : 5000;
    int threshold = step;
    // The question comes at a step reached at least one interval after the search began or
    // was last answered: a fast search of many strings is not interrupted again and again.
    Clock::time_point asked = Clock::now();
    store::StatementUse query(statement(store::Stmt::FindWord));
    // The pattern is bound as a value; escaping '%', '_' and '!' in the word is the caller's.
    query->bindText(store::param::kFindPattern, "%" + word + "%");
    while (query->step() == SQLITE_ROW) {
        hits.push_back({query->columnText(1), query->columnInt(0)});
        if (static_cast<int>(hits.size()) < threshold || noAsk) continue;
        if (Clock::now() - asked < m_findAskInterval) {
            threshold += step;
            continue;
        }
        Answer answer =
            m_ui.ask("Break search? Already " + std::to_string(threshold) + " strings found <!>",
                     "Search", Buttons::YesNo, Answer::Yes);
        if (answer == Answer::Yes) break;
        threshold += step;
        asked = Clock::now();
    }
}

bool Store::findWordItems(const std::string& word, const WordItemVisitor& visit) {
    if (!isOpen()) return false;
    // Strings first (CROSS JOIN keeps that order), then their items by the sx index, each
    // with its parent's type and text: one statement for every hit.
    store::Statement query;
    if (query.prepare(m_db.get(),
                      "SELECT s.sx, s.strings, i.ix, i.px, i.tx, p.ix, p.tx, ps.strings "
                      "FROM stringsTab s CROSS JOIN itemsTab i ON i.sx = s.sx "
                      "LEFT JOIN itemsTab p ON p.ix = i.px LEFT JOIN stringsTab ps ON ps.sx = p.sx "
                      "WHERE s.strings LIKE ?1 ESCAPE '!';") != SQLITE_OK)
        return false;
    query.bindText(1, "%" + word + "%");
    WordItem item;
    int rc = SQLITE_ROW;
    const auto text = [&query](int column) {
        int size = 0;
        const void* bytes = query.columnBlob(column, size);
        return bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
    };
    while ((rc = query.step()) == SQLITE_ROW) {
        item.sx = query.columnInt(0);
        item.text = text(1);
        item.ix = query.columnInt(2);
        item.px = query.columnInt(3);
        item.tx = query.columnInt(4);
        item.parentFound = !query.columnIsNull(5);
        item.parentTx = query.columnInt(6);
        item.parentText = text(7);
        if (!visit(item)) return true;
    }
    return rc == SQLITE_DONE;
}

}  // namespace quib
