// The padColors section and the colour names file.
#include "pad/pad_colors.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ui.h"
#include "settings/ini_file.h"
#include "util/file_writer.h"

namespace quib {

namespace {

// The ini section holding the colour menu, its count, the selection and the colour in use.
constexpr const char* kSection = "padColors";

struct NamedColour {
    const char* name;
    PadColour colour;
};
// The names parsePadColour accepts besides the hex form, compared without regard to case.
constexpr std::array<NamedColour, 12> kSystemColours = {{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clBlue", 0xFF0000},
    {"clWhite", 0xFFFFFF},
}};

// Written to color1 through color4 when the section has no positive colorCnt.
const char* const kDefaultMenu[] = {"$0036322E", "$006C4F2B", "$00514D42", "$004A4B3D"};
// The content of a new names file when none can be opened, in the colour=name, CRLF-separated form
// that readNames parses.
const char* const kDefaultNames =
    "$00956134=padWin 01\r\n$006C4F2B=padWin 02\r\n$00514D42=padWin 03\r\n$004A4B3D=padWin 04\r\n";

// Case-insensitive byte comparison; the lengths must match first.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<PadColour> parsePadColour(const std::string& text) {
    // The hex form is '$' followed by one to eight hex digits in either case; any other character
    // rejects the text. Values above 0xFFFFFF are rejected, so "$00FF0000" parses but "$01000000"
    // does not.
    if (text.size() >= 2 && text[0] == '$' && text.size() <= 9) {
        PadColour value = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<PadColour>(digit);
        }
        if (value > 0xFFFFFF) return std::nullopt;
        return value;
    }
    // Text not in the hex form must be a system colour name; anything else gives no colour.
    for (const NamedColour& named : kSystemColours)
        if (sameName(text, named.name)) return named.colour;
    return std::nullopt;
}

std::string padColourText(PadColour colour) {
    char text[16];
    // Always "$00" followed by six upper-case hex digits, high byte first: 0x12AB34 gives
    // "$0012AB34", which parsePadColour reads back.
    std::snprintf(text, sizeof text, "$00%02X%02X%02X", (colour >> 16) & 0xFF, (colour >> 8) & 0xFF,
                  colour & 0xFF);
    return text;
}

PadColors::PadColors(IniFile& ini, std::string settingsPath, std::string namesPath, Ui& ui)
    : m_ini(ini),
      m_settingsPath(std::move(settingsPath)),
      m_namesPath(std::move(namesPath)),
      m_ui(ui) {}

void PadColors::load() {
    // A missing or non-positive count puts the four defaults into the ini in memory; this method
    // does not save them.
    int count = m_ini.readInteger(kSection, "colorCnt", 0);
    if (count <= 0) {
        m_ini.writeInteger(kSection, "colorCnt", 4);
        m_ini.writeInteger(kSection, "colorSel", 0);
        for (int i = 0; i < 4; ++i)
            m_ini.writeString(kSection, "color" + std::to_string(i + 1), kDefaultMenu[i]);
        count = 4;
    }
    // Counts above kMaxColours are cut down.
    if (count > kMaxColours) count = kMaxColours;
    m_menu.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string text = m_ini.readString(kSection, "color" + std::to_string(i), "");
        // An unparsable entry becomes kMissing, so menu positions stay aligned with the colorN
        // keys.
        m_menu.push_back(parsePadColour(text).value_or(kMissing));
    }
    m_selected = m_ini.readInteger(kSection, "colorSel", -1);
    // An out-of-range selection falls back to 0; count is at least 1 here, so the first menu entry
    // exists.
    if (m_selected < 0 || m_selected >= count) m_selected = 0;
    m_inUse = m_menu[static_cast<size_t>(m_selected)];
    readNames();
}

std::string PadColors::label(PadColour colour) const {
    // The first name listed for the colour wins; a colour without a name shows as hex text.
    for (const auto& [c, name] : m_names)
        if (c == colour) return name;
    return padColourText(colour);
}

void PadColors::choose(int index) {
    // An out-of-range index is ignored and nothing is written.
    if (index < 0 || index >= static_cast<int>(m_menu.size())) return;
    m_selected = index;
    m_inUse = m_menu[static_cast<size_t>(index)];
    writeSection();
}

