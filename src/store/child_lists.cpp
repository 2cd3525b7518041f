// Child lists: the ordered children of an item, one BLOB in the parent's row.
#include <unordered_map>
#include <utility>

#include "store/store.h"

namespace quib {

namespace param = store::param;
using store::StatementUse;
using store::Stmt;

// A list held in memory while a batch runs: linked by ix, so that an insert or a removal
// anywhere costs the same whatever the list's length. 0 ends the chain (no item has ix 0).
struct Store::HeldList {
    std::unordered_map<int32_t, std::pair<int32_t, int32_t>> links;  // ix -> previous, next
    int32_t head = 0;
    int32_t tail = 0;
    bool edited = false;

    bool has(int32_t ix) const { return links.count(ix) > 0; }
    void insertBetween(int32_t ix, int32_t previous, int32_t next) {
        links[ix] = {previous, next};
        (previous ? links[previous].second : head) = ix;
        (next ? links[next].first : tail) = ix;
        edited = true;
    }
    void remove(int32_t ix) {
        auto it = links.find(ix);
        auto [previous, next] = it->second;
        links.erase(it);
        (previous ? links[previous].second : head) = next;
        (next ? links[next].first : tail) = previous;
        edited = true;
    }
};

struct Store::HeldLists {
    std::unordered_map<int, HeldList> lists;
};

bool Store::readChildren(int ix, TIntegerList& list, bool& found) {
    list.reset();
    found = false;
    if (!isOpen()) return false;
    // Whoever reads the list itself gets it with the held edits, and takes it over.
    releaseHeldList(ix, true);
    StatementUse query(statement(Stmt::ItemByIx));
    query->bindInt(param::kReadIx, ix);
    if (query->step() != SQLITE_ROW) return false;
    found = true;
    int size = 0;
    const void* blob = query->columnBlob(4, size);
    if (!blob) return false;
    // Never past the BLOB's end: a damaged count word yields only the words present.
    list.readRaw(blob, size);
    return true;
}

bool Store::ix_Space_Read(int ix) {
    bool found = false;
    bool any = readChildren(ix, m_spaceList, found);
    if (!found && isOpen()) m_ui.message("ERROR in ixSpace_Read, ix = " + std::to_string(ix));
    return any;
}

bool Store::ixSpace_Read2List(int ix, TIntegerList& list) {
    bool found = false;
    bool any = readChildren(ix, list, found);
    if (!found && isOpen()) m_ui.message("ERROR in ixSpace_Read2List, ix = " + std::to_string(ix));
    return any;
}

bool Store::ix_Space_Write(int ix) {
    if (!isOpen()) return false;
    releaseHeldList(ix, false);
    StatementUse update(statement(Stmt::WriteSpace));
    if (m_spaceList.count() > 0)
        update->bindBlob(param::kSpaceBlob, m_spaceList.rawBytes());
    else
        update->bindNull(param::kSpaceBlob);
    update->bindInt(param::kSpaceIx, ix);
    return update->step() == SQLITE_DONE;
}

void Store::holdChildLists() {
    if (!isOpen() || m_batchDepth == 0 || !m_batchBegun) return;
    if (!m_held) m_held = std::make_shared<HeldLists>();
    m_holdLists = true;
}

// The held list of px, read now when it is not held yet; null when lists are not held, when
// px has no row (found false) or when its stored list cannot be linked (an entry that is no
// item or that repeats): such a list is edited in place, as it stands.
Store::HeldList* Store::heldList(int px, bool& found) {
    found = true;
    if (!m_holdLists) return nullptr;
    if (auto it = m_held->lists.find(px); it != m_held->lists.end()) return &it->second;
    TIntegerList stored(5);
    readChildren(px, stored, found);
    if (!found) return nullptr;
    HeldList list;
    const int count = stored.count();
    list.links.reserve(static_cast<size_t>(count));
    int32_t previous = 0;
    for (int i = 0; i < count; ++i) {
        int32_t ix = stored.itemAt(i);
        if (ix <= 0 || !list.links.emplace(ix, std::make_pair(previous, 0)).second) return nullptr;
        (previous ? list.links[previous].second : list.head) = ix;
        previous = ix;
    }
    list.tail = previous;
    list.edited = false;
    return &m_held->lists.emplace(px, std::move(list)).first->second;
}

bool Store::writeHeldList(int px, const HeldList& list) {
    TIntegerList values(5);
    for (int32_t ix = list.head; ix != 0; ix = list.links.at(ix).second) values.add(ix);
    StatementUse update(statement(Stmt::WriteSpace));
    if (values.count() > 0)
        update->bindBlob(param::kSpaceBlob, values.rawBytes());
    else
        update->bindNull(param::kSpaceBlob);
    update->bindInt(param::kSpaceIx, px);
    if (int rc = update->step(); rc != SQLITE_DONE) {
        m_ui.message("ERROR in ixSpace_Write, ix = " + std::to_string(px) +
                     ", ERROR by step = " + std::to_string(rc));
        return false;
    }
    return true;
}

bool Store::releaseHeldList(int px, bool write) {
    if (!m_held) return true;
    auto it = m_held->lists.find(px);
    if (it == m_held->lists.end()) return true;
    HeldList list = std::move(it->second);
    m_held->lists.erase(it);
    if (!write || !list.edited) return true;
    if (writeHeldList(px, list)) return true;
    // The edits are lost with the list: the batch must not commit without them.
    m_batchFailed = true;
    return false;
}

bool Store::flushHeldLists() {
    bool ok = true;
    if (m_held) {
        for (const auto& [px, list] : m_held->lists)
            if (list.edited && ok) ok = writeHeldList(px, list);
        m_held->lists.clear();
    }
    m_holdLists = false;
    return ok;
}

std::optional<bool> Store::heldListHasChildren(int ix) const {
    if (!m_held) return std::nullopt;
    auto it = m_held->lists.find(ix);
    if (it == m_held->lists.end() || !it->second.edited) return std::nullopt;
    return it->second.head != 0;
}

void Store::dropHeldLists() {
    if (m_held) m_held->lists.clear();
    m_holdLists = false;
}

Store::ChildEdit Store::childListInsert(int px, int ix, ChildPlace place, int anchor) {
    const std::string unknown = place == ChildPlace::Before
                                    ? "ERROR in insertPriorValue, unknown refValue"
                                    : "ERROR in insertPastValue, unknown refValue";
    bool found = true;
    HeldList* list = heldList(px, found);
    // An item listed twice cannot be linked: such a list goes on as it is stored.
    if (list && list->has(ix)) {
        releaseHeldList(px, true);
        list = nullptr;
    }
    if (list) {
        if (place == ChildPlace::Front) {
            list->insertBetween(ix, 0, list->head);
        } else if (!list->has(anchor)) {
            m_ui.message(unknown + std::to_string(anchor));
            return ChildEdit::NotListed;
        } else if (place == ChildPlace::Before) {
            list->insertBetween(ix, list->links[anchor].first, anchor);
        } else {
            list->insertBetween(ix, anchor, list->links[anchor].second);
        }
        return ChildEdit::Done;
    }
    if (found) readChildren(px, m_spaceList, found);
    if (!found) {
        m_ui.message("ERROR in ixSpace_Read, ix = " + std::to_string(px));
        return ChildEdit::NoRow;
    }
    int position = 0;
    if (place == ChildPlace::Front)
        m_spaceList.insertAt(ix, 0);
    else if (place == ChildPlace::Before)
        position = m_spaceList.insertPriorValue(anchor, ix);
    else
        position = m_spaceList.insertPastValue(anchor, ix);
    if (!ix_Space_Write(px)) return ChildEdit::Failed;
    return position < 0 ? ChildEdit::NotListed : ChildEdit::Done;
}

Store::ChildEdit Store::childListRemove(int px, int ix) {
    bool found = true;
    HeldList* list = heldList(px, found);
    if (!found) {
        m_ui.message("ERROR in ixSpace_Read, ix = " + std::to_string(px));
        return ChildEdit::NoRow;
    }
    if (list) {
        if (!list->has(ix)) return ChildEdit::NotListed;
        list->remove(ix);
        return ChildEdit::Done;
    }
    const bool any = readChildren(px, m_spaceList, found);
    if (!found) {
        m_ui.message("ERROR in ixSpace_Read, ix = " + std::to_string(px));
        return ChildEdit::NoRow;
    }
    if (!any) return ChildEdit::Empty;
    int position = m_spaceList.indexOf(ix);
    if (position < 0) return ChildEdit::NotListed;
    m_spaceList.deleteAt(position);
    return ix_Space_Write(px) ? ChildEdit::Done : ChildEdit::Failed;
}

bool Store::childListHas(int px, int ix) {
    bool found = true;
    if (HeldList* list = heldList(px, found)) return list->has(ix);
    if (!found) return false;
    TIntegerList stored(5);
    readChildren(px, stored, found);
    return stored.indexOf(ix) >= 0;
}

}  // namespace quib
