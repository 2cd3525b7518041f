#include "textindex/trigram_query.h"

#include <set>
#include <vector>

namespace quib {

namespace {

// The literal runs of the pattern part, with the escapes taken out.
std::vector<std::string> literalRuns(const std::string& word) {
    std::vector<std::string> runs(1);
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '\0') break;  // the engine's text ends there
        if (c == '!' && i + 1 < word.size()) {
            runs.back() += word[++i];
        } else if (c == '_' || c == '%') {
            runs.emplace_back();
        } else {
            runs.back() += c;
        }
    }
    return runs;
}

// Where each character starts, as the engine reads UTF-8: a byte from 0xC0 takes every
// continuation byte (0x80-0xBF) after it; any other byte stands alone. Windows-1252 text is
// not UTF-8, but the index and LIKE both read it this way.
std::vector<size_t> characterStarts(const std::string& run) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < run.size();) {
        starts.push_back(i);
        const auto byte = static_cast<unsigned char>(run[i++]);
        if (byte >= 0xC0)
            while (i < run.size() && (static_cast<unsigned char>(run[i]) & 0xC0) == 0x80) ++i;
    }
    starts.push_back(run.size());
    return starts;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string trigramMatch(const std::string& word) {
    std::set<std::string> trigrams;
    for (const std::string& run : literalRuns(word)) {
        const std::vector<size_t> starts = characterStarts(run);
        for (size_t i = 0; i + 3 < starts.size(); ++i)
            trigrams.insert(run.substr(starts[i], starts[i + 3] - starts[i]));
    }
    std::string match;
    for (const std::string& trigram : trigrams) {
        if (!match.empty()) match += " AND ";
        match += quoted(trigram);
    }
    return match;
}

}  // namespace quib
