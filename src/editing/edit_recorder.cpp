/*
 * Keeps m_list, whose first m_top records are done, and m_redo, newest at its back. Add is the one
 * way in: a normal change cuts everything above m_top and clears redo. An undo replay moves its
 * reverse record onto m_redo and lowers the top, and a redo replay passes null and raises it.
 * m_savedTop, m_openTop and m_dirtyOther track the save point for the status text and Save button.
 * checkpoint and rollBackToCheckpoint put back the lists and counters taken at the checkpoint.
 */
#include "editing/edit_recorder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui.h"

namespace quib {

namespace {

const char* const kRedoHeader = "----  < reDo >  ---------------------------------------";
const char* const kUndoHeader = "----  < unDo >  ---------------------------------------";

// Lists the records from position `newest` down to 0, a carrier hiding its group.
void listDown(const std::vector<EdRecPtr>& records, int newest, std::vector<std::string>& out) {
    // After a carrier its members are skipped: a carrier at 5 over 3 lists 5, then goes on at 1.
    for (int i = newest; i >= 0; --i) {
        const TEdRec& rec = *records[static_cast<size_t>(i)];
        out.push_back(edRecLine(rec));
        if (rec.isCarrier()) i -= rec.groupSize();
    }
}

}  // namespace

TEditRecorder::TEditRecorder(Ui& ui, RecorderDisplay* display) : m_ui(ui), m_display(display) {}

void TEditRecorder::Add(EdRecPtr rec) {
    const bool undo = m_replay == Replay::Undo;
    const bool redo = m_replay == Replay::Redo;
    // Null is allowed only during redo, and only null then.
    if (!rec && !redo) {
        m_ui.message("ERROR in EditRecorder: Add: NIL");
        return;
    }
    if (redo && rec) {
        m_ui.message("ERROR in EditRecorder: Add by reDo: not nil");
        return;
    }
    if (m_top < std::abs(m_savedTop) && !undo && !redo) {
        // A new change below the save point: the saved state cannot be reached any more.
        m_savedTop = -m_top;
        m_savePointReachable = false;
    }
    // abs(m_savedTop) is the top at the save point; the ±2 keeps m_top - m_openTop equal to the
    // distance from it, e.g. saved at 5, undo to 4 moves m_openTop to 3, showing (1).
    if (undo && std::abs(m_savedTop) >= m_top) m_openTop -= 2;
    if (redo && m_top < std::abs(m_savedTop)) m_openTop += 2;

    if (undo) {
        // The record stays in m_list above the new top until a fresh change cuts it.
        touchRedo(m_redo.size());
        m_redo.push_back(std::move(rec));
        decTop();
        return;
    }
    if (!redo) {
        // A fresh change drops all redo records and undone records above the top.
        touchRedo(0);
        m_redo.clear();
        touchList(static_cast<size_t>(m_top));
        m_list.resize(static_cast<size_t>(m_top));
        m_list.push_back(std::move(rec));
        ++m_top;
    } else if (m_top < count()) {
        ++m_top;
        if (m_redo.empty())
            m_ui.message("ERROR in EditRecorder: Add by reDo: reDoList");
        else {
            touchRedo(m_redo.size() - 1);
            m_redo.pop_back();
        }
    } else {
        m_ui.message("ERROR in EditRecorder: Add by reDo: top error");
    }
    showStatus();
}

void TEditRecorder::decTop() {
    // An underflow only reports; the status still refreshes.
    if (m_top <= 0)
        m_ui.message("try decTop by zerro");
    else
        --m_top;
    showStatus();
}

void TEditRecorder::incTop() {
    if (m_top < count())
        ++m_top;
    else
        m_ui.message("try incTop by max");
    showStatus();
}

EdRecPtr TEditRecorder::getTopRec() {
    // During redo the next record is the newest redo one; otherwise the last done one.
    if (m_replay == Replay::Redo) {
        if (m_redo.empty()) {
            m_ui.message("ERROR getTopRec/redo");
            return nullptr;
        }
        return m_redo.back();
    }
    if (m_top <= 0) {
        m_ui.message("ERROR getTopRec");
        return nullptr;
    }
    return m_list[static_cast<size_t>(m_top - 1)];
}

void TEditRecorder::setSavePoint() {
    // The open count restarts at 0 and changes made outside the recorder are forgotten.
    m_openTop = m_top;
    m_sinceOpen = true;
    m_savedTop = -m_top;
    m_dirtyOther = false;
    m_savePointReachable = true;
    showStatus();
}

void TEditRecorder::markDirty() {
    m_dirtyOther = true;
    showStatus();
}

void TEditRecorder::Clear() {
    // Unlike emptyLists, also resets the save-point counters and shows no status.
    touchList(0);
    touchRedo(0);
    m_list.clear();
    m_redo.clear();
    m_top = m_savedTop = m_openTop = 0;
    m_savePointReachable = true;
    m_sinceOpen = false;
}

void TEditRecorder::emptyLists() {
    touchList(0);
    touchRedo(0);
    m_list.clear();
    m_redo.clear();
    m_top = 0;
    showStatus();
}

void TEditRecorder::dropNewestRedo() {
    if (m_redo.empty()) return;
    touchRedo(m_redo.size() - 1);
    m_redo.pop_back();
}

void TEditRecorder::moveTopRecordTo(int index) {
    if (m_top <= 0 || index < 0 || index >= m_top) return;
    touchList(static_cast<size_t>(index));
    // Moves the top record down to index: index 1, top 4 turns A B C D into A D B C.
    auto first = m_list.begin() + index;
    std::rotate(first, m_list.begin() + m_top - 1, m_list.begin() + m_top);
}

void TEditRecorder::reverseFrom(int from) {
    if (from < 0 || from >= m_top) return;
    touchList(static_cast<size_t>(from));
    std::reverse(m_list.begin() + from, m_list.begin() + m_top);
}

void TEditRecorder::dropTop(int n) {
    // Records above the new top go too, including undone ones.
    n = std::min(n, m_top);
    m_top -= n;
    touchList(static_cast<size_t>(m_top));
    m_list.resize(static_cast<size_t>(m_top));
    showStatus();
}

void TEditRecorder::joinNewRecords(int first) {
    if (first < 0 || first >= m_top) return;
    std::vector<EdRecPtr> members;
    // Carriers between first and the top are unwrapped; with over one member a NEW carrier over
    // all goes on top, with the first member's text.
    for (int i = first; i < m_top; ++i)
        if (!m_list[static_cast<size_t>(i)]->isCarrier())
            members.push_back(m_list[static_cast<size_t>(i)]);
    touchList(static_cast<size_t>(first));
    m_list.resize(static_cast<size_t>(first));
    m_list.insert(m_list.end(), members.begin(), members.end());
    if (members.size() > 1)
        m_list.push_back(
            makeCarrier(edNew, static_cast<int>(members.size()), members.front()->text));
    m_top = static_cast<int>(m_list.size());
    showStatus();
}

std::string TEditRecorder::statusText() const {
    std::string text;
    // Shown only after a save point: "(2)(5/1) last edit: NEW: \"x\"".
    if (m_sinceOpen) text.append("(").append(std::to_string(m_top - m_openTop)).append(")");
    const std::string redo = std::to_string(m_redo.size());
    if (m_top <= 0 && m_redo.empty()) return text.append("last edit: <none>");
    if (m_top <= 0) return text.append("(0/").append(redo).append(") last edit: <none> by undo");
    const TEdRec& last = *m_list[static_cast<size_t>(m_top - 1)];
    text.append("(").append(std::to_string(m_top)).append("/").append(redo);
    text.append(") last edit: ").append(edKindName(last.kind)).append(": \"");
    return text.append(last.text).append("\"");
}

bool TEditRecorder::saveEnabled() const {
    // Save is off only at the reachable save point with nothing else changed.
    return !(std::abs(m_savedTop) == m_top && m_savePointReachable && !m_dirtyOther);
}

void TEditRecorder::showStatus() {
    if (!m_display) return;
    m_display->showStatus(statusText());
    m_display->saveButtonEnabled(saveEnabled());
}

std::vector<std::string> TEditRecorder::viewLines() const {
    std::vector<std::string> lines;
    if (!m_redo.empty()) {
        lines.push_back(kRedoHeader);
        // Undone records left in m_list above the top are not listed.
        listDown(m_redo, redoCount() - 1, lines);
    }
    lines.push_back(kUndoHeader);
    listDown(m_list, m_top - 1, lines);
    return lines;
}

void TEditRecorder::KeptTail::keep(const std::vector<EdRecPtr>& list, size_t position) {
    // Copies newest first down to position; a later call with a higher position adds nothing.
    for (; from > position; --from) newestFirst.push_back(list[from - 1]);
}

void TEditRecorder::KeptTail::putBack(std::vector<EdRecPtr>& list) const {
    // Cuts to the kept length and re-appends in original order.
    list.resize(from);
    list.insert(list.end(), newestFirst.rbegin(), newestFirst.rend());
}

void TEditRecorder::checkpoint() {
    m_checkpoint = true;
    // The tails start empty at the current lengths.
    m_keptList = {m_list.size(), {}};
    m_keptRedo = {m_redo.size(), {}};
    m_cpTop = m_top;
    m_cpSavedTop = m_savedTop;
    m_cpOpenTop = m_openTop;
    m_cpSinceOpen = m_sinceOpen;
    m_cpSavePointReachable = m_savePointReachable;
    m_cpDirtyOther = m_dirtyOther;
}

void TEditRecorder::rollBackToCheckpoint() {
    // The checkpoint is dropped afterwards, so a second call does nothing.
    if (!m_checkpoint) return;
    m_keptList.putBack(m_list);
    m_keptRedo.putBack(m_redo);
    m_top = m_cpTop;
    m_savedTop = m_cpSavedTop;
    m_openTop = m_cpOpenTop;
    m_sinceOpen = m_cpSinceOpen;
    m_savePointReachable = m_cpSavePointReachable;
    m_dirtyOther = m_cpDirtyOther;
    dropCheckpoint();
    showStatus();
}

void TEditRecorder::dropCheckpoint() {
    m_checkpoint = false;
    m_keptList = {};
    m_keptRedo = {};
}

}  // namespace quib
