#pragma once
// The key lines: one line per key found in a set of strings, telling which keys occur
// together. A key that shares a string with other keys gives
//   "==:::united  -  " + key + " .. " + each such key (sorted, joined by " .. "),
// a key in several strings without company "==:::single  -  " + key, and a key in one string
// alone "==:::orphan  -  " + key. Lines and keys sort without regard to case (Windows-1252).
#include <string>
#include <vector>

#include "platform/ui.h"
#include "store/store.h"

namespace quib {

inline constexpr std::string_view kUnitedHead = "==:::united  -  ";
inline constexpr std::string_view kSingleHead = "==:::single  -  ";
inline constexpr std::string_view kOrphanHead = "==:::orphan  -  ";

// Orders texts as the key lines are ordered: case-insensitively, then by their bytes.
bool keyTextBefore(const std::string& a, const std::string& b);
// Sorts `lines` in that order.
void sortLines(std::vector<std::string>& lines);

// The sorted key lines of `strings` (as sx_DB_findWord gives them). Every 200 strings the
// window may repaint. A failure is told through `ui` and gives false; `lines` is then empty.
bool collectKeyLines(const std::vector<StringHit>& strings, Ui& ui,
                     std::vector<std::string>& lines);

// The key lines of the whole store: its strings holding "::" searched without a question.
bool storeKeyLines(Store& store, Ui& ui, std::vector<std::string>& lines);

}  // namespace quib
