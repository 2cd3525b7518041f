/*
 * Derives a text file name from an item's text. Control bytes become spaces, and a leading date
 * keeps its part after the first dot. Words holding a colon become a prefix joined by "_",
 * followed by the text from the first other word on. Dots then become '-', and the name is cut to
 * 80, trimmed and cleared of characters not allowed in Windows file names, with "noName" as the
 * fallback.
 */
#include "targets/text_file_name.h"

#include <cctype>
#include <vector>

namespace quib {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t digitsAt(const std::string& s, size_t at) {
    size_t n = 0;
    while (at + n < s.size() && isDigit(s[at + n])) ++n;
    return n;
}

// '=' and '*' count only after a non-space character, so "a=b" is one word, while " =x" splits
// before the '='.
bool isWordChar(const std::string& s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isalnum(c) && c < 128) return true;
    // The German letters of the code page: Ä .. Ü, ß, ä .. ü.
    if ((c >= 196 && c <= 220) || c == 223 || (c >= 228 && c <= 252)) return true;
    switch (c) {
        case '#':
        case '+':
        case '-':
        case '.':
        case '/':
        case ':':
        case '\\':
        case '_':
        case '@':
            return true;
        case '=':
        case '*':
            return i > 0 && s[i - 1] != ' ';
        default:
            return false;
    }
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

struct Word {
    size_t start;
    std::string text;
};

// Example: "a bc d" gives "bc" at 2 and "d" at 5; the lone "a" is dropped.
std::vector<Word> wordsOf(const std::string& s) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < s.size()) {
        if (!isWordChar(s, i)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && isWordChar(s, end)) ++end;
        // A lone character means nothing, unless it ends the text.
        if (end - i > 1 || end == s.size()) words.push_back({i, s.substr(i, end - i)});
        i = end;
    }
    return words;
}

}  // namespace

// Example "12.03.2024 Meeting": the dot is at 2, followed by two digits, a second dot at 5 and
// four digits, so 10 is returned, the index after "2024". "1.5 kg" gives 0.
size_t leadingDateEnd(const std::string& text) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos || dot > 2) return 0;
    const size_t year = digitsAt(text, dot + 1);
    if (year != 2 && year != 4) return 0;
    const size_t second = dot + 1 + year;
    if (second >= text.size() || text[second] != '.') return 0;
    const size_t rest = digitsAt(text, second + 1);
    if (rest < 2) return 0;
    return second + 1 + (rest >= 4 ? 4 : 2);
}

std::string newTextFileName(const std::string& itemText) {
    std::string text;
    for (char c : itemText) {
        const unsigned char u = static_cast<unsigned char>(c);
        text += u < 0x20 || u == 0x7F ? ' ' : c;  // control bytes never reach a file name
    }
    std::string datePart;
    if (const size_t end = leadingDateEnd(text)) {
        const size_t dot = text.find('.');
        datePart = text.substr(dot + 1, end - dot - 1) + " - ";
        text = text.substr(end);
    }
    std::string name;
    for (const Word& w : wordsOf(text)) {
        if (w.text.find(':') != std::string::npos) {
            std::string part = w.text;
            for (char& c : part)
                if (c == ':') c = ' ';
            name += trimmed(part) + "_";
            continue;
        }
        // The first word without a colon takes the rest of the text from its start, so later
        // colons and spaces stay in. Example: "12.03.2024 Meeting notes" gives "03.2024 - Meeting
        // notes", which the dot step below turns into "03-2024 - Meeting notes".
        name += datePart + text.substr(w.start);
        break;
    }
    for (char& c : name)
        if (c == '.') c = '-';
    if (name.empty()) name = "noName";
    // Example: ".profile notes" becomes "-profile notes" after the dot step, and then "profile
    // notes" here.
    if (name.size() > 2 && name[0] == '-' && trimmed(name.substr(1)).size() > 1) name.erase(0, 1);
    if (name.size() > 80) name.resize(80);
    name = trimmed(name);
    if (name.empty()) name = "noName";
    for (char& c : name) {
        switch (c) {
            case '\\':
            case '/':
            case ':':
            case '*':
            case '?':
            case '"':
            case '<':
            case '>':
            case '|':
                c = '-';
                break;
            default:
                break;
        }
    }
    return name + ".txt";
}

}  // namespace quib
