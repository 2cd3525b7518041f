/*
 * Runs the vocabulary trainer on the item selected in the tree and writes its outcome back as
 * links. m05_voktrainClick gathers the definition children as the lesson and the lesson's siblings
 * as link targets, then shows the window modally. On save it looks the lesson up again by its ix
 * and calls saveLinks. saveLinks opens one edit step, takes or creates the review item, pastes a
 * link to it under each wrongly answered pair's item and joins the new undo records into one.
 */
#include "tools/vok_train_command.h"

#include "editing/edit_step.h"
#include "editing/item_editor.h"
#include "editing/paste/paste_in_proc.h"
#include "model/type_ids.h"
#include "model/type_table.h"
#include "tools/review_item.h"
#include "tree/node_registry.h"
#include "tree/tree.h"
#include "tree/tree_loader.h"

namespace quib {

namespace {

// The byte that starts a link line; linkLine puts the target's type characters and text after it.
const std::string kLinkMark = "\xB0";
const std::string kUnknown = "vt: ix unknown";

}  // namespace

VokTrainCommand::VokTrainCommand(const EditingParts& parts, ItemEditor& editor, Paster& paster)
    : m_parts(parts), m_editor(editor), m_paster(paster), m_trainer(parts.ui, parts.clock) {}

std::vector<LessonLine> VokTrainCommand::definitionLines(const TreeNode* lesson) {
    std::vector<LessonLine> lines;
    for (int i = 0; i < lesson->childCount(); ++i) {
        const TreeNode* child = lesson->child(i);
        // Link children are skipped even when their text holds the separator; the ix is the
        // child's data value.
        if (!child->isLink() && child->text().find(" == ") != std::string::npos)
            lines.push_back({child->text(), child->data()});
    }
    return lines;
}

std::vector<LessonLine> VokTrainCommand::siblingTargets(const TreeNode* lesson) {
    std::vector<LessonLine> targets;
    const TreeNode* parent = lesson->parent();
    if (!parent) return targets;
    for (int i = 0; i < parent->childCount(); ++i) {
        const TreeNode* sibling = parent->child(i);
        // The lesson itself stays in the list, so links may point at it.
        if (!sibling->isLink() && sibling->type() != txBlankLine)
            targets.push_back({sibling->text(), sibling->data()});
    }
    return targets;
}

bool VokTrainCommand::m05_voktrainClick(VokTrainWindow& window) {
    TreeNode* lesson = m_parts.tree.selected();
    // The lesson needs a positive ix, since it is found again by it after the window closes, and
    // at least one child.
    if (!lesson || lesson->data() <= 0 || lesson->childCount() == 0) {
        m_parts.ui.message("vokTrain: - no childs existing");
        return false;
    }
    // Children are loaded before the definition lines are read from them.
    m_parts.loader.node_loadChildren(lesson);
    // readLesson has already reported the one-pair case; this message follows on every failure.
    if (!m_trainer.loadLesson(lesson->text(), definitionLines(lesson))) {
        m_parts.ui.message("vokTrain: - No valid definition items exists");
        return false;
    }
    // Without a parent the review item would have no text to come from: not offered.
    m_trainer.setLinkTargets(siblingTargets(lesson), lesson->parent() != nullptr);
    m_trainer.resetClick();
    const int lessonIx = lesson->data();
    // Cancel, or "- none -" as the link target, ends here without touching the tree.
    if (!window.showModal(m_trainer) || m_trainer.linkTargetIx() == 0) return false;
    // The window ran the event loop: find the lesson again rather than trust the pointer.
    lesson = m_parts.registry.find(lessonIx);
    if (!lesson) {
        m_parts.ui.message(kUnknown);
        return false;
    }
    return saveLinks(lesson);
}

std::string VokTrainCommand::linkLine(const TreeNode* node) const {
    return kLinkMark + m_parts.types.tx_tx2TxChars(node->type(), false, false) + node->text();
}

TreeNode* VokTrainCommand::createReviewItem(TreeNode* lesson) {
    const TreeNode* parent = lesson->parent();
    if (!parent) return nullptr;
    const std::string text = reviewItemText(parent->text(), m_parts.clock.now());
    TreeNode* target = lesson;
    TreeNode* before = lesson->previousSibling();
    // A blank line directly above the lesson becomes the paste target instead of the lesson.
    if (before && before->type() == txBlankLine) target = before;
    m_parts.loader.node_setSelectedPos(target, true, false);
    // One paste line: the type characters of the review type followed by the dated text.
    const PasteList list{{m_parts.types.tx_tx2TxChars(txCrossRedDiagonal, false, false) + text},
                         false};
    if (!m_paster.wi_pasteInProc(list, target, false, false, false)) return nullptr;
    TreeNode* made = target->previousSibling();
    // The new node is looked for directly above the target with the review text; otherwise the
    // tree's selection is returned.
    return made && made->text() == text ? made : m_parts.tree.selected();
}

bool VokTrainCommand::saveLinks(TreeNode* lesson) {
    const int targetIx = m_trainer.linkTargetIx();
    // 0 stands for "- none -"; a negative ix asks for a new review item below.
    if (targetIx == 0) return false;
    const std::vector<int> wrong = m_trainer.errorItemIxes();
    TEditRecorder& recorder = m_editor.recorder();
    // The recorder's top before the step, so joinNewRecords can merge everything recorded after
    // it.
    const int first = recorder.top();
    EditStep step(m_editor);
    if (step.failed()) {
        step.finish();
        return false;
    }
    TreeNode* review = targetIx < 0 ? createReviewItem(lesson) : m_parts.registry.find(targetIx);
    if (!review) {
        // A failed creation gives no message here; only an existing target that can no longer be
        // found is reported.
        if (targetIx > 0) m_parts.ui.message(kUnknown);
        step.finish();
        return false;
    }
    const PasteList link{{linkLine(review)}, false};
    int made = 0;
    // Items no longer in the registry are reported and skipped; each other item gets the same link
    // line pasted.
    for (int ix : wrong) {
        TreeNode* item = m_parts.registry.find(ix);
        if (!item) {
            m_parts.ui.message(kUnknown);
            continue;
        }
        m_parts.loader.node_setSelectedPos(item, true, false);
        if (m_paster.wi_pasteInProc(link, item, true, true, false)) ++made;
    }
    // The review item and its links come back as one undo step.
    if (!step.failed()) recorder.joinNewRecords(first);
    // finish() is evaluated first so the step is always ended; with a new review item the call
    // succeeds even when no link was pasted.
    return step.finish() && (made > 0 || targetIx < 0);
}

}  // namespace quib
