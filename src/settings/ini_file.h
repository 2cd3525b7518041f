#pragma once
#include <string>
#include <vector>

namespace quib {

// An INI-style settings file: "[Section]" lines, then "key=value" lines. Section and key
// names compare without regard to case; sections and keys keep the order they were read or
// added in. List sections use whole entries (usually paths) as keys with empty values.
// Texts are Windows-1252. Reading is forgiving: a line that is neither a section nor a key
// is skipped, and reading stops at the first NUL byte (the mark of a half-written file), so
// whatever was valid before it is kept and everything else takes its default.
class IniFile {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void parse(const std::string& text);
    std::string serialize() const;

    // False when the file does not exist or cannot be read (the object is then empty). The
    // file is UTF-8, or Windows-1252 when it is not valid UTF-8; values come in the core's form.
    bool load(const std::string& path);
    // Written atomically in UTF-8: a crash leaves the old file or the new one.
    bool save(const std::string& path) const;

    bool hasSection(const std::string& section) const;
    bool hasKey(const std::string& section, const std::string& key) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // A value that is not a whole number gives the fallback.
    int readInteger(const std::string& section, const std::string& key, int fallback) const;
    bool readBool(const std::string& section, const std::string& key, bool fallback) const;

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);
    void writeBool(const std::string& section, const std::string& key, bool value);

    // The keys of a list section, in order.
    std::vector<std::string> sectionKeys(const std::string& section) const;
    // Replaces a section by these keys with empty values.
    void writeSectionKeys(const std::string& section, const std::vector<std::string>& keys);
    void eraseSection(const std::string& section);

    const std::vector<Section>& sections() const { return m_sections; }

private:
    const Section* findSection(const std::string& name) const;
    Section& sectionFor(const std::string& name);
    const Entry* findEntry(const std::string& section, const std::string& key) const;

    std::vector<Section> m_sections;
};

}  // namespace quib
