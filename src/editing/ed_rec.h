#pragma once
// Edit records: one small record per change the user makes, kept by the edit recorder for
// undo and redo. A record names the item, where it was and its typed text; replaying it runs
// the same operation that made the change, which records the reverse change in turn.
#include <cstdint>
#include <memory>
#include <string>

namespace quib {

enum EdKind : int32_t { edBase = 0, edMove = 1, edNew = 2, edDel = 3, edChange = 4 };

// ix of a record that stands on top of a group written by one action; its px is minus the
// number of records it groups.
inline constexpr int32_t edCarrierIx = -2;

// File side effects of NEW and DEL records.
inline constexpr int32_t edFileCopied = 16;   // the item's file is a copy made by the operation
inline constexpr int32_t edFileDeleted = 32;  // the file went into the deleted-files folder
inline constexpr int32_t edFileMovedIn = 64;  // the file was moved into place

// The bits of a CHANGE record's negated px.
inline constexpr int32_t edChangeMulti = 1;      // all equal items changed
inline constexpr int32_t edChangeSingle = 2;     // the item left a shared string
inline constexpr int32_t edChangeRename = 4;     // the file was renamed
inline constexpr int32_t edChangeFileMoved = 8;  // the file was moved

struct TEdRec {
    int32_t kind = edBase;
    int32_t flags = 0;
    int32_t ix = 0;
    int32_t px = 0;    // parent (MOVE: the old one); CHANGE: 0 or minus its bits; carrier: -n
    int32_t pre = 0;   // previous sibling at the time of the record, 0 for the first child
    std::string text;  // type chars (° for a link) + item text; CHANGE: the text before
    // The deleted-files folder holding the file this step put away (a deleted file, a file a
    // move replaced); empty for none. Its undo restores that file and no other.
    std::string kept;

    bool isCarrier() const { return ix == edCarrierIx; }
    // The records a replay of this one covers: n for a carrier, else 1.
    int groupSize() const { return isCarrier() ? -px : 1; }
    // The bits of a CHANGE record.
    int32_t changeBits() const { return px < 0 ? -px : 0; }
};

// The kinds as their own types; they only set the kind.
struct TEdRec_move : TEdRec {
    TEdRec_move() { kind = edMove; }
};
struct TEdRec_new : TEdRec {
    TEdRec_new() { kind = edNew; }
};
struct TEdRec_del : TEdRec {
    TEdRec_del() { kind = edDel; }
};
struct TEdRec_edit : TEdRec {
    TEdRec_edit() { kind = edChange; }
};

// Records are shared, never changed after they are listed: a change makes a new record.
using EdRecPtr = std::shared_ptr<const TEdRec>;

EdRecPtr makeEdRec(int32_t kind, int32_t ix, int32_t px, int32_t pre, const std::string& text,
                   int32_t flags = 0, const std::string& kept = {});
// A carrier of `kind` over `count` records; its text is that of the group's first item.
EdRecPtr makeCarrier(int32_t kind, int count, const std::string& text);
// The same record with another text.
EdRecPtr withText(const TEdRec& rec, const std::string& text);

// "MOVE", "NEW", "DEL", "CHANGE", "CLASSBASE"; "ERROR TEdRec" for any other kind.
std::string edKindName(int32_t kind);

// One line of the Edit Recorder View: kind, ": ", "[carrier n items of] " for a carrier,
// then the text in double quotes.
std::string edRecLine(const TEdRec& rec);

}  // namespace quib
