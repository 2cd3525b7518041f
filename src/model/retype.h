#pragma once
// Changing an item's type: the texts that make a retype look like the user retyped the
// prefix, so the edit commit applies all its rules and records the change for undo.
#include <string>

namespace quib {

class TxCharList;

// tx_doReType works through these steps: set isEdited; put `oldFullText` into the node;
// commit `newFullText` through node_Edited in its retype mode; when the commit succeeds
// the node shows `shownText` (a refused commit leaves the text node_Edited restored);
// recount the money values when `recountValues`; refresh the content list, repaint the
// tree and note the edit in history and marks.
struct RetypePlan {
    std::string bareText;     // the node text without report chars
    std::string oldFullText;  // old type chars (degree sign for a link) + bare text
    std::string newFullText;  // new type chars (degree sign for a link) + bare text
    std::string shownText;    // bare text; report types show their chars in front
    bool recountValues = false;
};

// `tx` is the item's signed type, `nodeText` what its node shows (the stored string),
// `newId` the chosen type id. The link state stays as it is.
RetypePlan planRetype(const TxCharList& types, int tx, const std::string& nodeText, int newId);

}  // namespace quib
