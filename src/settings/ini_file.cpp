/*
 * Parses, queries, edits and serializes an INI file held in memory as ordered vectors of sections
 * and entries. load reads the whole file, turns valid UTF-8 into Windows-1252 and hands the text
 * to parse; save serializes and turns it back into UTF-8 before an atomic write. Lookups scan
 * linearly and compare names without regard to case. sectionFor is the only place that creates a
 * section, and both parsing and writing go through it, so a name differing only in case reuses the
 * existing section.
 */
#include "settings/ini_file.h"

#include <charconv>

#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/text_checks.h"
#include "util/utf8.h"

namespace quib {

namespace {

// Only spaces and tabs are stripped; a line of nothing but blanks becomes empty.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

void IniFile::parse(const std::string& input) {
    m_sections.clear();
    // find gives npos when there is no NUL, and substr then keeps the whole text.
    std::string text = input.substr(0, input.find('\0'));
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        // CR and LF each end a line, so a CRLF pair yields an empty line that the check below
        // skips.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            // A header without ']' sets current to null, so its key lines are dropped until the
            // next valid header; "[a]b" names the section "a".
            current = close == std::string::npos ? nullptr : &sectionFor(line.substr(1, close - 1));
            continue;
        }
        size_t eq = line.find('=');
        // A line without '=', one starting with '=' (empty key), and any key before the first
        // section are all skipped.
        if (!current || eq == 0 || eq == std::string::npos) continue;
        std::string key = trim(line.substr(0, eq));
        std::string value = trim(line.substr(eq + 1));
        bool known = false;
        // A repeated key overwrites the earlier value: "k=1" then "K=2" keeps one entry named "k"
        // with value "2".
        for (Entry& e : current->entries)
            if (equalsIgnoreCase(e.key, key)) {
                e.value = value;
                known = true;
            }
        if (!known) current->entries.push_back({key, value});
    }
}

std::string IniFile::serialize() const {
    std::string out;
    for (const Section& s : m_sections) {
        out += "[" + s.name + "]\n";
        // Each section is followed by a blank line; keys and values are written exactly as stored,
        // with no escaping.
        for (const Entry& e : s.entries) out += e.key + "=" + e.value + "\n";
        out += "\n";
    }
    return out;
}

bool IniFile::load(const std::string& path) {
    std::string text;
    m_sections.clear();
    // Sections were cleared first, so a failed read leaves the object empty.
    if (!readWholeFile(path, text)) return false;
    // Files written before they were UTF-8 hold Windows-1252: a file that is not valid UTF-8
    // is one of those.
    parse(isValidUtf8(text) ? utf8ToCp1252(text) : text);
    return true;
}

bool IniFile::save(const std::string& path) const {
    return writeFileAtomically(path, cp1252ToUtf8(serialize(), KeptBytes::Keep));
}

const IniFile::Section* IniFile::findSection(const std::string& name) const {
    for (const Section& s : m_sections)
        if (equalsIgnoreCase(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const std::string& name) {
    for (Section& s : m_sections)
        if (equalsIgnoreCase(s.name, name)) return s;
    // A new section is appended, so it is serialized after all existing ones.
    m_sections.push_back({name, {}});
    return m_sections.back();
}

const IniFile::Entry* IniFile::findEntry(const std::string& section, const std::string& key) const {
    const Section* s = findSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (equalsIgnoreCase(e.key, key)) return &e;
    return nullptr;
}

bool IniFile::hasSection(const std::string& section) const { return findSection(section); }

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
    return findEntry(section, key);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    const Entry* e = findEntry(section, key);
    return e ? e->value : fallback;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int fallback) const {
    const Entry* e = findEntry(section, key);
    if (!e) return fallback;
    int value = 0;
    const char* first = e->value.data();
    const char* last = first + e->value.size();
    // from_chars takes a leading '-' but not '+'; "12abc" stops early so ptr differs from last,
    // and a value beyond int's range sets ec, both giving the fallback.
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last ? value : fallback;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool fallback) const {
    const Entry* e = findEntry(section, key);
    if (!e) return fallback;
    // Only "1"/"0" and "true"/"false" in any case are understood; "yes" gives the fallback.
    std::string v = lowerAscii(e->value);
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    return fallback;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& value) {
    Section& s = sectionFor(section);
    for (Entry& e : s.entries)
        if (equalsIgnoreCase(e.key, key)) {
            e.value = value;
            return;
        }
    s.entries.push_back({key, value});
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::sectionKeys(const std::string& section) const {
    std::vector<std::string> keys;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries) keys.push_back(e.key);
    return keys;
}

void IniFile::writeSectionKeys(const std::string& section, const std::vector<std::string>& keys) {
    Section& s = sectionFor(section);
    s.entries.clear();
    for (const std::string& k : keys) {
        bool dup = false;
        // Empty keys and keys equal, ignoring case, to an earlier one are dropped: {"a", "A", ""}
        // leaves just "a".
        for (const Entry& e : s.entries) dup = dup || equalsIgnoreCase(e.key, k);
        if (!dup && !k.empty()) s.entries.push_back({k, ""});
    }
}

void IniFile::eraseSection(const std::string& section) {
    // Only the first match is erased, which is enough because sectionFor never creates two
    // sections whose names differ only in case.
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it)
        if (equalsIgnoreCase(it->name, section)) {
            m_sections.erase(it);
            return;
        }
}

}  // namespace quib
