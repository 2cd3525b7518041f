#pragma once
// The texts "Copy Item" and "Copy Item-Text" put on the clipboard. Item texts hold " |> "
// where the user typed a tab; copies give the tab back. The commands are Paster::copyItem and
// Paster::copyItemText.
#include <string>

namespace quib {

class TxCharList;

// "Copy Item": internet items as "http://" + text; otherwise with `typed` the type chars (the
// link mark for a link; report types add nothing else) + text, without it the text alone.
// `clean` removes the markup, except from file and internet items. `type` is the unsigned id.
std::string copyItemString(int type, bool isLink, const std::string& text, bool typed, bool clean,
                           const TxCharList& types);

// "Copy Item-Text": the text, with "mailto:" or "http://" in front for mail and internet items.
std::string copyItemTextString(int type, const std::string& text, bool clean);

}  // namespace quib
