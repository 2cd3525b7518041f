/*
 * Cuts a text into key candidates at each "::" and trims each candidate to its last word.
 * keysOfText repeats km_nextKey until no "::" remains or a step fails to shorten the text.
 */
#include "keys/key_scan.h"

namespace quib {

namespace {

constexpr size_t kMinKeyLength = 3;
constexpr int kMaxExtraColons = 3;

bool isOpening(char c) {
    return c == '"' || c == '(' || c == '[' || c == '<';
}

}  // namespace

std::string km_nextKey(std::string& text) {
    const size_t colons = text.find("::");
    if (colons == std::string::npos) return {};
    size_t end = colons + 2;
    // For "a b::::: c" the first "::" is at 3 and three more colons follow, so end is 8. The
    // candidate is "a b:::::" and the key is "b:::::". The rest, " c", has only two characters and
    // is cleared.
    for (int i = 0; i < kMaxExtraColons && end < text.size() && text[end] == ':'; ++i) ++end;
    std::string candidate = text.substr(0, end);
    text.erase(0, end);
    if (text.size() < kMinKeyLength) text.clear();
    if (candidate.size() < kMinKeyLength) return {};
    // The key is the last word before the colons: blanks end words, colons do not.
    const size_t blank = candidate.find_last_of(' ', colons);
    std::string key = blank == std::string::npos ? candidate : candidate.substr(blank + 1);
    size_t lead = 0;
    while (key.size() - lead > 2 && isOpening(key[lead])) ++lead;
    key.erase(0, lead);
    if (key.size() < kMinKeyLength || key == ":::") return {};
    return key;
}

std::vector<std::string> keysOfText(std::string text) {
    std::vector<std::string> keys;
    while (text.find("::") != std::string::npos) {
        const size_t before = text.size();
        std::string key = km_nextKey(text);
        if (!key.empty()) keys.push_back(std::move(key));
        if (text.size() >= before) break;  // every step must take something off
    }
    return keys;
}

}  // namespace quib
