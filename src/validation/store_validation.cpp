/*
 * Runs two walks over the open store from the window: one repairs items whose string row is
 * missing, the other finds the first string no item uses and offers to delete it. Each walk
 * prepares its queries, collects all ids first, then reads row by row inside a ReadSpan, showing
 * progress and stopping when the progress window is cancelled. Before any write or message box the
 * span is closed and reopened afterwards, so each repair commits on its own. An item repair first
 * points the item at a known string, shows it in the tree, then gives it a repair text of its own.
 */
#include "validation/store_validation.h"

#include <cstdlib>
#include <optional>

#include "model/type_ids.h"
#include "platform/clock.h"
#include "platform/progress_steps.h"
#include "platform/ui.h"
#include "store/batch.h"
#include "store/store.h"
#include "store/validation_queries.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "validation/repair_name.h"

namespace quib {

namespace {

// The ids are collected before the walk, so the walk's own reads and writes never disturb
// an open query.
constexpr int kIdStep = 10000;
// Progress is redrawn only on multiples of 10: numbers 10 and 20 update, 11 to 19 do not.
constexpr int kProgressEvery = 10;

// A million reads outside a transaction would each take the file's lock anew; inside one
// they run several times faster. The span holds reads only and is closed before anything
// is written or shown, so the repairs commit one by one as they are made and a message box
// left open never keeps a transaction open.
class ReadSpan {
public:
    explicit ReadSpan(Store& store) : m_store(store) { open(); }
    ~ReadSpan() { close(); }
    ReadSpan(const ReadSpan&) = delete;
    ReadSpan& operator=(const ReadSpan&) = delete;

