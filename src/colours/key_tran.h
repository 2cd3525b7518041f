#pragma once
// The colour tools: the colour names translator, the colour pecker's field and panel rules and
// the colour mapper's picture, all without a screen so that the windows stay thin.
//
// TKeyTran is a two-way look-up over a user-edited text file of lines "key=value" (the colour
// names file). The file is not trusted: a line without "=", with "=" first or with an empty
// value is kept but not indexed, a value is cut at 255 characters, and any bytes load. Look-ups
// ignore letter case. The file is written only by a created name, a change and close with
// save, always through a temporary file and a rename.
#include <string>
#include <vector>

#include "colours/text_index.h"

namespace quib {

class Ui;

class TKeyTran {
public:
    static constexpr size_t kMaxValue = 255;

    // `ui` gets the messages and must outlive the object.
    explicit TKeyTran(Ui& ui) : m_ui(ui) {}
    TKeyTran(const TKeyTran&) = delete;
    TKeyTran& operator=(const TKeyTran&) = delete;

    // False when the file does not exist or cannot be read; else its lines are sorted and
    // indexed.
    bool load(const std::string& path);
    // By key: the value of the line whose key is `item`; else the key whose value is `item`.
    // Empty when there is none. With `createMissing` (by key only) a missing key gets a new
    // line "item=def N" (N the first free number from the line count + 1), the file is saved
    // and the new name returned.
    std::string giveItem(const std::string& item, bool byKey, bool createMissing = false);
    // Gives the line of `reference` the value `newValue` (both trimmed) and saves. False when
    // either is empty or the reference is not a key (with a message), or when the value is
    // already used (no message: the caller says why).
    bool change(const std::string& reference, const std::string& newValue);
    // Forgets the file, writing the sorted lines first with `save`; false when none was loaded.
    bool close(bool save);

    bool loaded() const { return m_loaded; }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    void sortAndIndex();
    bool save();
    bool valueUsed(const std::string& value) const;

    Ui& m_ui;
    bool m_loaded = false;
    std::string m_path;
    std::vector<std::string> m_lines;
    std::string m_lowerText;  // every line lowered, one after another: the indexes' texts
    TextIndex m_keys;         // lower-case key -> line
    TextIndex m_values;       // lower-case value -> line
};

}  // namespace quib
