#pragma once
// The rules of the notes side window ("hotNotes") that need no window: the length limit
// counted in Windows-1252 bytes, the caption, where the window opens, the search text taken
// from a selection, when a press becomes a drag and where a drop inserts. The Qt window
// (app/ui/hot_notes_window.h) asks these; the tests pin them without a window.
#include <cstddef>
#include <optional>
#include <string>

#include "store/settings_rows.h"
#include "util/date_time.h"

namespace quib::notes {

// The most the notes text may hold, in Windows-1252 bytes (a character outside the code page
// counts as the numeric reference it is stored as).
inline constexpr int kMaxBytes = 29000;
inline constexpr int kDesignWidth = 568;
inline constexpr int kDesignHeight = 322;

// Bytes one character takes in the store: 1, or the length of its "&#NNNN;" reference.
int bytesOf(char32_t codePoint);

// "hotNotes (" + the store file name without folder and extension + ")".
std::string baseCaption(const std::string& storePath);
// baseCaption + " - " + free bytes + " Byte free"; `usedBytes` beyond the limit gives a
// negative count, as a text loaded over-long is kept whole.
std::string caption(const std::string& base, int usedBytes);
// The On-top menu item as it reads in each state.
std::string onTopCaption(bool onTop);

// May an edit that takes `removedBytes` out of a text of `usedBytes` and puts `insertedBytes`
// in be made? Within the limit always; over it (a text loaded over-long) only when the text
// does not grow.
bool editFits(int usedBytes, int removedBytes, int insertedBytes);

// The selection handed to the main window's search: without leading and trailing blanks
// and control characters. Empty when nothing is left.
std::string searchText(const std::string& selection);

// The dotted date stamp Ctrl+D inserts: 6 October 2007 gives ".07.1006".
std::string dateText(const DateTime& today);

// A press inside the selection becomes a drag when the pointer has moved more than 5 pixels
// across or at least 6 up or down.
bool dragStarts(int dx, int dy);

// What a drop of `length` characters at `point` does to the text: take out `removeLength`
// characters at `removeStart` (none for text from elsewhere), then insert at `insertAt`.
struct DropPlan {
    int removeStart = 0;
    int removeLength = 0;
    int insertAt = 0;
    bool operator==(const DropPlan&) const = default;
};
// A drop from another program: inserted at the point.
DropPlan foreignDrop(int point);
// A drop of the window's own selection [start, start + length): none when the point lies
// within it (the text would not change); otherwise the selection moves, and a point after
// it moves back by its length.
std::optional<DropPlan> ownDrop(int start, int length, int point);

// Where the window opens, from rows 11-14 of the store: a left of 0 centres the window (at
// its design size) on the desktop; a top, width or height of 0 keeps the centred top and the
// design size.
struct Placement {
    int left = 0;
    int top = 0;
    int width = kDesignWidth;
    int height = kDesignHeight;
    bool operator==(const Placement&) const = default;
};
Placement placement(const StoreSettingsRows& rows, int desktopWidth, int desktopHeight);

}  // namespace quib::notes
