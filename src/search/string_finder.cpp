/*
 * Finds the stored strings a request matches. findSearchStrings takes one of three routes: every
 * string of the items of a type, the one string equal to a master key, or the store's LIKE query
 * on the first term's pattern. The last two keep only strings that pass every term in memory; all
 * routes sort by folded text. When a case-sensitive search keeps nothing, it records whether the
 * raw hits would pass without case. The fallback helpers derive other box texts: the file name of
 * a path, and a web address cut at its first '&'.
 */
#include "search/string_finder.h"

#include <algorithm>
#include <unordered_set>

#include "search/search_text.h"

namespace quib {

namespace {

// Windows paths ("C:\..") and our own ("/..").
bool isPathAt(const std::string& text, size_t pos) {
    // "C:\" matches on its second and third bytes only; the drive letter itself is not checked.
    if (text.size() > pos + 2 && text[pos + 1] == ':' && text[pos + 2] == '\\') return true;
    return text.size() > pos + 1 && text[pos] == '/';
}

// The string passes every term. Without the first term's check when the engine's own
// comparison already decided it (no umlaut left open, not case-sensitive).
bool passes(const std::string& text, const SearchRequest& request, bool caseSensitive) {
    const std::string folded = caseSensitive ? std::string() : lowerCp1252(text);
    const std::string& compared = caseSensitive ? text : folded;
    // An exact request always comes here case-sensitive, so its first term is compared as stored.
    const bool checkFirst = caseSensitive || request.umlauts > 0;
    // Without case the terms come folded already.
    for (size_t i = checkFirst ? 0 : 1; i < request.terms.size(); ++i)
        if (compared.find(request.terms[i]) == std::string::npos) return false;
    return true;
}

void collectTypeStrings(Store& store, int type, std::vector<StringHit>& out) {
    // A missing row, one without a string (sx <= 0), or a string already seen is skipped;
    // type-only results bypass the term filter.
    store.inOneReadSnapshot([&] {
        store.tx_tx2ixe(type);
        std::unordered_set<int> seen;
        std::string text;
        for (int32_t ix : store.ixeList().values()) {
            std::optional<ItemRow> row = store.readItemRow(ix);
            // An item lot shares one string; its items come back once each in the expansion.
            if (!row || row->sx <= 0 || !seen.insert(row->sx).second) continue;
            if (store.readStringInto(row->sx, text)) out.push_back({text, row->sx});
        }
    });
}

void sortByString(std::vector<StringHit>& strings) {
    std::vector<std::pair<std::string, size_t>> keys;
    keys.reserve(strings.size());
    // Folded keys are built once per string, not per comparison; ties fall back to the raw bytes,
    // so "Abc" sorts before "abc".
    for (size_t i = 0; i < strings.size(); ++i) keys.emplace_back(lowerCp1252(strings[i].text), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return strings[a.second].text < strings[b.second].text;
    });
    std::vector<StringHit> sorted;
    sorted.reserve(strings.size());
    for (const auto& key : keys) sorted.push_back(std::move(strings[key.second]));
    strings = std::move(sorted);
}

}  // namespace

FoundStrings findSearchStrings(Store& store, const SearchRequest& request, bool noAsk,
                               size_t most) {
    FoundStrings found;
    std::vector<StringHit> raw;
    if (request.typeOnly) {
        collectTypeStrings(store, request.typeFilter, found.strings);
        sortByString(found.strings);
        return found;
    }
    if (request.exact) {
        if (int sx = store.sx_string2sx(request.terms.front()))
            raw.push_back({request.terms.front(), sx});
    } else {
        store.sx_DB_findWord(request.pattern, raw, noAsk, most);
        // The cut flag only reports that the query returned at least `most` rows; it is never set
        // when most is 0.
        found.cut = most > 0 && raw.size() >= most;
    }
    // Exact texts are compared as stored, never folded.
    const bool caseSensitive = request.caseSensitive || request.exact;
    for (StringHit& hit : raw)
        if (passes(hit.text, request, caseSensitive)) found.strings.push_back(std::move(hit));
    // No hit was moved out of raw when nothing passed, so raw can be checked again: with folded
    // terms and umlauts forced to 1 the first term is checked too, and "Key" searched with case
    // against a stored "key" sets otherCaseOnly.
    if (found.strings.empty() && request.caseSensitive) {
        SearchRequest folded = request;
        for (std::string& term : folded.terms) term = lowerCp1252(term);
        folded.umlauts = 1;  // check the first term too
        found.otherCaseOnly = std::any_of(raw.begin(), raw.end(), [&](const StringHit& hit) {
            return passes(hit.text, folded, false);
        });
    }
    sortByString(found.strings);
    return found;
}

bool stringPassesRequest(const std::string& text, const SearchRequest& request) {
    // Applies the same rule as the search to a single string.
    return passes(text, request, request.caseSensitive || request.exact);
}

// For "C:\dir\a.txt#top" this gives "\a.txt": the text before " .. " must be a path, optionally
// after "# ", and the name is cut at '#'. The result is empty when the name is empty or begins
// with '#', and the untyped blank and "# " stay in front.
std::string fileNameFallbackText(const SearchRequest& request) {
    const std::string untypedMark = request.typed ? "" : " ";
    std::string text = request.boxText.substr(untypedMark.size());
    const size_t joint = text.find(kTermSeparator);
    if (joint != std::string::npos) text.resize(joint);
    std::string typeChars;
    if (text.rfind("# ", 0) == 0 && isPathAt(text, 2))
        typeChars = "# ";
    else if (!isPathAt(text, 0))
        return {};
    const size_t slash = text.find_last_of("/\\");
    if (slash == std::string::npos || slash + 1 >= text.size()) return {};
    std::string name = text.substr(slash + 1);
    name = name.substr(0, name.find('#'));
    if (name.empty()) return {};
    return untypedMark + typeChars + text[slash] + name;
}

std::string httpFallbackText(const SearchRequest& request) {
    const std::string& text = request.boxText;
    const bool address = (request.typed && text.rfind("#http://", 0) == 0) ||
                         (!request.typed && text.rfind(" #http://", 0) == 0);
    const size_t amp = text.find('&');
    if (!address || amp == std::string::npos) return {};
    return text.substr(0, amp);
}

}  // namespace quib
