#pragma once
#include <optional>
#include <string>

#include "model/type_table.h"
#include "platform/ui.h"
#include "store/store.h"

namespace quib {

struct Db2TxtOptions {
    // The option "add hotNotes file": also write dir/name-hotNotes.txt beside the text.
    bool addHotNotes = false;
    // The text of the open hotNotes window; none: the text of settings row 9.
    std::optional<std::string> hotNotesText;
    // Lines in UTF-8 for the tools of a Linux system, instead of the format's Windows-1252.
    bool utf8 = false;
    // "unTyped": no type chars and no link mark; "unTabbed": no indentation. Such a text is
    // for reading; it does not come back as the same tree.
    bool untyped = false;
    bool untabbed = false;
};

struct Db2TxtResult {
    bool saved = false;      // the whole text is in place under the chosen name
    bool cancelled = false;  // the user stopped it through the progress window
    int lines = 0;           // lines written
};

// Saves the open store as tree text to `path` (Windows-1252): the root (ix 1) on line 1,
// then every item depth first, siblings in child-list order. The store is only read. The
// output is streamed to a temporary file that replaces `path` only when complete, so a
// cancelled or failed save leaves an older file of that name as it was. Progress goes to
// `ui` every 10 lines (maximum: the item count); progressCancelled() stops the save.
// Child-list entries that name a missing item or one already written (a damaged store)
// are skipped and counted in one message, so a cycle can never make the walk endless.
Db2TxtResult db2txtSave(Store& store, const TxCharList& types, Ui& ui, const std::string& path,
                        const Db2TxtOptions& options = {});

}  // namespace quib
