// Applying the planned repairs of the whole-store check, all in one transaction.
#include <algorithm>

#include "model/type_ids.h"
#include "store/batch.h"
#include "store/store.h"
#include "store/validation_queries.h"
#include "validation/repair_name.h"
#include "validation/store_check.h"
#include "validation/store_rows.h"

namespace quib {

namespace {

// The root item's ix; recreateRoot relies on the store handing this ix out again for the next new
// item.
constexpr int32_t kRootIx = 1;

// Writes a RepairPlan into the store step by step; every step reports success, and the caller
// commits only when all of them did.
class Repairer {
public:
    Repairer(Store& store, const validation::RepairPlan& plan, std::string name)
        : m_store(store), m_plan(plan), m_name(std::move(name)) {}

    // The && chain stops at the first step that fails, so no later step runs after a failed write.
    // The root comes first because fixRootPx and attachCutOffParts write to it; fixPx skips the
    // cut-off tops, which attachCutOffParts alone gives their px; strings are deleted last so the
    // test for users sees every rewrite.
    bool run() {
        return (!m_plan.recreateRoot || recreateRoot()) && (m_plan.rootPx < 0 || fixRootPx()) &&
               rewriteLists() && fixPx() && attachCutOffParts() && repairStrings() &&
               deleteUnusedStrings();
    }

private:
    // A negative px or sx leaves that field as it was read, so callers change one field at a time.
    // False when the item cannot be read or written.
    bool writeItem(int32_t ix, int32_t px, int32_t sx) {
        if (!m_store.ix_Read(ix)) return false;
        IxRec& rec = m_store.ixRec();
        if (px >= 0) rec.px = px;
        if (sx >= 0) rec.sx = sx;
        // The root of a store built from text is its own parent, which no write accepts.
        if (rec.px == rec.ix) rec.px = 0;
        return m_store.ix_Write();
    }

    // Creates a note under px whose text is the repair name; returns the new ix, or -1 when the
    // string could not be stored (sx 0).
    int32_t newNote(int32_t px) {
        const int32_t sx = m_store.sx_putString(m_name);
        if (sx == 0) return -1;
        m_store.ixRec() = {0, px, txNote, sx};
        return m_store.ix_New();
    }

    // Replaces the whole child list of ix with `children`, in their order.
    bool writeList(int32_t ix, const std::vector<int32_t>& children) {
        TIntegerList& list = m_store.spaceList();
        list.reset();
        for (int32_t child : children) list.add(child);
        return m_store.ix_Space_Write(ix);
    }

    // Marks ix 1 for reuse so the next ix_New hands it out; any other returned ix counts as
    // failure.
    bool recreateRoot() {
        m_store.setIxRecycle(kRootIx);
        return newNote(0) == kRootIx;
    }

    bool fixRootPx() { return writeItem(kRootIx, m_plan.rootPx, -1); }

    bool rewriteLists() {
        for (const auto& [ix, children] : m_plan.newLists)
            if (!writeList(ix, children)) return false;
        return true;
    }

    // Cut-off tops get their px when they are attached.
    bool fixPx() {
        const std::vector<int32_t>& tops = m_plan.cutOffTops;
        // Cut-off tops are looked up by binary search, which needs the plan's ascending order.
        for (const auto& [ix, px] : m_plan.newPx)
            if (!std::binary_search(tops.begin(), tops.end(), ix) && !writeItem(ix, px, -1))
                return false;
        return true;
    }

    bool attachCutOffParts() {
        if (m_plan.cutOffTops.empty()) return true;
        // One note under the root collects every cut-off top; it takes them as its list and each
        // top gets it as px.
        const int32_t note = newNote(kRootIx);
        if (note <= 0) return false;
        // The root's list is read, the note added to it and written back before the note gets its
        // own list.
        m_store.ix_Space_Read(kRootIx);
        m_store.spaceList().insertAt(note, 0);
        if (!m_store.ix_Space_Write(kRootIx) || !writeList(note, m_plan.cutOffTops)) return false;
        for (int32_t top : m_plan.cutOffTops)
            if (!writeItem(top, note, -1)) return false;
        return true;
    }

    bool repairStrings() {
        for (const auto& [ix, missingSx] : m_plan.missingStrings) {
            // The text is the repair name followed by the missing sx, so for sx 42 the item's new
            // text ends in "42".
            const int32_t sx = m_store.sx_putString(m_name + std::to_string(missingSx));
            if (sx == 0 || !writeItem(ix, -1, sx)) return false;
        }
        return true;
    }

    // A repair text may have taken up a string that was unused before.
    bool deleteUnusedStrings() {
        if (m_plan.unusedStrings.empty()) return true;
        store::CheckQueries queries(m_store);
        // firstUser needs this statement prepared; a string is deleted only while no item uses it.
        if (queries.prepareUsers() != SQLITE_OK) return false;
        for (int32_t sx : m_plan.unusedStrings)
            if (queries.firstUser(sx) == 0 && !m_store.sx_delete(sx)) return false;
        return true;
    }

    Store& m_store;
    const validation::RepairPlan& m_plan;
    const std::string m_name;
};

// True when any finding is of the Integrity kind.
bool damagedFile(const StoreCheck& check) {
    return std::any_of(check.findings.begin(), check.findings.end(),
                       [](const Finding& f) { return f.kind == FindingKind::Integrity; });
}

}  // namespace

// Plans and, when allowed, applies every repair in one transaction. An unreadable, damaged or
// read-only store is left untouched with done false; a store without findings gives done true and
// repaired 0.
RepairResult repairStore(Store& store, const DateTime& today, const CheckOptions& options) {
    RepairResult result;
    validation::RepairPlan plan;
    result.before = validation::analyzeStore(store, options, plan);
    // Writing into a file whose pages are damaged could spread the damage.
    if (!result.before.readable || damagedFile(result.before) || store.isReadOnly()) return result;
    if (plan.findings.empty()) {
        result.done = true;
        return result;
    }
    // Repairs write inside this batch; it is committed only when run() succeeded, so done is true
    // only after a commit.
    store::Batch batch(store);
    bool ok = Repairer(store, plan, repairName(today)).run();
    result.done = ok ? batch.commit() : false;
    // Stores with an Integrity finding returned above, so every finding left here is counted.
    if (result.done) result.repaired = plan.repairCount();
    return result;
}

}  // namespace quib
