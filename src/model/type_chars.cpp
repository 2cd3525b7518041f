// Text <-> type id conversions over the type table.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "model/type_ids.h"
#include "model/type_table.h"
#include "util/text_checks.h"

namespace quib {

namespace {

constexpr std::string_view kSystemItemStart = "~quIb (sys)";

bool startsWithAt(const std::string& text, size_t pos, std::string_view start) {
    return pos <= text.size() && text.compare(pos, start.size(), start) == 0;
}

bool startsWithAtIgnoringCase(const std::string& text, size_t pos, std::string_view start) {
    return pos <= text.size() && startsWithIgnoreCase(std::string_view(text).substr(pos), start);
}

}  // namespace

int TxCharList::idOfPrefix(const std::string& text, size_t body) const {
    if (text.size() - body >= 2) {
        const int r = rowOfPair(text[body], text[body + 1]);
        if (r > 0) return m_rows[r].id;
    }
    // The blank after the first prefix character may be left out.
    const int r = rowOfPair(text[body], ' ');
    return r > 0 ? m_rows[r].id : txFileDir;
}

int TxCharList::tx_string2IconID(const std::string& text) const {
    if (text.size() < 2) return txFileDir;
    const bool link = text[0] == txLinkMark;
    const size_t body = link ? 1 : 0;
    int id = startsWithAt(text, body, kSystemItemStart) ? txQuibIcon : idOfPrefix(text, body);
    if (id == txFile) {
        // "#http://" and "#mailto:" need no blank after the "#"; "# http://" stays a file.
        if (startsWithAt(text, body + 1, "http://")) {
            id = txInternet;
        } else if (startsWithAtIgnoringCase(text, body + 1, "mailto:")) {
            id = txMailto;
        }
    }
    if (text.size() < tx_tx2TxChars(id, link, true).size()) return txFileDir;
    return link ? -id : id;
}

std::string TxCharList::tx_tx2TxChars(int id, bool isLink, bool prefixLengthMode) const {
    const int r = rowOfId(id);
    if (r < 0) return {};
    std::string chars = isLink ? std::string(1, txLinkMark) : std::string();
    if (!(prefixLengthMode && isReportType(id))) chars += m_rows[r].chars;
    return chars;
}

std::string TxCharList::tx_cutTxChars(const std::string& text, bool trim) const {
    const int signedId = tx_string2IconID(text);
    const int id = std::abs(signedId);
    const size_t linkLen = signedId < 0 ? 1 : 0;
    size_t drop = 0;
    if (id == txFileDir) {
        drop = (!text.empty() && text[0] == txLinkMark) ? 1 : 0;
    } else {
        const size_t body = linkLen;
        const std::string_view chars = charsOfId(id);
        // Only the chars at the start of the body count; a match elsewhere in the text
        // must not decide how much of the user's own text is cut.
        const size_t n = chars.size() - (startsWithAtIgnoringCase(text, body, chars) ? 0 : 1);
        const char second = text.size() > body + 1 ? text[body + 1] : '\0';
        drop = linkLen;
        if (text[body] == '~' && second != '*' && second != '+') {
            // Reports and the system item keep their chars in the stored string.
        } else if (id != txNote || text.size() < 4 || second == ' ') {
            drop = n + linkLen;
        } else if (second < '0' || second > '9') {
            drop = linkLen + 1;  // ".abc": only the dot goes; ".5 kg" keeps its dot
        }
    }
    std::string rest = text.substr(std::min(drop, text.size()));
    return trim ? trimmed(rest) : rest;
}

std::string TxCharList::editText(int tx, const std::string& storedText) const {
    return tx_tx2TxChars(std::abs(tx), tx < 0, true) + "  " + storedText;
}

int TxCharList::editPrefixLength(int tx) const {
    return static_cast<int>(tx_tx2TxChars(std::abs(tx), tx < 0, true).size()) + 2;
}

}  // namespace quib
