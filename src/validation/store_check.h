#pragma once
// The whole-store check without a window: everything the item-to-string and string-to-item
// checks find, and what the tree cannot show, because it follows the child lists and never
// looks at the rest: child lists naming missing rows, items listed twice, px values that do
// not match the list holding the item, loops, rows cut off from the root (ix 1), and the
// engine's own consistency check. It reads each table once and works on the rows in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "util/date_time.h"

namespace quib {

class Store;

enum class FindingKind {
    Integrity,         // text: a line of the engine's consistency check
    MissingRoot,       // there is no item ix 1
    RootPx,            // the root's px (other) is neither 0 nor 1
    DamagedChildList,  // ix: the item whose child-list BLOB is broken
    MissingChild,      // ix: the list's owner; other: the ix it names
    RootListed,        // ix: the list's owner that names the root
    ListedTwice,       // ix: the child; parent: the list it goes from; other: where it stays
    WrongPx,           // ix; parent: its px; other: the item whose list holds it
    Loop,              // ix: the loop member that is cut off; count; text: the loop
    Unreachable,       // ix: the top of a cut-off sub-tree; count: its items
    MissingString,     // ix; sx: the string it names
    UnusedString,      // sx; text: the string's text
    OutOfRange,        // text: a row whose ix, px, tx or sx does not fit 32 bits (not repaired)
};

struct Finding {
    FindingKind kind = FindingKind::Integrity;
    int32_t ix = 0;
    int32_t sx = 0;
    int32_t parent = 0;
    int32_t other = 0;
    int count = 0;
    std::string text;  // Windows-1252
};

// One line describing a finding, Windows-1252 without line breaks.
std::string findingLine(const Finding& finding);

struct StoreCheck {
    // False when a table could not be read to its end; `error` tells why and the findings
    // are incomplete.
    bool readable = true;
    std::string error;
    std::vector<Finding> findings;
};

struct CheckOptions {
    // The engine's consistency check reads every page of the file; large stores may skip it.
    bool integrity = true;
};

// Checks the open store and changes nothing. Rows are read in ix order, so the findings
// come in a stable order: the file, the root, the child lists and px, cut-off parts,
// strings.
StoreCheck checkStore(Store& store, const CheckOptions& options = {});

struct RepairResult {
    bool done = false;  // the repairs were committed
    int repaired = 0;   // findings repaired
    StoreCheck before;  // what the check found first
};

// Checks the store and repairs, in one transaction, all it found except damage of the file
// itself: an item with a missing string gets the repair text (repairName + the old sx); a
// string no item uses is deleted; a child-list entry naming a missing row or the root goes;
// an item listed twice stays only in the list of the item its px names (or the first list);
// px is set to the item whose list holds it; parts cut off from the root, loops included,
// are attached under a new note named repairName(today) created first under the root. No
// item is ever deleted. Refuses (done false, nothing written) when the store cannot be read
// or the engine's check reports damage.
RepairResult repairStore(Store& store, const DateTime& today, const CheckOptions& options = {});

}  // namespace quib
