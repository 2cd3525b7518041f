// The tree text reader as the text import uses it: the bytes are a text file, imported into a
// scratch store and saved back as text. Every imported line keeps its place and its depth
// (deeper ones are written at the deepest indent), the saved text holds exactly the imported
// lines and (unless it holds control bytes) it imports whole with the same depths; after one
// more round the saved text no longer changes (the canonical form). A refused or failed import
// leaves no store file.
#include <algorithm>
#include <string>
#include <vector>

#include "exchange/db2txt.h"
#include "exchange/tree_text_format.h"
#include "exchange/txt2db.h"
#include "fuzz/fuzz_scratch.h"
#include "model/type_table.h"
#include "platform/headless_ui.h"
#include "store/store.h"
#include "util/file_helpers.h"

namespace {

using quib::fuzz::check;

// The depth the import gives each line that is not empty: the first is the root, a line
// without a tab goes just below it.
std::vector<size_t> importDepths(const std::string& text) {
    std::vector<size_t> depths;
    for (const std::string& line : quib::fuzz::splitLines(text)) {
        if (line.empty()) continue;
        const size_t tabs = quib::fuzz::leadingTabs(line);
        depths.push_back(depths.empty() ? tabs : std::max<size_t>(tabs, 1));
    }
    return depths;
}

struct RoundTrip {
    quib::Txt2DbResult imported;
    bool saved = false;
    std::string text;  // the saved text
};

RoundTrip importAndSave(const std::string& folder, const std::string& name,
                        const std::string& text) {
    quib::HeadlessUi ui;
    quib::TxCharList types;
    quib::Store store(ui);
    const std::string textPath = folder + "/" + name + ".txt";
    const std::string storePath = folder + "/" + name + ".quib";
    quib::fuzz::writeBytes(textPath, text);
    RoundTrip trip;
    trip.imported = quib::txt2db(store, types, ui, textPath, storePath);
    check(trip.imported.created == quib::fileExists(storePath));
    if (!trip.imported.created) return trip;
    const std::string outPath = folder + "/" + name + "-saved.txt";
    trip.saved = quib::db2txtSave(store, types, ui, outPath).saved;
    if (trip.saved) trip.text = quib::fuzz::readBytes(outPath);
    store.DB_close();
    return trip;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = quib::fuzz::freshFolder("tree_text");
    const std::string text(reinterpret_cast<const char*>(data), size);
    const RoundTrip first = importAndSave(folder, "first", text);
    if (!first.imported.created) return 0;
    check(first.saved);

    const std::vector<size_t> depths = importDepths(text);
    const std::vector<std::string> saved = quib::fuzz::splitLines(first.text);
    check(static_cast<int>(saved.size()) == first.imported.lines);
    check(saved.size() <= depths.size());
    if (first.imported.complete) check(saved.size() == depths.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        const size_t written = std::min<size_t>(depths[i], quib::treetext::kMaxIndent);
        check(quib::fuzz::leadingTabs(saved[i]) == written);
    }

    // Stray control bytes stay in the items; in a shorter saved text they may be enough for
    // the import to take it for a binary file. The next round is for texts without them.
    if (std::any_of(first.text.begin(), first.text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
        }))
        return 0;

    // A stored text that starts like type chars reads back as typed, so the first save may
    // still change on the next round; from the second save on the text stays as it is.
    const RoundTrip second = importAndSave(folder, "second", first.text);
    check(second.imported.created && second.imported.complete && second.saved);
    check(second.imported.lines == first.imported.lines);
    const std::vector<std::string> again = quib::fuzz::splitLines(second.text);
    check(again.size() == saved.size());
    for (size_t i = 0; i < saved.size(); ++i)
        check(quib::fuzz::leadingTabs(again[i]) == quib::fuzz::leadingTabs(saved[i]));
    if (second.text != first.text) {
        const RoundTrip third = importAndSave(folder, "third", second.text);
        check(third.imported.complete && third.saved && third.text == second.text);
    }
    return 0;
}
