/*
 * Turns a set of found strings into sorted key lines in three steps. registerStrings numbers every
 * string by its position and records, in TKM_sx and TKM_keys, which keys each string carries and
 * which strings carry each key. keyLine then walks a key's strings back to their keys to find its
 * companions. Finally every line is sorted in the case-folded order that keyTextBefore and
 * sortFolded share. The registries are local to collectKeyLines, so nothing outlives one run.
 */
#include "keys/key_lines.h"

#include <algorithm>

#include "keys/key_registry.h"
#include "keys/key_scan.h"
#include "search/search_text.h"

namespace quib {

namespace {

// The UI processes events at strings 0, 200, 400 and so on, which lets the window repaint during a
// long run.
constexpr int kRepaintStep = 200;

// Registers every string and its keys; false after a failure told to the user.
bool registerStrings(const std::vector<StringHit>& strings, Ui& ui, TKM_sx& sxs, TKM_keys& keys) {
    for (size_t i = 0; i < strings.size(); ++i) {
        if (i % kRepaintStep == 0) ui.processEvents();
        const StringHit& hit = strings[i];
        if (hit.sx <= 0) {
            ui.message("KM break error: sx not found for: " + hit.text + "\r" +
                       "i = " + std::to_string(i));
            return false;
        }
        // Each item is numbered by its position, and each pass either adds one item or returns, so
        // string number i is item i. companions relies on this when it looks up sxs.item by a
        // string number.
        TKM_sx_item* item = sxs.add(hit.sx);
        if (!item) {
            ui.message("KM error: sx already noted");
            return false;
        }
        for (const std::string& key : keysOfText(hit.text))
            item->addKey(keys.add(key, static_cast<int>(i)));
    }
    return true;
}

// Sorted as keyTextBefore sorts, each text folded once.
template <typename Text>
void sortFolded(std::vector<int>& numbers, const Text& text) {
    std::vector<std::string> folded(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) folded[i] = lowerCp1252(text(numbers[i]));
    std::vector<size_t> order(numbers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Ties in the folded text fall back to the raw bytes, so "Plan::" (0x50) sorts before "plan::"
    // (0x70). Folding each text before the sort means no comparison folds it again.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (folded[a] != folded[b]) return folded[a] < folded[b];
        return text(numbers[a]) < text(numbers[b]);
    });
    std::vector<int> sorted(numbers.size());
    for (size_t i = 0; i < order.size(); ++i) sorted[i] = numbers[order[i]];
    numbers.swap(sorted);
}

std::vector<int> sortedKeys(const TKM_keys& keys, std::vector<int> numbers) {
    sortFolded(numbers, [&keys](int k) -> const std::string& { return keys.text(k); });
    return numbers;
}

// The keys that share a string with `key`, each once.
std::vector<int> companions(int key, const TKM_sx& sxs, const TKM_keys& keys) {
    std::vector<int> found;
    const TIntegerList& strings = keys.strings(key);
    for (int i = 0; i < strings.count(); ++i) {
        const TIntegerList& carried = sxs.item(strings.itemAt(i)).keys();
        for (int j = 0; j < carried.count(); ++j)
            if (carried.itemAt(j) != key) found.push_back(carried.itemAt(j));
    }
    // A companion that shares several strings with the key is found once per string, so numbers
    // are deduplicated before they are put in text order.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return sortedKeys(keys, std::move(found));
}

std::string keyLine(int key, const TKM_sx& sxs, const TKM_keys& keys) {
    const std::string& text = keys.text(key);
    const std::vector<int> others = companions(key, sxs, keys);
    // A key without companions is an orphan when exactly one string carries it and a single when
    // more than one does.
    if (others.empty())
        return std::string(keys.strings(key).count() == 1 ? kOrphanHead : kSingleHead) + text;
    std::string line = std::string(kUnitedHead) + text;
    for (int other : others) line += " .. " + keys.text(other);
    return line;
}

}  // namespace

bool keyTextBefore(const std::string& a, const std::string& b) {
    const std::string la = lowerCp1252(a);
    const std::string lb = lowerCp1252(b);
    return la != lb ? la < lb : a < b;
}

void sortLines(std::vector<std::string>& lines) {
    std::vector<int> numbers(lines.size());
    for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i);
    sortFolded(numbers, [&lines](int i) -> const std::string& { return lines[i]; });
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (int i : numbers) sorted.push_back(std::move(lines[i]));
    lines.swap(sorted);
}

bool collectKeyLines(const std::vector<StringHit>& strings, Ui& ui,
                     std::vector<std::string>& lines) {
    lines.clear();
    TKM_sx sxs;
    TKM_keys keys;
    if (!registerStrings(strings, ui, sxs, keys)) return false;
    std::vector<int> all(keys.count());
    for (int k = 0; k < keys.count(); ++k) all[k] = k;
    for (int key : sortedKeys(keys, std::move(all))) {
        if (keys.strings(key).count() == 0) {
            ui.message("ERROR: no sx in key = " + keys.text(key));
            lines.clear();
            return false;
        }
        lines.push_back(keyLine(key, sxs, keys));
    }
    // Sorting again as whole texts lets the heads group the lines: orphan, then single, then
    // united, each in key order. KeyLookup's prefix search depends on this order.
    sortLines(lines);
    return true;
}

bool storeKeyLines(Store& store, Ui& ui, std::vector<std::string>& lines) {
    std::vector<StringHit> strings;
    store.sx_DB_findWord("::", strings, true);
    return collectKeyLines(strings, ui, lines);
}

}  // namespace quib
