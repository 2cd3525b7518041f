#pragma once
// The "&Vocabulary-Trainer ..." command: the selected item's definition children become a
// lesson, the window asks it, and after "save links" every wrongly answered pair's item gets a
// link to the chosen review item (an existing sibling of the lesson, or one made beside it).
// The review item and all links are one store transaction and one undo step. Every reference
// given to the constructor must outlive the command.
#include <vector>

#include "tools/vok_trainer.h"

namespace quib {

struct EditingParts;
class ItemEditor;
class Paster;
class TreeNode;

// The window of the trainer, shown modally over the trainer's state.
class VokTrainWindow {
public:
    virtual ~VokTrainWindow() = default;
    // True when the window closed with "save links".
    virtual bool showModal(VokTrainer& trainer) = 0;
};

class VokTrainCommand {
public:
    VokTrainCommand(const EditingParts& parts, ItemEditor& editor, Paster& paster);
    VokTrainCommand(const VokTrainCommand&) = delete;
    VokTrainCommand& operator=(const VokTrainCommand&) = delete;

    // Kept for the whole run, so its check boxes keep their state between lessons.
    VokTrainer& trainer() { return m_trainer; }

    // Trains the lesson selected in the tree in `window`; true when links were saved.
    bool m05_voktrainClick(VokTrainWindow& window);
    // The review item (or the chosen target) and the links under the wrong pairs' items of
    // the last pass of `lesson`; false when nothing was made.
    bool saveLinks(TreeNode* lesson);

private:
    // The lines of the non-link children holding " == ", with their ixs.
    static std::vector<LessonLine> definitionLines(const TreeNode* lesson);
    // The items the links may point to: the lesson's siblings (itself too) but links and
    // blank lines.
    static std::vector<LessonLine> siblingTargets(const TreeNode* lesson);
    // Makes the review item beside `lesson`; its node, or null.
    TreeNode* createReviewItem(TreeNode* lesson);
    // The paste line of a link to `node`.
    std::string linkLine(const TreeNode* node) const;

    const EditingParts& m_parts;
    ItemEditor& m_editor;
    Paster& m_paster;
    VokTrainer m_trainer;
};

}  // namespace quib
