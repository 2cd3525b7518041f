// The settings file reader on any bytes: every section and key read back through the lookups
// with the value parsed; the written form reads as the same sections, keys and values; a NUL
// byte ends the file as if it were cut there (a half-written file keeps what came before);
// a value written afterwards reads back and survives the written form.
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "settings/ini_file.h"

namespace {

using quib::fuzz::check;

bool sameSections(const quib::IniFile& a, const quib::IniFile& b) {
    if (a.sections().size() != b.sections().size()) return false;
    for (size_t s = 0; s < a.sections().size(); ++s) {
        const quib::IniFile::Section& x = a.sections()[s];
        const quib::IniFile::Section& y = b.sections()[s];
        if (x.name != y.name || x.entries.size() != y.entries.size()) return false;
        for (size_t e = 0; e < x.entries.size(); ++e)
            if (x.entries[e].key != y.entries[e].key || x.entries[e].value != y.entries[e].value)
                return false;
    }
    return true;
}

// A name or value the written form can carry: one line, no blanks at its ends.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != '\0') out += c;
    const size_t begin = out.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return out.substr(begin, out.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quib::fuzz::FuzzInput input(data, size);
    const size_t cut = input.take();
    const std::string text = input.rest();

    quib::IniFile ini;
    ini.parse(text);
    for (const quib::IniFile::Section& section : ini.sections()) {
        check(ini.hasSection(section.name));
        for (const quib::IniFile::Entry& entry : section.entries) {
            check(ini.hasKey(section.name, entry.key));
            check(ini.readString(section.name, entry.key, "\x01") == entry.value);
        }
        check(ini.sectionKeys(section.name).size() == section.entries.size());
    }

    quib::IniFile reread;
    reread.parse(ini.serialize());
    check(sameSections(ini, reread));

    if (cut < text.size()) {
        std::string damaged = text;
        damaged[cut] = '\0';
        quib::IniFile whole, partial;
        whole.parse(damaged);
        partial.parse(text.substr(0, cut));
        check(sameSections(whole, partial));
    }

    // A section, key and value taken from the text itself.
    const std::string section = oneLine(text.substr(0, 8));
    const std::string key = oneLine(text.substr(text.size() / 2, 6));
    const std::string value = oneLine(text.substr(text.size() / 3, 12));
    if (section.find(']') == std::string::npos && !key.empty() && key[0] != ';' && key[0] != '[' &&
        key.find('=') == std::string::npos) {
        ini.writeString(section, key, value);
        check(ini.readString(section, key, "\x01") == value);
        quib::IniFile written;
        written.parse(ini.serialize());
        check(written.readString(section, key, "\x01") == value);
        check(sameSections(ini, written));
    }
    return 0;
}
