#pragma once
// The text area of the notes window: a plain-text edit that keeps the notes limit (counted in
// the store's Windows-1252 bytes, a line break as the two bytes it is stored as), takes plain
// text only, and drags its selection with the press, pixel and double-click-timer rules of
// notes_rules.h. Whatever would pass the limit is refused with a beep, never cut.
#include <QPlainTextEdit>
#include <QPoint>
#include <functional>
#include <vector>

class QTimer;

namespace quib::ui {

class NotesEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NotesEdit(QWidget* parent = nullptr);

    // Told of every refusal; `why` is empty for a typed key (the caption shows the count).
    void setRefusal(std::function<void(const QString& why)> refusal) {
        m_refusal = std::move(refusal);
    }
    // The text's size in the store, in bytes; kept up to date with every change.
    int usedBytes() const;
    static int bytesOf(const QString& text);

    // Inserts `text` at the caret, replacing the selection, as one undo step; false (after
    // the refusal) when it does not fit.
    bool insertChecked(const QString& text);
    // A drop of `text` at character `point`; `own`: the window's own selection is moving.
    // One undo step; false when refused or when nothing changes.
    bool dropText(int point, const QString& text, bool own);
    bool draggingOwnText() const { return m_draggingOwn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool fits(int removedBytes, int insertedBytes);
    void refuse(const QString& why);
    bool insideSelection(const QPoint& viewportPos) const;
    void startOwnDrag();
    void pressTimedOut();
    void countChange(int position, int added);

    std::function<void(const QString&)> m_refusal;
    QTimer* m_pressTimer;
    QPoint m_dragOrigin;  // screen point of the press that armed a drag
    bool m_dragArmed = false;
    bool m_draggingOwn = false;
    std::vector<int> m_blockBytes{0};  // the bytes of each block, line breaks left out
    int m_usedBytes = 0;               // their sum
};

// The plain text of a paste or drop in the form the store keeps: repaired as pasted items
// are, line breaks as the edit shows them.
QString plainNotesText(const QString& text);

}  // namespace quib::ui
