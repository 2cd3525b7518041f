#pragma once
// One user action or one undo/redo step as one store transaction. The outermost step keeps
// the recorder's state; when a store operation of the step failed (fail()) or the commit is
// refused, the transaction is rolled back and the recorder and the editor's node references
// go back to how they were before the step. Steps opened inside a step join it.
#include <optional>

#include "editing/item_editor.h"
#include "store/batch.h"

namespace quib {

class EditStep {
public:
    explicit EditStep(ItemEditor& editor);
    ~EditStep();
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // A store operation of this step failed: nothing of the step may stay.
    void fail() { m_editor.m_stepFailed = true; }
    bool failed() const { return m_editor.m_stepFailed; }
    // Ends the step now. The outermost step commits, or rolls back after a failure; false
    // then, and every node the caller holds may be gone (the tree was reloaded). An inner
    // step gives false when the step failed so far.
    bool finish();

private:
    ItemEditor& m_editor;
    bool m_outer;
    bool m_finished = false;
    int m_selected = 0;  // the item selected when the step began
    std::optional<store::Batch> m_batch;
};

}  // namespace quib
