/*
 * Turns raw pasted lines into cleaned lines, each with a depth. The leading tabs give the depth,
 * cleanPasteText repairs and cuts the text after them, and tooShort drops lines, which are counted
 * rather than kept. A lone line that is a colour sample becomes a dated setting item.
 */
#include "editing/paste/paste_lines.h"

#include "editing/paste/address_recognition.h"
#include "html/text_conversions.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "util/date_stamp.h"
#include "util/text_checks.h"

namespace quib {

namespace {

size_t leadingTabs(const std::string& line) {
    size_t n = 0;
    while (n < line.size() && line[n] == '\t') ++n;
    return n;
}

// Too short to mean anything: one character, or a typed text whose own text is shorter than
// two characters. An empty untyped line stays: it is a blank line.
bool tooShort(const std::string& text, const TxCharList& types) {
    // A one-character line always goes; a folder-typed line always stays, whatever the length of
    // its text.
    if (text.size() == 1) return true;
    if (text.empty() || types.tx_string2IconID(text) == txFileDir) return false;
    return types.tx_cutTxChars(text, true).size() < 2;
}

}  // namespace

std::string cleanPasteText(const std::string& body) {
    // The text is cut before tabs are spread, so each tab adds three characters and the second cut
    // after repair can still apply; CR LF becomes two 0x81.
    std::string text = body.substr(0, kPasteRawLimit);
    std::string spread;
    spread.reserve(text.size());
    for (char c : text) {
        if (c == '\r' || c == '\n')
            spread += '\x81';
        else if (c == '\t')
            spread += " |> ";
        else
            spread += c;
    }
    text = trimmed(repairChars(spread, false, true));
    if (text.size() > kPasteTextLimit) text.resize(kPasteTextLimit);
    return text;
}

CleanedLines cleanPasteLines(const std::vector<std::string>& raw, const TxCharList& types,
                             const DateTime& now) {
    CleanedLines out;
    out.total = static_cast<int>(raw.size());
    out.lines.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t tabs = leadingTabs(raw[i]);
        CleanLine line;
        // The first line's tabs are stripped, but they never count as depth.
        line.depth = i == 0 ? 0 : static_cast<int>(tabs);
        line.text = cleanPasteText(raw[i].substr(tabs));
        if (tooShort(line.text, types)) {
            ++out.dropped;
            continue;
        }
        // The first line kept is the top, whatever its tabs.
        if (out.lines.empty()) line.depth = 0;
        // Only kept lines mark the text as a tree.
        if (line.depth > 0) out.tree = true;
        out.lines.push_back(std::move(line));
    }
    if (raw.size() == 1 && out.lines.size() == 1) {
        std::string& text = out.lines[0].text;
        if (text.compare(0, 3, "cl-") == 0 && isColourSample(text))
            text = types.tx_tx2TxChars(txSetting, false, false) + dateStamp(now) +
                   " - colorSamp: - " + text;
    }
    return out;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Separators go only between lines: there is none after the last, and an empty list gives
        // an empty text.
        if (i > 0) out += "\r\n";
        out += lines[i];
    }
    return out;
}

}  // namespace quib
