#pragma once
// The edit recorder: the undo list (records below `top` can be undone, those at and above it
// wait for a redo) and the redo list. Operations hand their records to Add; while an undo or
// a redo replays a record, Add routes what the replay writes to the right list, so one
// mechanism serves change, undo and redo. It also keeps the save point: the step count since
// the store was opened or saved, shown in status panel 3, and whether the save button is on.
#include <string>
#include <vector>

#include "editing/ed_rec.h"

namespace quib {

class Ui;

// Where the recorder shows its state: status panel 3 and the save button.
class RecorderDisplay {
public:
    virtual ~RecorderDisplay() = default;
    virtual void showStatus(const std::string& /*text*/) {}
    virtual void saveButtonEnabled(bool /*enabled*/) {}
};

enum class Replay { None, Undo, Redo };

class TEditRecorder {
public:
    // `ui` shows the recorder's error messages; both must outlive the recorder. `display`
    // may be null (nothing shown).
    TEditRecorder(Ui& ui, RecorderDisplay* display);
    TEditRecorder(const TEditRecorder&) = delete;
    TEditRecorder& operator=(const TEditRecorder&) = delete;

    void setDisplay(RecorderDisplay* display) { m_display = display; }

    // The one entry through which operations record. Null is right only during a redo.
    void Add(EdRecPtr rec);
    void decTop();
    void incTop();
    // During a redo the newest redo record, otherwise the record at top - 1; null (after a
    // message) when there is none.
    EdRecPtr getTopRec();
    // The store file was opened or saved.
    void setSavePoint();
    // A change the recorder does not hold was made.
    void markDirty();
    void Clear();
    void showStatus();
    int redoCount() const { return static_cast<int>(m_redo.size()); }

    Replay replay() const { return m_replay; }
    void setReplay(Replay replay) { m_replay = replay; }

    int top() const { return m_top; }
    int count() const { return static_cast<int>(m_list.size()); }
    EdRecPtr at(int i) const { return m_list[static_cast<size_t>(i)]; }
    // 0 is the oldest redo record.
    EdRecPtr redoAt(int i) const { return m_redo[static_cast<size_t>(i)]; }
    EdRecPtr newestRedo() const { return m_redo.empty() ? nullptr : m_redo.back(); }

    // --- group and merge steps of the operations
    void appendRedo(EdRecPtr rec) {
        touchRedo(m_redo.size());
        m_redo.push_back(std::move(rec));
    }
    void dropNewestRedo();
    // Moves the record at top - 1 down to position `index` (a parent's DEL record goes in
    // front of its children's).
    void moveTopRecordTo(int index);
    // Reverses the order of the records from `from` up to top - 1.
    void reverseFrom(int from);
    void replaceAt(int i, EdRecPtr rec) {
        touchList(static_cast<size_t>(i));
        m_list[static_cast<size_t>(i)] = std::move(rec);
    }
    // Drops the `n` records below top (and whatever lies above it).
    void dropTop(int n);
    // The NEW records from `first` to the top become one step: the carriers among them go and
    // one carrier stands over the rest (when there is more than one).
    void joinNewRecords(int first);
    // Empties both lists (a record that could not be replayed makes later ones meaningless).
    void emptyLists();

    std::string statusText() const;
    bool saveEnabled() const;
    // The lines of the Edit Recorder View.
    std::vector<std::string> viewLines() const;

    // A step's checkpoint: what the recorder holds now can be put back after the step's store
    // work was rolled back. Only what the step changes is kept aside (records below the lowest
    // position it touched stay where they are), so a step costs the same however long the
    // history is. One checkpoint at a time; a new one replaces the last.
    void checkpoint();
    void rollBackToCheckpoint();
    void dropCheckpoint();

private:
    Ui& m_ui;
    RecorderDisplay* m_display;
    std::vector<EdRecPtr> m_list;
    std::vector<EdRecPtr> m_redo;
    int m_top = 0;
    int m_savedTop = 0;  // negated
    int m_openTop = 0;
    bool m_sinceOpen = false;
    bool m_savePointReachable = true;
    bool m_dirtyOther = false;
    Replay m_replay = Replay::None;

    // Keeps the records from position `from` up of a list aside, before they change.
    struct KeptTail {
        size_t from = 0;                    // positions below it are as they were at the checkpoint
        std::vector<EdRecPtr> newestFirst;  // the records from the checkpoint's end down to `from`
        void keep(const std::vector<EdRecPtr>& list, size_t position);
        void putBack(std::vector<EdRecPtr>& list) const;
    };
    void touchList(size_t position) {
        if (m_checkpoint) m_keptList.keep(m_list, position);
    }
    void touchRedo(size_t position) {
        if (m_checkpoint) m_keptRedo.keep(m_redo, position);
    }
    bool m_checkpoint = false;
    KeptTail m_keptList, m_keptRedo;
    int m_cpTop = 0, m_cpSavedTop = 0, m_cpOpenTop = 0;
    bool m_cpSinceOpen = false, m_cpSavePointReachable = true, m_cpDirtyOther = false;
};

}  // namespace quib
