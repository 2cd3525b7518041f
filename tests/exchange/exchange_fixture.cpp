/*
 * Helpers that turn a store into comparable text and check its tree for the exchange tests. walk
 * visits items depth first from ix 1 by reading each item's child list. dumpTree prints one line
 * per visit, and treeProblems checks each listed child and the count of reachable items. The
 * ExchangeTest methods write a text into the temp folder, import it next to itself, and build
 * items by hand. addItem sets the shared record returned by ixRec right before ix_New, so nothing
 * may read into that record between the two.
 */
#include "exchange_fixture.h"

#include <functional>
#include <set>

#include "util/integer_list.h"

namespace quib::test {

namespace {

// Preorder walk: an item is visited before its children, in the order of its child list. The seen
// set visits each ix only once, and its size afterward is the number of items reached.
void walk(Store& store, int ix, int depth, const std::function<void(int, int)>& visit,
          std::set<int>& seen) {
    // insert's second is false for an ix already seen, so a loop in the child lists ends here
    // instead of recursing without end.
    if (!seen.insert(ix).second) return;
    visit(ix, depth);
    TIntegerList children;
    // The children come from the item's space row as ix values; an item without children gives an
    // empty list, which ends the recursion.
    store.ixSpace_Read2List(ix, children);
    for (int32_t child : children.values()) walk(store, child, depth + 1, visit, seen);
}

}  // namespace

std::string dumpTree(Store& store) {
    std::string out;
    std::set<int> seen;
    // The root is taken as ix 1 at depth 0, so the first dump line is always the root's.
    walk(
        store, 1, 0,
        [&](int ix, int depth) {
            // ix_Read fills the record behind ixRec, and the next line copies it into rec by
            // value.
            store.ix_Read(ix);
            const IxRec rec = store.ixRec();
            // Example: a child at depth 1 with tx 1 and text plan gives "1 1 plan", and a blank
            // item with sx 0 gives "1 7 <blank>" without a string lookup.
            out += std::to_string(depth) + " " + std::to_string(rec.tx) + " " +
                   (rec.sx == 0 ? std::string("<blank>") : store.sx_sx2string(rec.sx)) + "\n";
        },
        seen);
    return out;
}

std::string treeProblems(Store& store) {
    std::string problems;
    std::set<int> seen;
    walk(
        store, 1, 0,
        [&](int ix, int) {
            TIntegerList children;
            store.ixSpace_Read2List(ix, children);
            for (int32_t child : children.values()) {
                // A child in the list that cannot be read is "missing". One that exists must point
                // back at the item listing it, or its px is reported.
                if (!store.ix_Read(child)) {
                    problems += "missing " + std::to_string(child) + "\n";
                } else if (store.ixRec().px != ix) {
                    problems += "px of " + std::to_string(child) + "\n";
                }
            }
        },
        seen);
    store.ix_countGet();
    // Compares the items reached from ix 1 with the store's item count, so an unreachable row
    // shows as, for example, "reachable 4 of 5".
    if (static_cast<int>(seen.size()) != store.pix_Count())
        problems += "reachable " + std::to_string(seen.size()) + " of " +
                    std::to_string(store.pix_Count()) + "\n";
    return problems;
}

std::string ExchangeTest::writeText(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    writeFile(path, bytes);
    return path;
}

Txt2DbResult ExchangeTest::importText(const std::string& bytes, const std::string& name) {
    const std::string path = writeText(name, bytes);
    return txt2db(store, types, ui, path, storePathForText(path));
}

// Empty text gives sx 0, which dumps as <blank>. With px 0 the item is created but listed nowhere,
// which is how the root is added.
int ExchangeTest::addItem(int px, int tx, const std::string& text) {
    IxRec& rec = store.ixRec();
    rec.px = px;
    rec.tx = tx;
    rec.sx = text.empty() ? 0 : store.sx_putString(text);
    const int ix = store.ix_New();
    EXPECT_GT(ix, 0);
    // For a parent, its child list is read, the new ix appended at the end and written back, so
    // children keep the order of the addItem calls.
    if (px > 0) {
        store.ix_Space_Read(px);
        store.spaceList().add(ix);
        EXPECT_TRUE(store.ix_Space_Write(px));
    }
    return ix;
}

}  // namespace quib::test
