/*
 * Builds the order of a show. The names listed in sequence.ini that are bare, present and not yet
 * taken come first, followed by the remaining bitmaps in sorted order. sequenceText writes such a
 * list back as CR LF lines.
 */
#include "images/show_sequence.h"

#include <algorithm>
#include <set>

namespace quib {

namespace {

// Splits on LF, drops one trailing CR and skips empty lines, so blank lines never count as listed
// names.
std::vector<std::string> sequenceLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool isBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

ShowOrder showOrder(std::vector<std::string> bitmaps, const std::string& sequence,
                    bool hasSequence) {
    // Sorting here fixes the byte order in which unlisted bitmaps are appended.
    std::sort(bitmaps.begin(), bitmaps.end());
    ShowOrder order;
    if (!hasSequence) {
        order.names = std::move(bitmaps);
        return order;
    }
    const std::set<std::string> present(bitmaps.begin(), bitmaps.end());
    const std::vector<std::string> listed = sequenceLines(sequence);
    std::set<std::string> taken;
    for (const std::string& name : listed)
        if (isBareFileName(name) && present.count(name) && taken.insert(name).second)
            order.names.push_back(name);
    for (const std::string& name : bitmaps)
        if (taken.insert(name).second) order.names.push_back(name);
    // Compares counts only. Listed a, b, x with x gone and bitmaps a, b, c give a, b, c: three
    // names against three lines, so no rewrite.
    order.rewrite = order.names.size() != listed.size();
    return order;
}

std::string sequenceText(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + "\r\n";
    return text;
}

}  // namespace quib