bool PadColors::insertPicked(PadColour colour) {
    // A full menu refuses the colour. Otherwise the new colour goes first and becomes both the
    // selection and the colour in use.
    if (static_cast<int>(m_menu.size()) >= kMaxColours) {
        m_ui.message("No More Menu Colors Available - delete one first");
        return false;
    }
    m_menu.insert(m_menu.begin(), colour);
    m_selected = 0;
    m_inUse = colour;
    writeSection();
    return true;
}

bool PadColors::remove(int index) {
    // The last remaining colour is never removed. m_inUse is left as it was, and writeSection
    // looks up its index again, giving -1 when the removed entry held it.
    if (index < 0 || index >= static_cast<int>(m_menu.size()) || m_menu.size() == 1) return false;
    m_menu.erase(m_menu.begin() + index);
    writeSection();
    return true;
}

void PadColors::preview(PadColour colour) {
    // The colour in use changes without writing; a colour of 0 leaves it as it was.
    if (colour != 0) m_inUse = colour;
}

void PadColors::writeSection() {
    // Erasing the section first drops any colorN keys beyond the new count.
    m_ini.eraseSection(kSection);
    m_ini.writeString(kSection, "padColor", padColourText(m_inUse));
    m_ini.writeInteger(kSection, "colorCnt", static_cast<int>(m_menu.size()));
    for (size_t i = 0; i < m_menu.size(); ++i)
        m_ini.writeString(kSection, "color" + std::to_string(i + 1), padColourText(m_menu[i]));
    // The selection becomes the first menu entry equal to the colour in use, or -1 when none
    // matches. It is written as it stands, and load later maps -1 to 0.
    m_selected = -1;
    for (size_t i = 0; i < m_menu.size(); ++i)
        if (m_menu[i] == m_inUse) {
            m_selected = static_cast<int>(i);
            break;
        }
    m_ini.writeInteger(kSection, "colorSel", m_selected);
    // With an empty settings path the changes stay in the ini in memory. A failed save is reported
    // to the user, not returned.
    if (!m_settingsPath.empty() && !m_ini.save(m_settingsPath))
        m_ui.message("The pad colours could not be saved to " + m_settingsPath);
}

void PadColors::readNames() {
    m_names.clear();
    // Binary mode keeps the '\r' characters, which the parsing below strips itself.
    std::ifstream in(m_namesPath, std::ios::binary);
    std::string text;
    if (in) {
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
    } else {
        // When no file can be read, the defaults are used and written as a new file; if that write
        // fails, it is reported and the defaults are still parsed.
        text = kDefaultNames;
        std::string error;
        if (!writeNewFile(m_namesPath, text, &error))
            m_ui.message("The colour names file " + m_namesPath + " could not be made: " + error);
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        // Lines without '=' and lines whose left part is not a colour are skipped; the name is
        // everything after the first '='.
        if (eq == std::string::npos) continue;
        const std::optional<PadColour> colour = parsePadColour(line.substr(0, eq));
        if (colour) m_names.emplace_back(*colour, line.substr(eq + 1));
    }
}

PadColors::Rename PadColors::rename(PadColour colour, const std::string& name) {
    // A name already held by another colour refuses the rename before anything changes.
    for (const auto& [c, n] : m_names)
        if (c != colour && n == name) return Rename::NameUsed;
    bool found = false;
    for (auto& [c, n] : m_names)
        if (c == colour) {
            n = name;
            found = true;
        }
    if (!found) m_names.emplace_back(colour, name);
    return writeNames() ? Rename::Done : Rename::WriteFailed;
}

bool PadColors::writeNames() {
    std::string text;
    for (const auto& [c, n] : m_names) text += padColourText(c) + "=" + n + "\r\n";
    std::string error;
    // The whole list is rewritten atomically in memory order, so a failure leaves the file on disk
    // as it was.
    if (writeFileAtomically(m_namesPath, text, &error)) return true;
    m_ui.message("The colour names file " + m_namesPath + " could not be written: " + error);
    return false;
}

}  // namespace quib
