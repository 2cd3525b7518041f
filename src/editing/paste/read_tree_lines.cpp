// Reading tabbed text into a sub-tree: every line one item at its depth, its type from its
// text after the address recognition (only the first line may ask questions).
#include "editing/paste/address_recognition.h"
#include "editing/paste/embedded_texts.h"
#include "editing/paste/paste_in_proc.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "tree/tree_node.h"

namespace quib {

bool Paster::readTreeLines(const std::vector<std::string>& lines, TreeNode* target, bool inside) {
    if (!target) {
        m_ui.message("Error: DropTarget = nil");
        return false;
    }
    if (target->data() <= 0 || (!inside && !target->parent())) {
        sound(Sound::Warning);
        return false;
    }
    m_hooks.finishPendingClone();
    EmbeddedTexts embedded = extractEmbeddedTexts(lines, m_settings.down, m_ui);
    return readCleanTree(cleanPasteLines(embedded.lines, m_types, m_clock.now()), target, inside,
                         false);
}

bool Paster::readCleanTree(const CleanedLines& cleaned, TreeNode* target, bool inside,
                           bool selectAfter) {
    std::vector<PasteLine> lines;
    lines.reserve(cleaned.lines.size());
    for (const CleanLine& line : cleaned.lines) {
        if (lines.empty()) {
            lines.push_back(PasteLine{
                0, recognizeFirstAddress(line.text, m_settings, m_ui, m_options.skipLinkParameter),
                0});
        } else {
            // A copied tree writes web and mail items as bare addresses: read them back as such.
            lines.push_back(PasteLine{line.depth, recognizeAddress(line.text), 0});
        }
    }
    const bool inserted = !lines.empty() && commitPaste(lines, target, inside, true, selectAfter);
    reportDropped(cleaned);
    return inserted;
}

}  // namespace quib
