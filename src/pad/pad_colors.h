#pragma once
// The pad's colour scheme: the background colour in use and a menu of up to 12 colours,
// kept in the settings file's section "padColors", and the colour names file that labels
// them. Colours are Windows colour values (0x00BBGGRR), written "$00" + blue, green, red in
// two hex digits each. A line that does not read as a colour takes the default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quib {

class IniFile;
class Ui;

using PadColour = uint32_t;  // 0x00BBGGRR

// "$00BBGGRR" (or "$BBGGRR") or a system colour name; none when neither.
std::optional<PadColour> parsePadColour(const std::string& text);
std::string padColourText(PadColour colour);

class PadColors {
public:
    static constexpr int kMaxColours = 12;
    static constexpr PadColour kMissing = 0x956134;

    // `settingsPath` is where `ini` is saved after a change; `namesPath` the colour names
    // file. Both must outlive the object.
    PadColors(IniFile& ini, std::string settingsPath, std::string namesPath, Ui& ui);

    // Reads the section, writing the four defaults when it has no colours yet, and the names
    // file, creating it with its four default lines when it is missing.
    void load();
    PadColour inUse() const { return m_inUse; }
    const std::vector<PadColour>& menu() const { return m_menu; }
    int selected() const { return m_selected; }
    // The label of a menu colour: its name from the names file, else its colour text.
    std::string label(PadColour colour) const;

    // A menu colour chosen: it becomes the colour in use.
    void choose(int index);
    // A picked colour goes to the front of the menu; refused with a message at 12 colours.
    bool insertPicked(PadColour colour);
    bool remove(int index);
    // A colour tried out (the colour mapper): in use at once, written only by save(). Black is
    // ignored.
    void preview(PadColour colour);
    // Writes the section as it stands: after a colour tool changed the colour in use.
    void save() { writeSection(); }
    // Renames `colour` in the names file; false when another colour has the name.
    enum class Rename { Done, NameUsed, WriteFailed };
    Rename rename(PadColour colour, const std::string& name);
    const std::string& namesPath() const { return m_namesPath; }

private:
    void writeSection();
    void readNames();
    bool writeNames();

    IniFile& m_ini;
    std::string m_settingsPath;
    std::string m_namesPath;
    Ui& m_ui;
    PadColour m_inUse = 0;
    std::vector<PadColour> m_menu;
    int m_selected = -1;
    std::vector<std::pair<PadColour, std::string>> m_names;
};

}  // namespace quib
