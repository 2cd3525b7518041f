// Saving the whole store as tree text.
#include "exchange/db2txt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "exchange/hot_notes_file.h"
#include "exchange/text_file_output.h"
#include "exchange/tree_text_format.h"
#include "model/type_ids.h"

namespace quib {

namespace {

constexpr int kRootIx = 1;
constexpr int kProgressStep = 10;

// The shape of the tree, read in one pass over the item rows: a few words per item, so a
// million items take some 25 MB, while the texts are fetched one by one as lines are written.
class StoredTree {
public:
    struct Item {
        int32_t ix;
        int32_t tx;
        int32_t sx;
        uint32_t firstChild;  // position in children()
        uint32_t childCount;
    };

    bool load(Store& store) {
        const bool read =
            store.scanItemRows([this](const IxRec& row, const std::vector<int32_t>& kids) {
                m_items.push_back({row.ix, row.tx, row.sx, static_cast<uint32_t>(m_children.size()),
                                   static_cast<uint32_t>(kids.size())});
                m_children.insert(m_children.end(), kids.begin(), kids.end());
                return true;
            });
        if (read) indexPositions();
        return read;
    }

    // Position of ix in items(), or -1.
    int find(int32_t ix) const {
        if (!m_positions.empty())
            return ix >= 0 && static_cast<size_t>(ix) < m_positions.size() ? m_positions[ix] : -1;
        // The rows came in ix order.
        auto it = std::lower_bound(m_items.begin(), m_items.end(), ix,
                                   [](const Item& item, int32_t value) { return item.ix < value; });
        return it != m_items.end() && it->ix == ix ? static_cast<int>(it - m_items.begin()) : -1;
    }

    const std::vector<Item>& items() const { return m_items; }
    int32_t child(uint32_t position) const { return m_children[position]; }

private:
    // A direct table from ix to position when the ix values are dense, as deletions leave
    // only small gaps; sparse ones are found by binary search.
    void indexPositions() {
        if (m_items.empty() || m_items.front().ix < 0) return;
        const size_t maxIx = static_cast<size_t>(m_items.back().ix);
        if (maxIx > 2 * m_items.size() + 1024) return;
        m_positions.assign(maxIx + 1, -1);
        for (size_t i = 0; i < m_items.size(); ++i)
            m_positions[static_cast<size_t>(m_items[i].ix)] = static_cast<int32_t>(i);
    }

    std::vector<Item> m_items;
    std::vector<int32_t> m_children;
    std::vector<int32_t> m_positions;
};

class TextSaver {
public:
    TextSaver(Store& store, const TxCharList& types, Ui& ui)
        : m_store(store), m_types(types), m_ui(ui) {}

    Db2TxtResult save(const std::string& path);

private:
    struct Level {
        uint32_t next;
        uint32_t end;
    };

    bool writeItem(int position, int depth);
    const std::string& textOf(int sx);

    Store& m_store;
    const TxCharList& m_types;
    Ui& m_ui;
    StoredTree m_tree;
    TextFileOutput m_output;
    std::string m_line;
    std::string m_text;
    std::vector<uint8_t> m_written;
    int m_lines = 0;
    int m_skipped = 0;
    bool m_missingStringShown = false;
};

const std::string& TextSaver::textOf(int sx) {
    if (m_store.readStringInto(sx, m_text)) return m_text;
    // The store shows its message once; a damaged store would otherwise show it per line.
    if (!m_missingStringShown) {
        m_missingStringShown = true;
        m_text = m_store.sx_sx2string(sx);
    } else {
        m_text = "ERROR sx2str = " + std::to_string(sx);
    }
    return m_text;
}

// Writes one line and reports progress; false when the user cancelled.
bool TextSaver::writeItem(int position, int depth) {
    const StoredTree::Item& item = m_tree.items()[position];
    m_written[position] = 1;
    m_line.clear();
    const bool blank = std::abs(item.tx) == txBlankLine;
    const std::string_view text = blank ? std::string_view() : std::string_view(textOf(item.sx));
    treetext::appendItemLine(m_line, depth, item.tx, text, m_types);
    m_output.write(m_line);
    if (++m_lines % kProgressStep == 0) {
        m_ui.progressSet(m_lines, std::to_string(m_lines));
        m_ui.processEvents();
    }
    return !m_ui.progressCancelled();
}

Db2TxtResult TextSaver::save(const std::string& path) {
    Db2TxtResult result;
    if (!m_tree.load(m_store)) {
        m_ui.message("db2txt: the items of the store cannot be read");
        return result;
    }
    const int root = m_tree.find(kRootIx);
    if (root < 0) {
        m_ui.message("db2txt: the store has no root item (ix 1)");
        return result;
    }
    if (!m_output.open(path)) {
        m_ui.message("db2txt: cannot write the file:\r" + path);
        return result;
    }
    m_written.assign(m_tree.items().size(), 0);
    m_ui.progressStart("db2txt", static_cast<int>(m_tree.items().size()));
    bool going = writeItem(root, 0);
    // One pending range of child positions per depth, as the walk goes down.
    std::vector<Level> levels;
    const auto push = [&](int position) {
        const StoredTree::Item& item = m_tree.items()[position];
        if (item.childCount > 0)
            levels.push_back({item.firstChild, item.firstChild + item.childCount});
    };
    push(root);
    while (going && !levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.end) {
            levels.pop_back();
            continue;
        }
        const int position = m_tree.find(m_tree.child(level.next++));
        if (position < 0 || m_written[position]) {
            ++m_skipped;
            continue;
        }
        going = writeItem(position, static_cast<int>(levels.size()));
        push(position);
    }
    m_ui.progressEnd();
    result.lines = m_lines;
    result.cancelled = !going;
    if (result.cancelled) return result;
    if (m_skipped > 0)
        m_ui.message("db2txt: " + std::to_string(m_skipped) +
                     " child list entries skipped (missing or repeated items)");
    result.saved = m_output.commit();
    if (!result.saved) m_ui.message("db2txt: cannot write the file:\r" + path);
    return result;
}

std::string storedHotNotes(Store& store) {
    int value = 0;
    std::string name;
    store.quIbTab_read(9, value, name);
    return name;
}

}  // namespace

Db2TxtResult db2txtSave(Store& store, const TxCharList& types, Ui& ui, const std::string& path,
                        const Db2TxtOptions& options) {
    if (!store.isOpen()) return {};
    Db2TxtResult result;
    store.setBulkCache(true);
    store.inOneReadSnapshot([&] { result = TextSaver(store, types, ui).save(path); });
    store.setBulkCache(false);
    if (!result.saved || !options.addHotNotes) return result;
    const std::string notes = options.hotNotesText ? *options.hotNotesText : storedHotNotes(store);
    if (!writeHotNotesFile(path, notes))
        ui.message("db2txt: cannot write the file:\r" + treetext::hotNotesPathFor(path));
    return result;
}

}  // namespace quib
