/*
 * Turns the search box text into a SearchRequest and the message that refuses it.
 * prepareSearchRequest rejects texts under the minimum length, then for a typed text (no leading
 * blank) applies the visible rewrites and cuts off type chars, splits the rest on " .. " into at
 * most three terms, folds them unless case-sensitive or exact, and builds the first term's LIKE
 * pattern. checkTerms then judges the result; searchDescription renders a request for display.
 */
#include "search/search_request.h"

#include <cstdlib>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "search/search_text.h"
#include "util/text_checks.h"
#include "util/url_codec.h"

namespace quib {

namespace {

// Empty terms are kept: "a .. " gives "a" and "", and the empty one is later refused as too short
// unless it leads a type-filtered text.
std::vector<std::string> splitTerms(const std::string& text) {
    std::vector<std::string> terms;
    const std::string separator = kTermSeparator;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(separator, pos)) != std::string::npos;
         pos = hit + separator.size())
        terms.push_back(text.substr(pos, hit - pos));
    terms.push_back(text.substr(pos));
    return terms;
}

// Rewrites of the box text that the user sees: a file address becomes a path, a bare web
// or mail address gets its type chars.
std::string rewriteBoxText(const std::string& text) {
    if (text.rfind("file:///", 0) == 0) return fileUrlToPath(text);
    if (startsWithIgnoreCase(text, "http://") || startsWithIgnoreCase(text, "mailto:"))
        return "#" + text;
    return text;
}

// Cuts the type chars off a typed text when they really start it; the type id or 0.
int takeTypeFilter(std::string& text, const TxCharList& types, std::string& chars) {
    // The id the type list reports for the text is taken without sign; ids up to txFileDir give no
    // filter.
    int id = std::abs(types.tx_string2IconID(text));
    if (id <= txFileDir) return 0;
    chars = std::string(types.charsOfId(id));
    if (chars.empty() || !startsWithIgnoreCase(text, chars)) return 0;
    text.erase(0, chars.size());
    // Stored texts carry no leading blanks: "++ key" must find "key".
    const size_t body = text.find_first_not_of(' ');
    text.erase(0, body == std::string::npos ? text.size() : body);
    // After the chars and blanks go, a leading ".. " goes too, so "chars .. x" leaves "x".
    if (text.rfind(".. ", 0) == 0) text.erase(0, 3);
    return id;
}

// A first term of 2 bytes with one umlaut leaves 1 significant character and is refused; exact and
// type-only requests skip this check.
std::string checkTerms(const SearchRequest& request) {
    for (const std::string& term : request.terms)
        if (static_cast<int>(term.size()) < kMinTermLength) return "[" + term + "] is to short";
    if (!request.exact && !request.typeOnly &&
        static_cast<int>(request.terms[0].size()) - request.umlauts < kMinTermLength)
        return "By Umlaut(s) not enough significant characters (minimun = two)";
    return {};
}

}  // namespace

PreparedSearch prepareSearchRequest(const std::string& boxText, const SearchOptions& options,
                                    const TxCharList& types) {
    PreparedSearch prepared;
    prepared.boxText = boxText;
    // Checked first, so text[0] below always exists.
    if (static_cast<int>(boxText.size()) < kMinTermLength) {
        prepared.problem = "[" + boxText + "] is to short or empty";
        return prepared;
    }
    SearchRequest& request = prepared.request;
    std::string text = boxText;
    // A leading blank marks an untyped text: no rewrites, no type filter, and the blank itself is
    // cut off further down.
    request.typed = text[0] != ' ';
    if (request.typed) text = rewriteBoxText(text);
    prepared.boxText = request.typed ? text : boxText;
    request.boxText = prepared.boxText;
    if (!request.typed) text.erase(0, 1);
    // Links are found through the string they share with their origin.
    if (!text.empty() && text[0] == txLinkMark) text.erase(0, 1);
    if (request.typed) request.typeFilter = takeTypeFilter(text, types, request.typeChars);
    // Only the master key type makes an exact search; its terms keep their case because the store
    // compares them as stored.
    request.exact = request.typeFilter == txMasterKey;
    request.caseSensitive = options.caseSensitive;

    std::vector<std::string> typedTerms = splitTerms(text);
    // With a type filter, leading empty terms go, so the type chars alone make a type-only
    // request.
    if (request.typeFilter > 0)
        while (!typedTerms.empty() && typedTerms.front().empty())
            typedTerms.erase(typedTerms.begin());
    // Terms beyond the third are dropped without a message.
    if (static_cast<int>(typedTerms.size()) > kMaxSearchTerms) typedTerms.resize(kMaxSearchTerms);
    request.typeOnly = typedTerms.empty();
    if (!request.typeOnly) request.typedFirstTerm = typedTerms.front();
    const bool fold = !options.caseSensitive && !request.exact;
    for (const std::string& term : typedTerms)
        request.terms.push_back(fold ? lowerCp1252(term) : term);
    // likePattern sets umlauts, which checkTerms reads next, so this must run before the check.
    if (!request.exact && !request.typeOnly)
        request.pattern = likePattern(request.terms.front(), request.umlauts);
    prepared.problem = checkTerms(request);
    return prepared;
}

// Type "+" with terms a and b gives "TYPE = [+]  AND  [a]  AND  [b]".
std::string searchDescription(const SearchRequest& request) {
    std::string text;
    if (request.typeFilter > 0) {
        text = "TYPE = [" + request.typeChars + "]";
        if (!request.terms.empty()) text += "  AND  ";
    }
    for (size_t i = 0; i < request.terms.size(); ++i)
        text += (i ? "  AND  [" : "[") + request.terms[i] + "]";
    return text;
}

}  // namespace quib
