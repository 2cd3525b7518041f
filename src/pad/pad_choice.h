#pragma once
// What choosing and executing an entry lead to, decided from the entry's flags alone so the
// window and the tests read the same table. Refusals carry the text for the pad's message
// line.
#include <functional>
#include <string>

namespace quib {

enum class PadStep {
    Refuse,        // `message` says why
    GoHistory,     // to the history bar's level (request 2)
    Execute,       // execute the entry (below)
    OpenLevel,     // show the entry's picture and ask for its level (request 1)
    GoTreeSelect,  // back to the tree at the entry (request 3)
    Launch,        // launch the target (request 5)
};

struct PadDecision {
    PadStep step = PadStep::Refuse;
    std::string message;
    bool operator==(const PadDecision&) const = default;
};

// Choosing: `selected` is the entry selected (-1 none), `chosenBefore` the entry chosen last
// on this level (-1 none), `flags` the selected entry's flags.
PadDecision decideChoose(bool historyFocus, int selected, int chosenBefore, int flags);

// Executing the entry with `flags` and `target`; `exists` tells whether a path names an
// existing file or folder.
PadDecision decideExecute(int flags, const std::string& target,
                          const std::function<bool(const std::string&)>& exists);

}  // namespace quib
