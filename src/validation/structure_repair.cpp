// The tree's own damage (lists naming no item, loops, cut-off parts), found and repaired from
// the window before the item and string checks run.
#include <algorithm>

#include "platform/clock.h"
#include "platform/ui.h"
#include "store/store.h"
#include "validation/store_check.h"
#include "validation/store_validation.h"

namespace quib {

namespace {

// At most ten finding lines go into the question: with 14 structural findings, 10 are listed
// followed by "... and 4 more".
constexpr size_t kLinesShown = 10;

// Every kind but the two string kinds counts, so Integrity findings are listed here too.
bool isStructural(FindingKind kind) {
    return kind != FindingKind::MissingString && kind != FindingKind::UnusedString;
}

}  // namespace

bool StoreValidation::repairStructure() {
    // A closed or read-only store is neither checked nor repaired.
    if (!m_store.isOpen() || m_store.isReadOnly()) return false;
    StoreCheck check = checkStore(m_store);
    std::vector<std::string> lines;
    for (const Finding& finding : check.findings)
        if (isStructural(finding.kind)) lines.push_back(findingLine(finding));
    // Nothing is asked when the store could not be read or has only string findings.
    if (!check.readable || lines.empty()) return false;
    std::string text = "The tree of this store is damaged:\r";
    for (size_t i = 0; i < std::min(lines.size(), kLinesShown); ++i) text += "\r" + lines[i];
    if (lines.size() > kLinesShown)
        text += "\r... and " + std::to_string(lines.size() - kLinesShown) + " more";
    text += "\r\rRepair it now? No item is deleted: cut-off parts go under a new note below "
            "the root, and strings no item uses are removed.";
    if (m_ui.ask(text, "DB Test & Repair", Buttons::YesNo, Answer::Yes) != Answer::Yes)
        return false;
    // The repair runs its own analysis and writes all repairs in one transaction, string repairs
    // included.
    RepairResult result = repairStore(m_store, m_clock.now());
    // done false covers both a store the repair refused and a write that failed.
    if (!result.done) {
        m_ui.message("The repair could not be written; the store is as it was.");
        return false;
    }
    m_ui.message("repaired " + std::to_string(result.repaired) + " finding(s)");
    return true;
}

}  // namespace quib
