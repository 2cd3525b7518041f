// Saving the whole store as tree text.
#include "exchange/db2txt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string_view>
#include <vector>

#include "exchange/hot_notes_file.h"
#include "exchange/tree_text_format.h"
#include "model/type_ids.h"
#include "util/cp1252.h"
#include "util/file_writer.h"

namespace quib {

namespace {

constexpr int kRootIx = 1;
constexpr int kProgressStep = 10;

// The tree with its texts, read in one pass over the item rows joined with their strings: a
// few words per item plus the text bytes, so a million items take some 60 MB. A statement per
// string, as lines are written, would cost more than the whole rest of the save.
class StoredTree {
public:
    struct Item {
        int32_t ix;
        int32_t tx;
        int32_t sx;
        uint32_t firstChild;  // position in children()
        uint32_t childCount;
        uint64_t textStart;  // in the text bytes; kNoText when the string is missing
        uint32_t textLength;
    };
    static constexpr uint64_t kNoText = UINT64_MAX;

    bool load(Store& store) {
        const bool read =
            store.scanItemRowsWithText([this](const IxRec& row, const std::vector<int32_t>& kids,
                                              const std::string_view* text) {
                const bool blank = std::abs(row.tx) == txBlankLine;
                const uint64_t start = blank ? 0 : text ? keep(*text) : kNoText;
                m_items.push_back({row.ix, row.tx, row.sx, static_cast<uint32_t>(m_children.size()),
                                   static_cast<uint32_t>(kids.size()), start,
                                   text && !blank ? static_cast<uint32_t>(text->size()) : 0});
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
    std::string_view text(const Item& item) const {
        if (item.textLength == 0) return {};
        const std::string& block = m_blocks[item.textStart >> 32];
        return std::string_view(block).substr(item.textStart & 0xFFFFFFFFu, item.textLength);
    }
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
    // The text bytes go into blocks of a fixed size, never moved once written: one growing
    // string would need twice its size while it is copied to a larger one.
    uint64_t keep(std::string_view text) {
        if (text.empty()) return 0;
        if (m_blocks.empty() || m_blocks.back().size() + text.size() > m_blocks.back().capacity()) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(std::max(kBlockBytes, text.size()));
        }
        std::string& block = m_blocks.back();
        const uint64_t start = (static_cast<uint64_t>(m_blocks.size() - 1) << 32) | block.size();
        block.append(text);
        return start;
    }

    static constexpr size_t kBlockBytes = size_t{4} << 20;
    std::vector<int32_t> m_positions;
    std::deque<std::string> m_blocks;
};

class TextSaver {
public:
    TextSaver(Store& store, const TxCharList& types, Ui& ui, const Db2TxtOptions& options)
        : m_store(store), m_types(types), m_ui(ui), m_utf8(options.utf8),
          m_untyped(options.untyped), m_untabbed(options.untabbed) {}

    Db2TxtResult save(const std::string& path);

private:
    struct Level {
        uint32_t next;
        uint32_t end;
    };

    bool writeItem(int position, int depth);
    std::string_view textOf(const StoredTree::Item& item);

    Store& m_store;
    const TxCharList& m_types;
    Ui& m_ui;
    bool m_utf8;
    bool m_untyped;
    bool m_untabbed;
    StoredTree m_tree;
    FileWriter m_output;
    std::string m_line;
    std::string m_text;
    std::vector<uint8_t> m_written;
    int m_lines = 0;
    int m_skipped = 0;
    bool m_missingStringShown = false;
};

std::string_view TextSaver::textOf(const StoredTree::Item& item) {
    if (item.textStart != StoredTree::kNoText) return m_tree.text(item);
    const int sx = item.sx;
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
    const std::string_view text = blank ? std::string_view() : textOf(item);
    // A blank line keeps its blank; other items untyped are written as plain items.
    const int tx = m_untyped && !blank ? txFileDir : item.tx;
    treetext::appendItemLine(m_line, m_untabbed ? 0 : depth, tx, text, m_types);
    if (m_utf8)
        m_output.write(cp1252ToUtf8(m_line));
    else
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
        m_ui.message("db2txt: cannot write the file:\r" + path + "\r" + m_output.error());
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
    if (!result.saved)
        m_ui.message("db2txt: cannot write the file:\r" + path + "\r" + m_output.error());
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
    store.inOneReadSnapshot([&] { result = TextSaver(store, types, ui, options).save(path); });
    store.setBulkCache(false);
    if (!result.saved || !options.addHotNotes) return result;
    const std::string notes = options.hotNotesText ? *options.hotNotesText : storedHotNotes(store);
    if (!writeHotNotesFile(path, notes))
        ui.message("db2txt: cannot write the file:\r" + treetext::hotNotesPathFor(path));
    return result;
}

}  // namespace quib
