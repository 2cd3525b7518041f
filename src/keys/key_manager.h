#pragma once
// The key manager: gathers every key of the store into key lines (key_lines.h), puts them on
// the clipboard and keeps them as the current key lines, which the search box looks keys up
// in while the user types. The current lines outlive store changes until the program ends.
// The store, the Ui and the clipboard must outlive the manager.
#include <string>
#include <vector>

#include "keys/key_lookup.h"
#include "platform/clipboard.h"
#include "platform/ui.h"
#include "store/store.h"

namespace quib {

enum class KeyLookupState {
    Idle,     // nothing to look up: no current key lines, or a text of two characters or less
    NoMatch,  // no key line fits: the look-up window shows its old lines in red
    Found     // `lines` fit
};

struct KeyLookupResult {
    KeyLookupState state = KeyLookupState::Idle;
    std::vector<std::string> lines;
};

class KeyManager {
public:
    KeyManager(Store& store, Ui& ui, Clipboard& clipboard)
        : m_store(store), m_ui(ui), m_clipboard(clipboard) {}
    KeyManager(const KeyManager&) = delete;
    KeyManager& operator=(const KeyManager&) = delete;

    // "keyManager (Prototype)" and "update keyManager (Prototype)". The first run explains
    // itself and may be cancelled. Returns the number of keys put on the clipboard; 0 when
    // the store holds none, -1 when cancelled or failed (the user was told).
    int km_update();
    // The key lines fitting the search box text.
    KeyLookupResult km_lookup(const std::string& searchText) const;

    const KeyLookup& current() const { return m_current; }

private:
    bool explained();

    Store& m_store;
    Ui& m_ui;
    Clipboard& m_clipboard;
    bool m_explained = false;
    KeyLookup m_current;
};

}  // namespace quib
