#pragma once
// The icon chooser: the list of types it offers and what applying a type to an item does.
// The window draws the entries; the store-backed tree supplies the item and runs the retype.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/retype.h"

namespace quib {

class TxCharList;
class Ui;

struct IconChooserEntry {
    std::string caption;  // "    " for the plain type, else "=  " + type chars
    int typeId;           // also the entry's image
    int level;            // 0 for the plain type and the group heads, 1 for group members
    bool expanded;        // group heads shown expanded (the first two groups)
};

// The top entry, then each of the 17 groups: its head followed by its members.
std::vector<IconChooserEntry> iconChooserEntries(const TxCharList& types);

// The item a type is applied to, as the tree and the store know it.
struct ChooserItem {
    int tx = 0;         // signed stored type; negative for a link
    std::string text;   // the node's text (the stored string)
    int linkCount = 0;  // items linking to this item's string
};

// What applying needs from the store-backed side. The callbacks run only when a rule needs
// them; an unset one counts as a failed check / a missing origin.
struct IconApplyContext {
    bool askChangeIcon = true;  // the option "Ask: "Change Icon?""
    // The file check that a text must pass before it becomes a file item.
    std::function<bool(const std::string& text)> fileCheck;
    // The origin of a link item; nothing when the string has no origin.
    std::function<std::optional<ChooserItem>(const ChooserItem& link)> findOrigin;
};

struct IconApplyDecision {
    bool retype = false;    // false: refused or declined, the item stays as it is
    bool onOrigin = false;  // the link was replaced by its origin, which is retyped
    ChooserItem item;       // the item to retype
    int newId = 0;
    RetypePlan plan;  // what tx_doReType hands to the edit commit
};

// Applies chosen types and remembers the last choice for "again, next Item".
class IconChooser {
public:
    explicit IconChooser(const TxCharList& types) : m_types(types) {}

    // "Apply Icon (= click or return)": checks the rules, asks "Change Icon?" when the
    // option is on, and says whether and how to retype. Refusals are shown through `ui`.
    IconApplyDecision apply(const ChooserItem& item, int chosenId, const IconApplyContext& ctx,
                            Ui& ui);

    // "again, next Item": the type to apply to the next sibling, or 0 after a warning beep
    // when nothing was chosen yet or there is no next sibling.
    int againNextItem(bool hasNextSibling, Ui& ui) const;
    int lastChosen() const { return m_lastChosen; }

    // "Copy Icon-ID": the chosen type chars. "Find Icon-ID": those chars before the search
    // text. "Icon Info": the help search text "[" + chars + "]".
    std::string iconIdText(int id) const;
    std::string findIconIdText(int id, const std::string& searchText) const;
    std::string iconInfoSearchText(int id) const;

private:
    bool refused(const ChooserItem& item, int chosenId, Ui& ui) const;

    const TxCharList& m_types;
    int m_lastChosen = 0;
};

}  // namespace quib
