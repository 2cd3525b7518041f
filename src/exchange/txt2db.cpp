// Building a new store from tree text.
#include "exchange/txt2db.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "exchange/hot_notes_file.h"
#include "exchange/text_file_lines.h"
#include "exchange/tree_text_format.h"
#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "store/batch.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

constexpr int kRootIx = 1;
constexpr int kProgressStep = 10;

std::string illegalDepthText(int line) {
    return "illegal tab-wide in line: " + std::to_string(line);
}

// The open levels of the text: one per depth below the root, each with its parent's ix and
// the children collected so far. A level's child list is written once, when it closes.
class OpenLevels {
public:
    explicit OpenLevels(Store& store) : m_store(store) {}

    int count() const { return m_open; }
    int32_t parentAt(int depth) const { return m_levels[depth - 1].parent; }

    void open(int32_t parent) {
        if (static_cast<int>(m_levels.size()) == m_open) m_levels.emplace_back();
        Level& level = m_levels[m_open++];
        level.parent = parent;
        level.children.clear();  // keeps the capacity for the next level at this depth
    }

    void add(int depth, int32_t ix) { m_levels[depth - 1].children.push_back(ix); }

    // Closes every level deeper than `depth`, writing its child list. False when a write
    // failed.
    bool closeDeeperThan(int depth) {
        bool ok = true;
        for (; m_open > depth; --m_open) {
            const Level& level = m_levels[m_open - 1];
            if (!level.children.empty())
                ok = m_store.writeChildListBulk(level.parent, level.children) && ok;
        }
        return ok;
    }

private:
    struct Level {
        int32_t parent = 0;
        std::vector<int32_t> children;
    };

    Store& m_store;
    std::vector<Level> m_levels;
    int m_open = 0;
};

class TextImporter {
public:
    TextImporter(Store& store, const TxCharList& types, Ui& ui)
        : m_store(store), m_types(types), m_ui(ui), m_levels(store) {}

    Txt2DbResult run(const std::string& textPath, const std::string& storePath);

private:
    bool sourceAccepted(const TextFileFacts& facts, const std::string& textPath);
    bool importLines(TextLineReader& reader, int total);
    bool importLine(std::string_view line, int number);
    void finish(std::chrono::steady_clock::duration took);

    Store& m_store;
    const TxCharList& m_types;
    Ui& m_ui;
    OpenLevels m_levels;
    std::string m_text;
    bool m_utf8 = false;        // the text file is UTF-8: each line is converted
    std::string m_converted;
    Txt2DbResult m_result;
};

bool TextImporter::sourceAccepted(const TextFileFacts& facts, const std::string& textPath) {
    if (!facts.readable) {
        m_ui.message("txt2db: the text file cannot be read:\r" + textPath);
        return false;
    }
    if (facts.binary) {
        m_ui.message("txt2db: not a text file (it holds binary data), nothing imported:\r" +
                     textPath);
        return false;
    }
    if (facts.lines == 0) {
        m_ui.message("file empty");
        return false;
    }
    if (facts.firstLineTabbed) {
        m_ui.message(illegalDepthText(1) +
                     "\r\rThe first line is the top item and must not begin with a tab. "
                     "Nothing imported.");
        return false;
    }
    return true;
}

// One line: its depth, its type and text, its row, and its place in its parent's list.
// False when the import has to stop at this line.
bool TextImporter::importLine(std::string_view line, int number) {
    size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t') ++tabs;
    const bool root = number == 1;
    int depth = static_cast<int>(tabs);
    if (!root && depth == 0) {
        // One top item per store: a further line without a tab goes under it.
        depth = 1;
        ++m_result.movedUnderTop;
    }
    if ((root && tabs > 0) || (!root && depth > m_levels.count())) {
        m_ui.message(illegalDepthText(number));
        return false;
    }
    treetext::replaceInnerTabs(line.substr(tabs), m_text);
    if (m_text.size() > treetext::kMaxTextLength) {
        m_text.resize(treetext::kMaxTextLength);
        ++m_result.shortened;
    }
    int tx = m_types.tx_string2IconID(m_text);
    const std::string stored = m_types.tx_cutTxChars(m_text, true);
    int sx = 0;
    if (!stored.empty() || root) sx = m_store.internStringBulk(stored);
    if (stored.empty()) tx = txBlankLine;
    if (root) tx = txQuibIcon;

    if (!m_levels.closeDeeperThan(depth)) {
        m_ui.message("txt2db: a child list could not be written, stopped in line: " +
                     std::to_string(number));
        return false;
    }
    const int32_t px = root ? kRootIx : m_levels.parentAt(depth);
    const int ix = m_store.insertItemBulk(px, tx, sx);
    if (ix < 0 || (root && ix != kRootIx)) {
        m_ui.message("txt2db: the item could not be stored, stopped in line: " +
                     std::to_string(number));
        return false;
    }
    if (!root) m_levels.add(depth, ix);
    m_levels.open(ix);
    ++m_result.lines;
    return true;
}

