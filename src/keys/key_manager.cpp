/*
 * Runs the key manager command and answers the search box. km_update asks once for confirmation,
 * searches the store for "::", builds the key lines, copies them to the clipboard one per
 * CRLF-ended line and replaces the current lines that km_lookup searches.
 */
#include "keys/key_manager.h"

#include "keys/key_lines.h"
#include "platform/busy_cursor.h"

namespace quib {

namespace {

constexpr size_t kMinLookupText = 3;

const char* const kExplanation =
    "quIb keyManager prototype:\r\r"
    "The ixKM collects all items which ending with 2 or more colons.\r"
    "The prototype result is available as text at the clipboard.\r"
    "Also the search-suport function is enabled. Details see the quIb Homepage.\r\r";

std::string clipboardText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace

bool KeyManager::explained() {
    if (m_explained) return true;
    // Cancelling leaves m_explained false, so the explanation is shown again on the next run.
    if (m_ui.ask(kExplanation, "keyManager Update", Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return false;
    m_explained = true;
    return true;
}

int KeyManager::km_update() {
    if (!explained()) return -1;
    BusyCursor busy(m_ui);
    std::vector<StringHit> strings;
    m_store.sx_DB_findWord("::", strings, true);
    // With no strings, and likewise on failure, the earlier current lines stay in place.
    if (strings.empty()) return 0;
    std::vector<std::string> lines;
    if (!collectKeyLines(strings, m_ui, lines)) return -1;
    const int count = static_cast<int>(lines.size());
    m_clipboard.setText(clipboardText(lines));
    m_ui.message("copy at clipboard, count = " + std::to_string(count));
    m_current = KeyLookup(std::move(lines));
    return count;
}

KeyLookupResult KeyManager::km_lookup(const std::string& searchText) const {
    KeyLookupResult result;
    // A text of under three bytes gives Idle with no lines, just as a run without current lines
    // does.
    if (m_current.empty() || searchText.size() < kMinLookupText) return result;
    result.lines = m_current.find(searchText);
    result.state = result.lines.empty() ? KeyLookupState::NoMatch : KeyLookupState::Found;
    return result;
}

}  // namespace quib
