// The pad's commands and the requests it sends to the main window.
#include "pad/pad.h"

#include <sys/stat.h>

#include "session/store_session.h"

namespace quib {

// By default a target exists when stat succeeds on its path; setExists can replace this test.
Pad::Pad(StoreSession& session, PadHost& host)
    : m_session(session),
      m_host(host),
      m_builder(session.store(), session.loader(), session.ui()),
      m_exists([](const std::string& p) {
          struct stat st {};
          return ::stat(p.c_str(), &st) == 0;
      }) {}

bool Pad::openOn(TreeNode* node) {
    if (!node) return setLevel(nullptr, -1);
    // Opening on a node shows its parent's level, where the node is one of the entries.
    return setLevel(node->parent(), -1);
}

bool Pad::setLevel(TreeNode* node, int index) {
    // The builder changes the serial only when it has set a level. An unchanged serial means the
    // old level stays and nothing else here is reset.
    const uint64_t before = m_level.serial;
    m_builder.setLevel(m_level, node, index);
    if (m_level.serial == before) return false;  // the link's target was not found
    // A new level forgets the last chosen entry, stops the slide show and collects the pictures
    // again. The visit is noted afterwards, so the history records the builder's selection.
    m_chosen = -1;
    m_imageBar.setShowRunning(false);
    const std::string missed = m_imageBar.collect(m_level);
    const PadEntry* entry = selectedEntry();
    m_history.visit({m_level.ix, entry ? entry->ix : 0, m_level.node ? m_level.node->image() : 0,
                     m_level.text});
    m_host.levelChanged();
    if (!missed.empty()) m_host.padMessage(missed);
    // True only when the new level has entries.
    return !m_level.entries.empty();
}

void Pad::select(int entry) {
    if (entry >= 0 && entry < static_cast<int>(m_level.entries.size())) m_level.selected = entry;
}

const PadEntry* Pad::selectedEntry() const {
    if (m_level.selected < 0 || m_level.selected >= static_cast<int>(m_level.entries.size()))
        return nullptr;
    return &m_level.entries[static_cast<size_t>(m_level.selected)];
}

void Pad::choose() {
    m_imageBar.setShowRunning(false);
    const PadEntry* entry = selectedEntry();
    // The previously chosen index goes into decideChoose, so choosing the same entry a second time
    // executes it.
    const PadDecision d = decideChoose(m_historyFocus, entry ? m_level.selected : -1, m_chosen,
                                       entry ? entry->flags : 0);
    switch (d.step) {
        case PadStep::GoHistory: {
            const int at = m_history.selected();
            if (at >= 0)
                request(PadRequest::Up, m_history.visits()[static_cast<size_t>(at)].entryIx);
            return;
        }
        case PadStep::Execute:
            execute();
            return;
        case PadStep::OpenLevel:
            // The entry is non-null here because decideChoose refuses when nothing is selected.
            if (entry->flags & padPictureTarget) m_host.showPicture(entry->target);
            request(PadRequest::Open, entry->ix);
            return;
        default:
            // Refusals and the other steps record the entry as chosen, so choosing it again leads
            // to Execute.
            m_chosen = m_level.selected;
            m_host.padMessage(d.message);
            return;
    }
}

void Pad::execute() {
    const PadEntry* entry = selectedEntry();
    if (!entry) {
        m_host.padMessage("ERROR - Auswahl: content_selected <= 0");
        return;
    }
    if (entry->flags & padPictureTarget) m_host.showPicture(entry->target);
    const PadDecision d = decideExecute(entry->flags, entry->target, m_exists);
    if (d.step == PadStep::GoTreeSelect)
        request(PadRequest::GoTreeSelect, entry->ix);
    else if (d.step == PadStep::Launch)
        request(PadRequest::Execute, entry->ix);
    else
        m_host.padMessage(d.message);
}

void Pad::up() {
    // Up names the level's own item; handle opens that item's parent level with this item
    // selected.
    request(PadRequest::Up, m_level.ix);
}

void Pad::goTree(bool select) {
    const PadEntry* entry = selectedEntry();
    if (select && entry)
        request(PadRequest::GoTreeSelect, entry->ix);
    else
        request(PadRequest::GoTree, m_level.ix);
}

void Pad::request(PadRequest code, int32_t ix) {
    // Only the code and the index are captured, and the node is looked up when the call runs. The
    // lambda holds this, so the pad must outlive any call still queued.
    m_host.post([this, code, ix] { handle(code, ix); });
}

TreeNode* Pad::liveNode(int32_t ix) {
    // Index 0 stands for the invisible top, which needs no store row.
    if (ix == 0) return m_session.tree().invisibleTop();
    TreeNode* node = m_session.registry().find(ix);
    // A node counts as live only when the registry knows it and its store row can still be read.
    if (!node || !m_session.store().readItemRow(ix)) return nullptr;
    return node;
}

void Pad::handle(PadRequest code, int32_t ix) {
    // GoTree and Active run even when the node is gone, because neither of them uses it.
    const bool checked = code == PadRequest::Open || code == PadRequest::Up ||
                         code == PadRequest::GoTreeSelect || code == PadRequest::Execute;
    TreeNode* node = liveNode(ix);
    if (checked && !node) {
        m_session.ui().beep();
        m_session.ui().message("Item not available (maybe deleted)");
        return;
    }
    TreeNode* top = m_session.tree().invisibleTop();
    switch (code) {
        case PadRequest::Open:
            setLevel(node, -1);
            break;
        case PadRequest::Up:
            // Up from the top stays on the top. Otherwise the parent's level opens with this
            // node's row selected, and a node without a parent falls back to the top.
            if (node == top)
                setLevel(top, -1);
            else
                setLevel(node->parent() ? node->parent() : top, node->row());
            break;
        case PadRequest::GoTreeSelect:
            m_host.restoreMainWindow();
            // The invisible top is never selected in the tree; the tree only gets the focus.
            if (node != top) m_session.loader().node_setSelectedPos(node, true, false);
            m_host.focusTree();
            break;
        case PadRequest::GoTree:
            m_host.restoreMainWindow();
            m_host.focusTree();
            break;
        case PadRequest::Execute:
            // A failed launch gives a beep.
            if (!m_host.execute(node)) m_session.ui().beep();
            break;
        case PadRequest::Active:
            m_host.closeKeyManager();
            break;
    }
}

}  // namespace quib
