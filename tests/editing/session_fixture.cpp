/*
 * Builds stores from tab-indented lines, opens them in a HeadlessSession, and reads them back for
 * the editing tests. writeStore tracks the last item at each depth and appends each new item to
 * its parent's child list. TreeTest::SetUp points the data folder and store path into temporary
 * folders. SessionTest::open then writes the store, creates an Open holding the view and the
 * session, opens the store and loads every level. image() reads the file through a connection of
 * its own, so it shows only what the store has written to disk.
 */
#include "editing/session_fixture.h"

#include <filesystem>
#include <functional>
#include <ostream>

#include "model/type_table.h"
#include "store/store.h"
#include "store/store_fixture.h"
#include "tree/tree_dump.h"
#include "tree/tree_loader.h"
#include "util/integer_list.h"

namespace quib::test {

namespace {

// Depth-first and parent before children, so the first match in that order wins; a null node gives
// null.
TreeNode* findNode(TreeNode* node, const std::string& text) {
    if (!node) return nullptr;
    if (node->text() == text) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (TreeNode* found = findNode(node->child(i), text)) return found;
    return nullptr;
}

}  // namespace

void writeStore(const std::string& path, const std::vector<std::string>& lines) {
    TxCharList types;
    TestUi ui;
    Store store(ui);
    ASSERT_TRUE(store.DB_open(path));
    std::vector<int> parents;  // the last item of each depth
    writeTree(store, [&] {
        for (const std::string& line : lines) {
            // A line made only of tabs gets its whole length as depth and an empty typed text.
            size_t depth = line.find_first_not_of('\t');
            if (depth == std::string::npos) depth = line.size();
            std::string typed = line.substr(depth);
            int tx = 7;
            int sx = 0;
            if (!typed.empty()) {
                // The type comes from the typed chars, and only the text after those chars is
                // stored as the string.
                tx = types.tx_string2IconID(typed);
                sx = store.sx_putString(types.tx_cutTxChars(typed, true));
            }
            // Each line may be at most one level deeper than the line before, since the parent is
            // read from parents[depth - 1].
            int px = depth == 0 ? 0 : parents[depth - 1];
            store.ixRec() = {0, px, tx, sx};
            int ix = store.ix_New();
            ASSERT_GT(ix, 0);
            // The parent's child list is read, extended and written back, so children keep the
            // order of the lines.
            if (px) {
                store.ix_Space_Read(px);
                store.spaceList().add(ix);
                store.ix_Space_Write(px);
            }
            // This makes parents[depth] the new item and drops deeper entries. After "\t\t. two",
            // parents is [Root, one, two]; the next line "\t; four" at depth 1 leaves [Root,
            // four].
            parents.resize(depth);
            parents.push_back(ix);
        }
    });
    store.settingsRows().selected = 1;
    store.DB_close();
}

// Used by gtest to print StoreImage values when an equality check fails.
std::ostream& operator<<(std::ostream& out, const StoreImage& image) {
    for (const auto& [ix, row] : image.rows) {
        out << ix << " px=" << row.px << " tx=" << row.tx << " '" << row.text << "' [";
        auto children = image.children.find(ix);
        if (children != image.children.end())
            for (int32_t child : children->second) out << child << ' ';
        out << "]\n";
    }
    out << "strings:";
    for (const std::string& s : image.strings) out << " '" << s << "'";
    return out;
}

void TreeTest::SetUp() {
    // The last argument 1 overwrites any value already set.
    setenv("QUIB_DATA_DIR", data.path().c_str(), 1);
    std::filesystem::create_directories(data.file("db-defaults"));
    storePath = home.file("Documents/quIb - db-files/edit.quib");
    std::filesystem::create_directories(home.file("Documents/quIb - db-files"));
}

void TreeTest::loadAll(TreeNode* node) {
    if (!node) return;
    session().loader().node_loadChildren(node);
    // Only nodes that have children are expanded, after their children are loaded.
    if (node->childCount() > 0) session().tree().setExpanded(node, true);
    for (int i = 0; i < node->childCount(); ++i) loadAll(node->child(i));
}

TreeNode* TreeTest::node(const std::string& text) {
    loadAll(root());
    TreeNode* found = findNode(root(), text);
    EXPECT_NE(found, nullptr) << "no node shows " << text;
    return found;
}

std::string TreeTest::dump() {
    loadAll(root());
    return dumpTree(root());
}

void TreeTest::edit(TreeNode* node, const std::string& typed) {
    // A failing ASSERT returns from edit() only, so endEdit is not called, but the test goes on.
    ASSERT_TRUE(editor().beginEdit(node).has_value());
    editor().endEdit(typed);
}

StoreImage TreeTest::image() {
    StoreImage image;
    store::Database db;
    // A separate read-only connection, independent of the session's open store.
    EXPECT_EQ(db.open(storePath, SQLITE_OPEN_READONLY), SQLITE_OK);
    store::Statement rows;
    rows.prepare(db.get(),
                 "SELECT ix, px, tx, COALESCE(strings, ''), space FROM itemsTab "
                 "LEFT JOIN stringsTab USING (sx) ORDER BY ix;");
    while (rows.step() == SQLITE_ROW) {
        int ix = rows.columnInt(0);
        image.rows[ix] = {rows.columnInt(1), rows.columnInt(2), rows.columnText(3)};
        int size = 0;
        // A NULL space column gives no blob, and then the row gets no children entry at all.
        if (const void* blob = rows.columnBlob(4, size)) {
            TIntegerList list;
            list.readRaw(blob, size);
            image.children[ix] = list.values();
        }
    }
    store::Statement strings;
    // The strings are sorted by text, so two stores compare equal even when their string numbers
    // differ.
    strings.prepare(db.get(), "SELECT strings FROM stringsTab ORDER BY strings;");
    while (strings.step() == SQLITE_ROW) image.strings.push_back(strings.columnText(0));
    return image;
}

void TreeTest::execRaw(const std::string& sql) {
    store::Database db;
    ASSERT_EQ(db.open(storePath, SQLITE_OPEN_READWRITE), SQLITE_OK);
    ASSERT_EQ(db.exec(sql.c_str()), SQLITE_OK) << sql;
}

SessionTest::Open::Open(Ui& ui, Settings& settings, Clipboard& clipboard, const std::string& home)
    : session(ui, settings, &clipboard) {
    session.shell.useHome(home);
    // The clock is fixed so that stamps written during a test are the same on every run.
    session.clock.set({2026, 12, 11, 9, 30, 0});
    session->setView(&view);
}

void SessionTest::TearDown() {
    // The store is closed while the session still exists; resetting m_open then destroys both.
    if (m_open && store().isOpen()) store().DB_close();
    m_open.reset();
}

void SessionTest::open(const std::vector<std::string>& lines, Ui* answers) {
    // A test may open several stores in turn: the one before is closed and its file goes.
    if (m_open && store().isOpen()) store().DB_close();
    m_open.reset();
    // Removes the previous file, so writeStore never adds to an old store.
    std::filesystem::remove(storePath);
    writeStore(storePath, lines);
    // The session is built with answers when one is given, otherwise with the fixture's ui.
    m_open = std::make_unique<Open>(answers ? *answers : ui, settings, clipboard, home.path());
    ASSERT_TRUE(store().DB_open(storePath));
    session().showFirstLevel();
    loadAll(root());
    select(root());
}

void SessionTest::reopen() {
    ASSERT_TRUE(store().DB_close());
    // The session is reset between closing and reopening, so only what showFirstLevel loads is in
    // the tree.
    session().reset();
    ASSERT_TRUE(store().DB_open(storePath));
    session().showFirstLevel();
}

}  // namespace quib::test
