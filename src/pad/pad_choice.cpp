// The choose and execute tables of the pad.
#include "pad/pad_choice.h"

#include "pad/pad_level.h"

namespace quib {

PadDecision decideChoose(bool historyFocus, int selected, int chosenBefore, int flags) {
    if (historyFocus) return {PadStep::GoHistory, {}};
    if (selected < 0) return {PadStep::Refuse, "ERROR - Auswahl: content_selected <= 0"};
    if (selected == chosenBefore) return {PadStep::Execute, {}};
    if ((flags & padSharedLeaf) && !(flags & padHasChildren))
        return {PadStep::Refuse, "Sorry, upLinks may supported in furture versions"};
    // Launch and video bits alone make no level; anything else (children, a link, a
    // picture) does.
    if (flags & ~(16 | 32)) return {PadStep::OpenLevel, {}};
    return {PadStep::Refuse, "Item is empty and unique"};
}

PadDecision decideExecute(int flags, const std::string& target,
                          const std::function<bool(const std::string&)>& exists) {
    if (!(flags & padLaunchTarget)) return {PadStep::GoTreeSelect, {}};
    const bool web = target.rfind("http://", 0) == 0;
    if (!web && !exists(target)) return {PadStep::Refuse, "FILE NOT EXISTS"};
    return {PadStep::Launch, {}};
}

}  // namespace quib
