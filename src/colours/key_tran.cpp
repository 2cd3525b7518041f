// The colour names translator.
#include "colours/key_tran.h"

#include <algorithm>
#include <cctype>

#include "platform/ui.h"
#include "util/file_helpers.h"

namespace quib {

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
    // Sorting on keys lowered once each keeps a large file's load near the cost of the sort.
    std::vector<std::pair<std::string, std::string>> sorted;
    sorted.reserve(m_lines.size());
    for (auto& line : m_lines) sorted.emplace_back(lowered(line), std::move(line));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sorted.size(); ++i) m_lines[i] = std::move(sorted[i].second);
    m_keys.clear();
    m_values.clear();
    Entry entry;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!splitLine(m_lines[i], entry)) continue;
        m_keys.emplace(lowered(entry.key), i);
        m_values.emplace(lowered(entry.value), i);
    }
}

bool TKeyTran::valueUsed(const std::string& value) const {
    return m_values.count(lowered(value)) != 0;
}

std::string TKeyTran::giveItem(const std::string& item, bool byKey, bool createMissing) {
    if (item.empty()) {
        m_ui.message("empty item in keyTran.giveItem");
        return {};
    }
    const auto& index = byKey ? m_keys : m_values;
    const auto found = index.find(lowered(item));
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
    const auto found = m_keys.find(lowered(key));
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
