// Searching the string pool for a part of a text.
#include "store/store.h"

namespace quib {

namespace {

constexpr const char* kCheckOneString =
    "SELECT sx, strings FROM stringsTab WHERE sx = ?2 AND strings LIKE ?1 ESCAPE '!';";
// Strings first (CROSS JOIN keeps that order), then their items by the sx index, each with
// its parent's type and text: one statement for every hit.
constexpr const char* kWordItems =
    "SELECT s.sx, s.strings, i.ix, i.px, i.tx, p.ix, p.tx, ps.strings "
    "FROM stringsTab s CROSS JOIN itemsTab i ON i.sx = s.sx "
    "LEFT JOIN itemsTab p ON p.ix = i.px LEFT JOIN stringsTab ps ON ps.sx = p.sx ";
constexpr const char* kOfAllStrings = "WHERE s.strings LIKE ?1 ESCAPE '!';";
constexpr const char* kOfOneString = "WHERE s.sx = ?2 AND s.strings LIKE ?1 ESCAPE '!';";

// The strings a side index names for a word, each checked with the same LIKE the scan runs:
// the hits are those of the scan, in the same order (by sx).
class StringCandidates {
public:
    StringCandidates(StringIndex* index, const std::string& word) : m_pattern("%" + word + "%") {
        if (index) m_sxs = index->candidates(word);
    }
    bool any() const { return m_sxs.has_value(); }
    bool failed() const { return m_failed; }
    // Without the candidates from here on: the scan runs.
    void drop() { m_sxs.reset(); }
    bool prepare(store::Statement& query, sqlite3* db, const std::string& sql) {
        if (query.prepare(db, sql.c_str()) != SQLITE_OK) return false;
        query.bindText(1, m_pattern);
        return true;
    }
    // Steps to the next row of the next candidate that passes; false at the end.
    bool next(store::Statement& query) {
        if (m_inRows) {
            const int rc = query.step();
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) return fail();
            m_inRows = false;
        }
        while (m_at < m_sxs->size()) {
            query.rewind();
            query.bindInt(2, (*m_sxs)[m_at++]);
            const int rc = query.step();
            if (rc == SQLITE_ROW) {
                m_inRows = true;
                return true;
            }
            if (rc != SQLITE_DONE) return fail();
        }
        return false;
    }

private:
    bool fail() {
        m_failed = true;
        return false;
    }
    std::string m_pattern;
    std::optional<std::vector<int32_t>> m_sxs;
    size_t m_at = 0;
    bool m_inRows = false;
    bool m_failed = false;
};

}  // namespace

void Store::sx_DB_findWord(const std::string& word, std::vector<StringHit>& hits, bool noAsk,
                           size_t most) {
    using Clock = std::chrono::steady_clock;
    hits.clear();
    if (!isOpen()) return;
    const int step = m_findAskStep > 0 ? m_findAskStep : 5000;
    int threshold = step;
    // The question comes at a step reached at least one interval after the search began or
    // was last answered: a fast search of many strings is not interrupted again and again.
    Clock::time_point asked = Clock::now();
    StringCandidates candidates(m_stringIndex, word);
    store::StatementUse query(statement(store::Stmt::FindWord));
    store::Statement checked;
    if (candidates.any() && !candidates.prepare(checked, m_db.get(), kCheckOneString))
        candidates.drop();
    // The pattern is bound as a value; escaping '%', '_' and '!' in the word is the caller's.
    query->bindText(store::param::kFindPattern, "%" + word + "%");
    store::Statement& rows = candidates.any() ? checked : *query;
    while (candidates.any() ? candidates.next(checked) : query->step() == SQLITE_ROW) {
        hits.push_back({rows.columnText(1), rows.columnInt(0)});
        if (most > 0 && hits.size() >= most) break;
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
    StringCandidates candidates(m_stringIndex, word);
    store::Statement query;
    if (candidates.any() &&
        !candidates.prepare(query, m_db.get(), std::string(kWordItems) + kOfOneString))
        candidates.drop();
    if (!candidates.any() &&
        !candidates.prepare(query, m_db.get(), std::string(kWordItems) + kOfAllStrings))
        return false;
    WordItem item;
    int rc = SQLITE_ROW;
    const auto text = [&query](int column) {
        int size = 0;
        const void* bytes = query.columnBlob(column, size);
        return bytes ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
    };
    while ((rc = candidates.any() ? (candidates.next(query) ? SQLITE_ROW : SQLITE_DONE)
                                  : query.step()) == SQLITE_ROW) {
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
    return rc == SQLITE_DONE && !candidates.failed();
}

}  // namespace quib