bool TextImporter::importLines(TextLineReader& reader, int total) {
    const std::string ofTotal = " / " + std::to_string(total);
    std::string_view line;
    int number = 0;
    while (reader.next(line)) {
        if (line.empty()) continue;
        if (m_ui.progressCancelled()) {
            m_result.cancelled = true;
            return false;
        }
        if (m_utf8) {
            // A byte order mark only says how the rest is written.
            if (number == 0 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
            m_converted = repairChars(std::string(line));
            line = m_converted;
            if (line.empty()) continue;
        }
        if (!importLine(line, ++number)) return false;
        if (number % kProgressStep == 0) m_ui.progressSet(number, std::to_string(number) + ofTotal);
        m_ui.processEvents();
    }
    if (reader.failed()) {
        m_ui.message("txt2db: reading the text file failed after line: " + std::to_string(number));
        return false;
    }
    return true;
}

// Settings row 9, the counters and the closing messages; the rows are already committed.
void TextImporter::finish(std::chrono::steady_clock::duration took) {
    m_store.ix_countGet();
    m_store.sx_countGet();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(took).count();
    m_result.statusText =
        std::to_string(m_result.lines) + " item in " + std::to_string(seconds) + " sec";
    if (m_result.cancelled) m_ui.message("Database incomplete by trancitation <!!!>");
    if (m_result.movedUnderTop > 0) m_ui.message(movedUnderTopText(m_result.movedUnderTop));
    if (m_result.shortened > 0) {
        m_ui.beep();
        m_ui.message(std::to_string(m_result.shortened) + " string(s) shortened");
    }
}

Txt2DbResult TextImporter::run(const std::string& textPath, const std::string& storePath) {
    if (fileExists(storePath)) {
        m_ui.message("Database already exists <!>");
        return m_result;
    }
    if (m_store.isOpen()) m_store.DB_close();
    // Everything that can refuse the text is checked before the store file exists.
    const TextFileFacts facts = scanTextFile(textPath);
    if (!sourceAccepted(facts, textPath)) return m_result;
    m_utf8 = facts.utf8;
    TextLineReader reader;
    if (!reader.open(textPath)) {
        m_ui.message("txt2db: the text file cannot be read:\r" + textPath);
        return m_result;
    }
    if (!m_store.DB_open(storePath)) return m_result;
    if (m_store.existedBeforeOpen()) {
        // Made by someone else in the meantime: never import into it.
        m_ui.message("Database already exists <!>");
        return m_result;
    }
    m_result.created = true;

    const auto start = std::chrono::steady_clock::now();
    m_ui.setBusy(true);
    m_ui.progressStart("txt2db", facts.lines);
    m_store.setBulkCache(true);
    bool committed = false;
    try {
        store::Batch batch(m_store);
        m_result.complete = batch.ok() && importLines(reader, facts.lines);
        // Whatever stopped the import, the lines read so far keep their child lists.
        if (!m_levels.closeDeeperThan(0)) m_result.complete = false;
        if (std::optional<std::string> notes = readHotNotesFile(textPath, m_ui)) {
            m_store.quIbTab_write(9, m_result.lines, *notes);
            m_store.settingsRows().hotNotes = *notes;
            m_result.hotNotes = std::move(notes);
        }
        committed = batch.commit();
    } catch (const std::bad_alloc&) {
        m_ui.message("txt2db: out of memory; the import was stopped");
    }
    m_store.setBulkCache(false);
    m_ui.progressEnd();
    m_ui.setBusy(false);
    if (!committed) {
        // An empty store left behind would only block the next import of the same text.
        m_store.DB_close();
        ::unlink(toOsPath(storePath).c_str());
        ::unlink(toOsPath(storePath + "-journal").c_str());
        m_result = {};
        return m_result;
    }
    finish(std::chrono::steady_clock::now() - start);
    return m_result;
}

}  // namespace

std::string movedUnderTopText(int lines) {
    return "txt2db: " + std::to_string(lines) +
           " further line(s) without a leading tab were put under the first line: the first "
           "line is the top item of the store, and every other line is below it.";
}

std::string storePathForText(const std::string& textPath) {
    return treetext::replaceExtension(textPath, ".quib");
}

Txt2DbResult txt2db(Store& store, const TxCharList& types, Ui& ui, const std::string& textPath,
                    const std::string& storePath) {
    return TextImporter(store, types, ui).run(textPath, storePath);
}

}  // namespace quib
