#pragma once
#include <optional>
#include <string>

#include "model/type_table.h"
#include "platform/ui.h"
#include "store/store.h"

namespace quib {

struct Txt2DbResult {
    bool created = false;    // the new store file was made and is open in the store
    bool complete = false;   // every line of the text is in it
    bool cancelled = false;  // the user stopped the import through the progress window
    int lines = 0;           // items imported
    int shortened = 0;       // texts cut to 250 characters
    int movedUnderTop = 0;   // lines after the first without a tab, put under the top item
    // The text of the hotNotes companion file, now in settings row 9; none without one.
    std::optional<std::string> hotNotes;
    std::string statusText;  // lines + " item in " + seconds + " sec"
};

// The warning after an import whose text had `lines` further lines at the top level.
std::string movedUnderTopText(int lines);

// The store file made from a text file: the same path with the extension ".quib".
std::string storePathForText(const std::string& textPath);

// Builds a new store at `storePath` from the tree text at `textPath` (both Windows-1252) and
// leaves it open in `store`; a store open there before is closed first. Nothing is created
// when the store file exists ("Database already exists <!>"), when the text cannot be read,
// holds no line ("file empty"), is not text, or begins with a tab.
//
// Line 1 becomes the root (ix 1, px 1, type 91); every further line an item at the depth
// its leading tabs give, a line without a tab one at depth 1 (counted in movedUnderTop and
// told with movedUnderTopText once the import ends). All rows go in as one transaction. A line
// deeper than its place allows ("illegal tab-wide in line: " + n), a failed insert, or a cancel
// through progressCancelled() ("Database incomplete by trancitation <!!!>") stop the import: the
// lines before it stay, with their child lists, and the store stays consistent. A process
// killed meanwhile leaves the empty new store. The companion file name-hotNotes.txt beside
// the text becomes settings row 9.
Txt2DbResult txt2db(Store& store, const TxCharList& types, Ui& ui, const std::string& textPath,
                    const std::string& storePath);

}  // namespace quib
