/*
 * Builds the text and caret position for the key commands. keyEdit trims the selection to a key,
 * then puts the key in place of the selection, appends it as a comment, or leads the text with it.
 * leadKey puts the key after the type characters, or after a date word found among the first two
 * words. No edit results when the selection starts past the text or yields no key.
 */
#include "keys/key_edits.h"

#include <cctype>

namespace quib {

namespace {

constexpr int kDateWordsChecked = 2;

bool digitsAt(const std::string& word, size_t at, size_t count) {
    if (at + count > word.size()) return false;
    for (size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

// ".yy.mmdd", ".yy.mmdd:hhmm" or ".yy.mmdd:hhmm:ss".
bool isDateWord(const std::string& word) {
    // Accepts only lengths 8, 13 and 16: "." two digits "." four digits, optionally followed by
    // ":" four digits and then by ":" two digits.
    if (word.size() < 8 || word[0] != '.' || word[3] != '.') return false;
    if (!digitsAt(word, 1, 2) || !digitsAt(word, 4, 4)) return false;
    if (word.size() == 8) return true;
    if (word[8] != ':' || !digitsAt(word, 9, 4)) return false;
    if (word.size() == 13) return true;
    return word.size() == 16 && word[13] == ':' && digitsAt(word, 14, 2);
}

size_t typeCharsLength(const std::string& text) {
    // The first two characters are type characters, or three when the third is a blank; a shorter
    // text is all type characters.
    if (text.size() < 2) return text.size();
    return text.size() > 2 && text[2] == ' ' ? 3 : 2;
}

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

// The end of the date word near the start of `text`, or npos.
size_t dateWordEnd(const std::string& text) {
    size_t at = typeCharsLength(text);
    // Looks only at the first kDateWordsChecked blank-separated words after the type characters.
    for (int word = 0; word < kDateWordsChecked; ++word) {
        at = skipBlanks(text, at);
        if (at >= text.size()) break;
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (isDateWord(text.substr(at, end - at))) return end;
        at = end;
    }
    return std::string::npos;
}

std::string trimmedBlanks(std::string text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

KeyEdit leadKey(const std::string& text, const std::string& key) {
    KeyEdit edit;
    const size_t date = dateWordEnd(text);
    if (date != std::string::npos) {
        size_t rest = skipBlanks(text, date);
        // A dash after the date is dropped along with the blanks around it. Example: "N .24.0131 -
        // note" with key "idea" gives "N .24.0131 - idea::  -  note", with the caret after "::".
        if (rest < text.size() && text[rest] == '-') rest = skipBlanks(text, rest + 1);
        edit.text = text.substr(0, date) + " - " + key + "::";
        edit.caret = edit.text.size();
        edit.text += "  -  " + text.substr(rest);
        return edit;
    }
    const size_t typeChars = typeCharsLength(text);
    // Without a date word, "ab rest" with key "k" gives "ab k::  -  rest".
    edit.text = text.substr(0, typeChars) + key + "::";
    edit.caret = edit.text.size();
    edit.text += "  -  " + text.substr(skipBlanks(text, typeChars));
    return edit;
}

}  // namespace

std::optional<KeyEdit> keyEdit(KeyEditCommand command, const std::string& text, size_t selStart,
                               size_t selLength) {
    if (selStart > text.size()) return std::nullopt;
    // A selection reaching past the end is cut at the text's end.
    selLength = std::min(selLength, text.size() - selStart);
    std::string key = trimmedBlanks(text.substr(selStart, selLength));
    // For the two Add commands, a selected "idea ::" loses its "::" and gives "idea"; UseAsKey
    // keeps it.
    if (command != KeyEditCommand::UseAsKey && key.size() >= 2 &&
        key.compare(key.size() - 2, 2, "::") == 0)
        key = trimmedBlanks(key.substr(0, key.size() - 2));
    if (key.empty()) return std::nullopt;
    KeyEdit edit;
    switch (command) {
        case KeyEditCommand::UseAsKey:
            // The selection is replaced by the key and ":: ", with the caret after them.
            edit.text = text.substr(0, selStart) + key + ":: ";
            edit.caret = edit.text.size();
            edit.text += text.substr(selStart + selLength);
            return edit;
        case KeyEditCommand::AddEndAsKey:
            edit.text = text + "  // " + key + ":: ";
            edit.caret = edit.text.size();
            return edit;
        case KeyEditCommand::AddLeadAsKey:
            return leadKey(text, key);
    }
    // Reached only for a command value outside the enum.
    return std::nullopt;
}

}  // namespace quib
