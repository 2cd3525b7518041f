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
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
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
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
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
    // Each line is lowered once and the sort moves only indexes; the look-up indexes point
    // into the kept lowered lines, so a large file loads near the cost of the sort itself.
    std::vector<std::string> lower;
    lower.reserve(m_lines.size());
    for (const auto& line : m_lines) lower.push_back(lowered(line));
    std::vector<uint32_t> order(m_lines.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&lower](uint32_t a, uint32_t b) { return lower[a] < lower[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(m_lines.size());
    m_lower.clear();
    m_lower.reserve(m_lines.size());
    for (uint32_t i : order) {
        sorted.push_back(std::move(m_lines[i]));
        m_lower.push_back(std::move(lower[i]));
    }
    m_lines = std::move(sorted);
    m_keys.clear();
    m_values.clear();
    m_keys.reserve(m_lines.size());
    m_values.reserve(m_lines.size());
    for (size_t i = 0; i < m_lower.size(); ++i) {
        const std::string_view line = m_lower[i];
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == line.size()) continue;
        m_keys.emplace(line.substr(0, equals), i);
        m_values.emplace(line.substr(equals + 1, kMaxValue), i);
    }
}

bool TKeyTran::valueUsed(const std::string& value) const {
    const std::string wanted = lowered(value);
    return m_values.count(wanted) != 0;
}

std::string TKeyTran::giveItem(const std::string& item, bool byKey, bool createMissing) {
    if (item.empty()) {
        m_ui.message("empty item in keyTran.giveItem");
        return {};
    }
    const auto& index = byKey ? m_keys : m_values;
    const std::string wanted = lowered(item);
    const auto found = index.find(wanted);
    Entry entry;
    if (found != index.end() && splitLine(m_lines[found->second], entry))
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
    const auto found = m_keys.find(wanted);
    if (found == m_keys.end()) {
        m_ui.message("keyTran.change: referenz not found = " + key);
        return false;
    }
    m_lines[found->second] = key + "=" + value;
    sortAndIndex();
    return save();
}

bool TKeyTran::close(bool save) {
    if (!m_loaded) return false;
    if (save) this->save();
    m_loaded = false;
    m_path.clear();
    m_lines.clear();
    m_lower.clear();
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
