// A small store whose rows, px values and child-list BLOBs come from the input (valid lists,
// lists naming missing rows, the root, ancestors or one item twice, raw bytes of any length):
// the store opens, the whole tree loads and expands, copies as text and checks, without a
// crash, an endless walk or unbounded memory. Every item appears in the copy at most once;
// damage the loader skipped is reported (a damaged list once) and the check finds it too; a
// store the check finds sound loads whole, nothing skipped.
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "exchange/copy_item_tree.h"
#include "fuzz/fuzz_scratch.h"
#include "model/type_table.h"
#include "platform/headless_ui.h"
#include "store/store.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"
#include "validation/store_check.h"

namespace {

using quib::fuzz::check;

struct Row {
    int64_t ix = 0;
    int64_t px = 0;
    int64_t tx = 0;
    int64_t sx = 0;
    bool nullSpace = true;
    std::string space;
};

void appendWord(std::string& blob, int32_t word) {
    const auto w = static_cast<uint32_t>(word);
    for (int b = 0; b < 4; ++b) blob += static_cast<char>((w >> (8 * b)) & 0xFF);
}

// Mostly well-formed child lists naming nearby rows, so that the tree has depth and the
// damage is the interesting kind; sometimes raw bytes.
std::vector<Row> rowsFrom(quib::fuzz::FuzzInput& input) {
    const int count = 1 + input.take() % 64;
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) {
        const uint8_t shape = input.take();
        if (i > 1 && shape == 0xFF) continue;  // a missing row
        Row row;
        row.ix = i;
        const uint8_t px = input.take();
        row.px = px == 0xFF ? int64_t{1} << 32 : px % (count + 3) - 1;
        const uint8_t tx = input.take();
        row.tx = (tx & 0x80 ? -1 : 1) * (tx % 0x80 + (tx % 0x80 > 40 ? 60 : 0));
        row.sx = input.take() % 8;
        switch (shape % 4) {
            case 0:
                break;  // no children
            case 1:
            case 2: {
                const int children = 1 + input.take() % 6;
                row.nullSpace = false;
                appendWord(row.space, children + 2);
                appendWord(row.space, children + 2 + input.take() % 4);
                for (int c = 0; c < children; ++c) {
                    const uint8_t pick = input.take();
                    // Forward mostly: the next rows, with now and then a step back.
                    int32_t child = pick < 200 ? i + 1 + pick % 3 : pick % (count + 3) - 1;
                    if (pick == 0xFE) child = -1;
                    appendWord(row.space, child);
                }
                for (int pad = 0; pad < (shape >> 6); ++pad) appendWord(row.space, 0);
                break;
            }
            default: {
                const int length = input.take() % 48;
                row.nullSpace = false;
                for (int b = 0; b < length; ++b) row.space += static_cast<char>(input.take());
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

bool writeRows(const std::string& path, int strings, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int sx = 1; sx <= strings; ++sx) {
        const std::string text = "text " + std::to_string(sx) + (sx % 3 == 0 ? "\t|" : "");
        const std::string sql =
            "INSERT INTO stringsTab VALUES(" + std::to_string(sx) + ", '" + text + "');";
        ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO itemsTab VALUES(?1, ?2, ?3, ?4, ?5);", -1,
                                  &insert, nullptr) == SQLITE_OK;
    for (const Row& row : rows) {
        if (!ok) break;
        sqlite3_bind_int64(insert, 1, row.ix);
        sqlite3_bind_int64(insert, 2, row.px);
        sqlite3_bind_int64(insert, 3, row.tx);
        sqlite3_bind_int64(insert, 4, row.sx);
        if (row.nullSpace)
            sqlite3_bind_null(insert, 5);
        else
            sqlite3_bind_blob(insert, 5, row.space.data(), static_cast<int>(row.space.size()),
                              SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The bytes of a new, empty store, made once: each input starts from a copy.
const std::string& emptyStore() {
    static const std::string* const bytes = [] {
        const std::string path = quib::fuzz::freshFolder("store_template") + "/empty.quib";
        quib::HeadlessUi ui;
        quib::Store empty(ui);
        check(empty.DB_open(path));
        empty.DB_close();
        return new std::string(quib::fuzz::readBytes(path));
    }();
    return *bytes;
}

struct Skipped {
    size_t damagedLists = 0;
    size_t missingRows = 0;
};

Skipped skippedBy(const quib::HeadlessUi& ui) {
    Skipped skipped;
    for (const std::string& text : ui.messages()) {
        if (text.rfind("The child list of item ", 0) == 0) ++skipped.damagedLists;
        if (text.rfind("ERROR by initNode", 0) == 0) ++skipped.missingRows;
    }
    return skipped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const int strings = input.take() % 8;
    const std::vector<Row> rows = rowsFrom(input);
    const std::string folder = quib::fuzz::freshFolder("store_tree");
    const std::string path = folder + "/damaged.quib";
    quib::fuzz::writeBytes(path, emptyStore());
    check(writeRows(path, strings, rows));

    quib::HeadlessUi ui;
    quib::Store store(ui);
    check(store.DB_open(path));
    quib::TxCharList types;
    quib::Tree tree;
    quib::NodeRegistry registry;
    quib::TreeLoader loader(store, tree, registry, types, nullptr, ui);
    quib::TreeNode* root = loader.loadRoot();

    // Expand everything, as a user opening every level would.
    std::vector<quib::TreeNode*> pending{root};
    std::set<int32_t> loaded;  // every item at most once
    while (!pending.empty()) {
        quib::TreeNode* node = pending.back();
        pending.pop_back();
        if (node->data() > 0) check(loaded.insert(node->data()).second);
        loader.node_loadChildren(node);
        if (node->childCount() > 0) tree.setExpanded(node, true);
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    // What the loader left out: entries naming no item, a row that is not there, a loop or
    // an item loaded before. A damaged list is reported once per store.
    const Skipped skipped = skippedBy(ui);
    check(skipped.damagedLists <= 1 && skipped.missingRows <= loaded.size());
    const std::vector<std::string> copied =
        quib::copyItemTree(loader, root, types, input.take() & 1, false, input.take() & 1);
    check(copied.size() <= loaded.size());
    // The copy finds nothing new to leave out: the walk above loaded it all.
    const Skipped afterCopy = skippedBy(ui);
    check(afterCopy.damagedLists == skipped.damagedLists &&
          afterCopy.missingRows == skipped.missingRows);

    const quib::StoreCheck found = quib::checkStore(store, {false});
    check(found.readable);
    const bool anySkipped = skipped.damagedLists + skipped.missingRows > 0;
    if (anySkipped) check(!found.findings.empty());
    if (found.findings.empty()) {
        check(!anySkipped);
        check(copied.size() == rows.size());
    }
    store.DB_close();
    return 0;
}
