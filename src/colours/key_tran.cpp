// The colour names translator.
#include "colours/key_tran.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/ui.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

// Letter case as the C locale knows it (A to Z), without a call per character.
void lowerInPlace(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
}

// The first eight bytes, the first one highest, so that numbers order as the texts do; a
// shorter text is padded with zero bytes, so equal numbers still need the texts compared.
uint64_t prefixOf(std::string_view text) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return prefix;
}

std::string lowered(std::string text) {
    lowerInPlace(text);
    return text;
}

std::string trimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

struct Entry {
    std::string key;
    std::string value;
};

// A line counts only with "=" after at least one character and a value after it.
bool splitLine(const std::string& line, Entry& entry) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == line.size()) return false;
    entry.key = line.substr(0, equals);
    entry.value = line.substr(equals + 1, TKeyTran::kMaxValue);
    return true;
}

std::vector<std::string> splitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const size_t length = end > start && bytes[end - 1] == '\r' ? end - start - 1 : end - start;
        lines.emplace_back(bytes, start, length);
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool TKeyTran::load(const std::string& path) {
    std::string bytes;
    if (!fileExists(path) || !readWholeFile(path, bytes)) return false;
    m_path = path;
    m_lines = splitLines(bytes);
    m_loaded = true;
    sortAndIndex();
    return true;
}

void TKeyTran::sortAndIndex() {
    // All lines are lowered into one buffer, the sort moves only line numbers, and the
    // indexes point into the buffer: a large file costs a few allocations, not one per line.
    const size_t count = m_lines.size();
    std::vector<size_t> start(count + 1, 0);
    for (size_t i = 0; i < count; ++i) start[i + 1] = start[i] + m_lines[i].size();
    m_lowerText.clear();
    m_lowerText.reserve(start[count]);
    for (const auto& line : m_lines) m_lowerText += line;
    lowerInPlace(m_lowerText);
    const auto lowerOf = [this, &start](uint32_t i) {
        return std::string_view(m_lowerText).substr(start[i], start[i + 1] - start[i]);
    };
    // The sort compares the first eight bytes as one number and reads the lines only on a tie.
    struct Sorting {
        uint64_t prefix;
        uint32_t line;
    };
    std::vector<Sorting> sorting(count);
    for (uint32_t i = 0; i < count; ++i) sorting[i] = {prefixOf(lowerOf(i)), i};
    std::stable_sort(sorting.begin(), sorting.end(),
                     [&lowerOf](const Sorting& a, const Sorting& b) {
                         if (a.prefix != b.prefix) return a.prefix < b.prefix;
                         return lowerOf(a.line) < lowerOf(b.line);
                     });
    std::vector<uint32_t> order(count);
    for (uint32_t at = 0; at < count; ++at) order[at] = sorting[at].line;
    std::vector<std::string> sorted;
    sorted.reserve(count);
    for (uint32_t i : order) sorted.push_back(std::move(m_lines[i]));
    m_lines = std::move(sorted);
    m_keys.reset(count);
    m_values.reset(count);
    for (uint32_t at = 0; at < count; ++at) {
        const std::string_view line = lowerOf(order[at]);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == line.size()) continue;
        m_keys.add(line.substr(0, equals), at);
        m_values.add(line.substr(equals + 1, kMaxValue), at);
    }
}

bool TKeyTran::valueUsed(const std::string& value) const {
    const std::string wanted = lowered(value);
    return m_values.find(wanted) != TextIndex::kNone;
}

std::string TKeyTran::giveItem(const std::string& item, bool byKey, bool createMissing) {
    if (item.empty()) {
        m_ui.message("empty item in keyTran.giveItem");
        return {};
    }
    const auto& index = byKey ? m_keys : m_values;
    const std::string wanted = lowered(item);
    const uint32_t found = index.find(wanted);
    Entry entry;
    if (found != TextIndex::kNone && splitLine(m_lines[found], entry))
        return byKey ? entry.value : entry.key;
    if (!createMissing || !byKey) return {};
    size_t number = m_lines.size() + 1;
    while (valueUsed("def " + std::to_string(number))) ++number;
    const std::string name = "def " + std::to_string(number);
    m_lines.push_back(item + "=" + name);
    sortAndIndex();
    save();
    return name;
}

bool TKeyTran::change(const std::string& reference, const std::string& newValue) {
    const std::string key = trimmed(reference);
    const std::string value = trimmed(newValue);
    if (key.empty() || value.empty()) {
        m_ui.message("empty set part in keyTran.change");
        return false;
    }
    if (valueUsed(value)) return false;
    const std::string wanted = lowered(key);
    const uint32_t found = m_keys.find(wanted);
    if (found == TextIndex::kNone) {
        m_ui.message("keyTran.change: referenz not found = " + key);
        return false;
    }
    m_lines[found] = key + "=" + value;
    sortAndIndex();
    return save();
}

bool TKeyTran::close(bool save) {
    if (!m_loaded) return false;
    if (save) this->save();
    m_loaded = false;
    m_path.clear();
    m_lines.clear();
    m_lowerText.clear();
    m_keys.clear();
    m_values.clear();
    return true;
}

bool TKeyTran::save() {
    if (m_path.empty()) return false;
    std::string bytes;
    for (const auto& line : m_lines) bytes += line + "\r\n";
    std::string error;
    if (writeFileAtomically(m_path, bytes, &error)) return true;
    m_ui.message("The colour names file could not be written:\r" + m_path + "\r" + error);
    return false;
}

}  // namespace quib