    // Opening an open span does nothing, and closing a closed one does nothing, so the calls may
    // repeat.
    void open() {
        if (!m_batch) m_batch.emplace(m_store);
    }
    void close() {
        // The span holds reads only, so its commit ends the transaction without changing data.
        if (m_batch) m_batch->commit();
        m_batch.reset();
    }

private:
    Store& m_store;
    std::optional<store::Batch> m_batch;
};

}  // namespace

StoreValidation::StoreValidation(Store& store, TreeLoader& loader, Tree& tree, Ui& ui,
                                 const Clock& clock)
    : m_store(store), m_loader(loader), m_tree(tree), m_ui(ui), m_clock(clock) {}

void StoreValidation::showProgress(int number, int maximum) {
    if (number % kProgressEvery == 0)
        m_ui.progressSet(number, std::to_string(number) + " /" + std::to_string(maximum));
}

bool StoreValidation::val_ix2sx() {
    store::CheckQueries queries(m_store);
    // collectItemIds and stringText depend on this statement; without it the walk cannot start.
    if (int rc = queries.prepareItems(); rc != SQLITE_OK) {
        m_ui.message("ERROR by prepare pStmt_current1 = " + std::to_string(rc));
        return false;
    }
    TIntegerList ids(kIdStep, &m_ui);
    queries.collectItemIds(ids);
    // The progress maximum comes from the store's count and may differ from the number of
    // collected ids.
    const int maximum = m_store.pix_Count();
    // One name for the whole walk, so every repair of this run can be found by searching it.
    const std::string name = repairName(m_clock.now());
    m_ui.progressStart("val_ix2sx", maximum);
    ReadSpan span(m_store);
    int repaired = 0;
    bool cancelled = false;
    for (int i = 0; i < ids.count(); ++i) {
        if (stepCancelled(m_ui)) {
            cancelled = true;
            break;
        }
        showProgress(i + 1, maximum);
        const int32_t ix = ids.itemAt(i);
        // An ix that can no longer be read is skipped, not repaired.
        if (!m_store.ix_Read(ix)) continue;
        const IxRec item = m_store.ixRec();
        // Blank lines, of either sign of tx, carry no text; an item whose string text is found
        // needs nothing.
        if (std::abs(item.tx) == txBlankLine || queries.stringText(item.sx)) continue;
        // repairItem writes and shows messages, so the read transaction must be closed around it.
        span.close();
        if (repairItem(queries, ix, name)) ++repaired;
        span.open();
    }
    span.close();
    m_ui.progressEnd();
    queries.finalize();
    if (repaired > 0) {
        m_ui.beep();
        m_ui.message("Repair " + std::to_string(repaired) + " item(s)\r\rYou can find all " +
                     "repairs by search =>\r\r" + name);
    }
    // Repairs made before a cancel stay written; only the cancel decides the result.
    return !cancelled;
}

bool StoreValidation::repairItem(store::CheckQueries& queries, int32_t ix,
                                 const std::string& name) {
    // Relies on the caller's ix_Read of this ix just before, which left the item in ixRec.
    const IxRec item = m_store.ixRec();
    m_ui.message("ix2sx error for ix = " + std::to_string(ix) +
                 " sx =  " + std::to_string(item.sx));
    const std::string repairText = name + std::to_string(item.sx);
    // String 1 gives the item a known text while the tree loads it. When string 1 is gone
    // too, the repair text takes its place, so the item never points at a missing string.
    int32_t knownSx = 1;
    std::optional<std::string> known = queries.stringText(knownSx);
    if (!known) {
        knownSx = m_store.sx_putString(repairText);
        known = repairText;
        if (knownSx == 0) return false;
    }
    // First stage: the item points at a string that exists before the tree shows it.
    m_store.ixRec() = {ix, item.px, item.tx, knownSx};
    if (!m_store.ix_Write()) return false;
    m_ui.message("set new text for node = " + *known);
    m_ui.message("SEARCH FOR THIS TO FIND THE NODE = >> " + *known);

    m_loader.ix_show(ix);
    // Events are processed so the tree can select the shown item before the selection is checked.
    m_ui.processEvents();
    TreeNode* selected = m_tree.selected();
    // When the selection is not this item, the item keeps the known string and still counts as
    // repaired.
    if (!selected || selected->data() != ix) {
        m_ui.message(selected ? "Select-error" : "Select-error, nil");
        return true;
    }
    // Second stage: the item gets a string of its own holding the repair text and the tree node
    // shows it; a failure here leaves the first stage's write in place.
    const int32_t sx = m_store.sx_putString(repairText);
    if (sx == 0) return true;
    m_store.ixRec() = {ix, item.px, item.tx, sx};
    if (m_store.ix_Write()) m_tree.setText(selected, repairText);
    return true;
}

bool StoreValidation::val_sx2ix() {
    store::CheckQueries queries(m_store);
    if (int rc = queries.prepareStrings(); rc != SQLITE_OK) {
        m_ui.message("ERROR by prepare pStmt_current1 = " + std::to_string(rc));
        return false;
    }
    // firstUser needs this second statement; both must prepare before the walk.
    if (int rc = queries.prepareUsers(); rc != SQLITE_OK) {
        m_ui.message("ERROR by prepare pStmt_current2 = " + std::to_string(rc));
        return false;
    }
    TIntegerList ids(kIdStep, &m_ui);
    queries.collectStringIds(ids);
    const int maximum = m_store.psx_Count();
    m_ui.progressStart("val_sx2ix", maximum);
    ReadSpan span(m_store);
    int32_t orphan = 0;
    std::string orphanText;
    bool cancelled = false;
    for (int i = 0; i < ids.count(); ++i) {
        if (stepCancelled(m_ui)) {
            cancelled = true;
            break;
        }
        showProgress(i + 1, maximum);
        const int32_t sx = ids.itemAt(i);
        // The walk stops at the first string without a user, so one run finds at most one orphan.
        if (queries.firstUser(sx) != 0) continue;
        orphan = sx;
        // An unreadable text is shown as empty.
        orphanText = queries.stringText(sx).value_or("");
        // Closed before the message box, which may stay open for long.
        span.close();
        m_ui.message("no user for sx = " + std::to_string(sx) + " = " + orphanText);
        break;
    }
    span.close();
    m_ui.progressEnd();
    queries.finalize();
    if (orphan != 0) {
        askToDeleteOrphan(orphan, orphanText);
        // Finding an orphan gives false whether or not the user deletes it, so a later run can
        // look for more.
        return false;
    }
    if (cancelled) return false;
    // The beep and success message come only when every string had a user.
    m_ui.beep();
    m_ui.message("- Keine Fehler -");
    return true;
}

void StoreValidation::askToDeleteOrphan(int32_t sx, const std::string& text) {
    // Yes is the default answer; the string is deleted only on Yes, and the user is then asked to
    // test again since the walk stopped at the first orphan.
    Answer answer = m_ui.ask("Verwaisten String l\xF6schen?\r\r" + text,
                             "String wird nicht mehr verwendet!", Buttons::YesNo, Answer::Yes);
    if (answer != Answer::Yes) return;
    m_store.sx_delete(sx);
    m_ui.message("Es k\xF6nnten noch weitere Waisen existieren\rBitte erneut testen");
}

void StoreValidation::runDbTestAndRepair() {
    // Nothing runs without an open store.
    if (!m_store.isOpen()) return;
    val_ix2sx();
    val_sx2ix();
}

}  // namespace quib
