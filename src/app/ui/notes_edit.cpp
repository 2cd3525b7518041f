/*
 * A plain-text edit that keeps the note within the store's byte limit and drags its own selection.
 * A per-block byte list, updated on every document change by countChange, gives usedBytes at any
 * moment. Typed keys, pastes (insertFromMimeData to insertChecked) and drops (dropEvent to
 * dropText) are each measured with bytesOf before they change anything, and go to the refusal
 * callback when notes::editFits says no. A left press inside the selection arms a drag and starts
 * a timer; a move past notes::dragStarts runs the QDrag, while the timer, a release or a double
 * click settles the press otherwise.
 */
#include "app/ui/notes_edit.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "app/ui/qt_ui.h"
#include "html/text_conversions.h"
#include "notes/notes_rules.h"

namespace quib::ui {

// The timer is a child of the edit, so it is deleted with it.
NotesEdit::NotesEdit(QWidget* parent) : QPlainTextEdit(parent), m_pressTimer(new QTimer(this)) {
    setTabChangesFocus(false);
    setAcceptDrops(true);
    // A scroll area's drops arrive at its viewport, so the viewport must accept them too.
    viewport()->setAcceptDrops(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible while the focus is elsewhere (the main window's search).
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    m_pressTimer->setSingleShot(true);
    connect(m_pressTimer, &QTimer::timeout, this, &NotesEdit::pressTimedOut);
    // The removed count is not passed on; countChange works out how many old blocks went from the
    // block counts instead.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { countChange(position, added); });
}

// Counts the bytes the text takes in the store: ASCII is 1 byte and '\n' is 2; a surrogate pair is
// one code point; the paragraph and line separators that QTextCursor::selectedText uses for breaks
// are 2. Anything else, an unpaired surrogate included, goes to notes::bytesOf. Example: "a\nb"
// gives 1 + 2 + 1 = 4.
int NotesEdit::bytesOf(const QString& text) {
    int bytes = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += c == '\n' ? 2 : 1;  // stored as CR LF
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            bytes += notes::bytesOf(QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            bytes += 2;
        } else {
            bytes += notes::bytesOf(c);
        }
    }
    return bytes;
}

int NotesEdit::usedBytes() const {
    // Blocks are joined by size - 1 breaks of 2 bytes each; three blocks of 5, 0 and 3 bytes give
    // 8 + 2 * 2 = 12. The list starts as {0}, the one empty block of an empty document.
    return m_usedBytes + 2 * (static_cast<int>(m_blockBytes.size()) - 1);
}

// Counts only the blocks a change touched, so the caption costs the same at any note length.
// The blocks before and after them are as they were; the block numbers say how many old
// blocks the touched ones replace, whatever the change reports as removed.
void NotesEdit::countChange(int position, int added) {
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(position);
    // A change that ends at the very end of the document finds no block, so the last block is
    // taken.
    QTextBlock last = doc->findBlock(position + added);
    if (!last.isValid()) last = doc->lastBlock();
    const int from = first.isValid() ? first.blockNumber() : 0;
    const int newCount = last.blockNumber() - from + 1;
    // The document's block count changed by newCount - oldCount. Example: Enter in block 1 of a
    // three-block note touches blocks 1 and 2 (newCount 2), and the list still holds 3 entries
    // against 4 blocks, so oldCount = 2 + 3 - 4 = 1.
    const int oldCount = newCount + static_cast<int>(m_blockBytes.size()) - doc->blockCount();
    const auto begin = m_blockBytes.begin() + from;
    // The old counts leave the sum before their entries are erased.
    for (auto it = begin; it != begin + oldCount; ++it) m_usedBytes -= *it;
    std::vector<int> counted;
    counted.reserve(static_cast<size_t>(newCount));
    for (QTextBlock b = doc->findBlockByNumber(from); counted.size() < size_t(newCount);
         b = b.next()) {
        counted.push_back(bytesOf(b.text()));
        m_usedBytes += counted.back();
    }
    // erase returns the place where the new counts go, which keeps the list in block order.
    const auto at = m_blockBytes.erase(begin, begin + oldCount);
    m_blockBytes.insert(at, counted.begin(), counted.end());
}

bool NotesEdit::fits(int removedBytes, int insertedBytes) {
    return notes::editFits(usedBytes(), removedBytes, insertedBytes);
}

void NotesEdit::refuse(const QString& why) {
    if (m_refusal) m_refusal(why);
}

bool NotesEdit::insertChecked(const QString& text) {
    QTextCursor cursor = textCursor();
    // The selection is replaced, so its bytes are freed; the message shows only the net growth.
    const int removed = bytesOf(cursor.selectedText());
    const int inserted = bytesOf(text);
    if (!fits(removed, inserted)) {
        refuse(QStringLiteral("hotNotes: no room for %1 more characters (%2 at most)")
                   .arg(inserted - removed)
                   .arg(notes::kMaxBytes));
        return false;
    }
    cursor.insertText(text);
    // The edited copy is set back so that the caret follows the inserted text.
    setTextCursor(cursor);
    return true;
}

void NotesEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Only keys that type a character, tab or line break are measured; navigation and deletion
    // keys pass unchecked.
    const bool types = !text.isEmpty() &&
                       (text[0].isPrint() || text[0] == '\t' || text[0] == '\r' || text[0] == '\n');
    // Ctrl and Meta combinations go to the base class as shortcuts; a paste reaches
    // insertFromMimeData, which checks on its own.
    const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (types && !ctrl) {
        // Enter gives "\r", which bytesOf counts as 1, but it is stored as CR LF, so 2 is counted.
        const int inserted = text[0] == '\r' ? 2 : bytesOf(text);
        if (!fits(bytesOf(textCursor().selectedText()), inserted)) {
            refuse(QString());
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool NotesEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText();
}

void NotesEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasText()) insertChecked(plainNotesText(source->text()));
}

// --- dragging the selection

bool NotesEdit::insideSelection(const QPoint& viewportPos) const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) return false;
    // The end is exclusive: a press just after the selection does not count as inside it.
    const int at = cursorForPosition(viewportPos).position();
    return at >= selection.selectionStart() && at < selection.selectionEnd();
}

void NotesEdit::mousePressEvent(QMouseEvent* event) {
    m_dragArmed = false;
    m_draggingOwn = false;
    // A Shift press extends the selection as usual and never arms a drag.
    const bool plainLeft =
        event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier);
    if (plainLeft && insideSelection(event->position().toPoint())) {
        // Held back: the selection stays for a drag, or a caret comes when the timer runs out.
        m_dragOrigin = event->globalPosition().toPoint();
        m_dragArmed = true;
        // If neither a drag nor a double click comes before the timer runs out, pressTimedOut puts
        // the caret down.
        m_pressTimer->start(QApplication::doubleClickInterval());
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void NotesEdit::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragArmed && event->buttons() != Qt::NoButton && textCursor().hasSelection() &&
        !m_draggingOwn) {
        const QPoint moved = event->globalPosition().toPoint() - m_dragOrigin;
        if (notes::dragStarts(moved.x(), moved.y())) startOwnDrag();
        // While armed the move is swallowed even below the threshold, so the base class does not
        // change the selection.
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void NotesEdit::startOwnDrag() {
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // selectedText marks line breaks with U+2029; other programs expect '\n'.
    mime->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    drag->setMimeData(mime);
    m_draggingOwn = true;
    // exec blocks until the drop is over; a drop into this edit runs dropEvent while m_draggingOwn
    // is still true, so it is treated as a move.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    m_draggingOwn = false;
    m_dragArmed = false;
}

void NotesEdit::mouseReleaseEvent(QMouseEvent* event) {
    m_dragArmed = false;
    QPlainTextEdit::mouseReleaseEvent(event);
}

void NotesEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    m_pressTimer->stop();
    m_dragArmed = false;
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

void NotesEdit::pressTimedOut() {
    // A running drag or a button still held leaves the press to the move and release handlers.
    if (m_draggingOwn || (QApplication::mouseButtons() & Qt::LeftButton)) return;
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    setTextCursor(cursorForPosition(at));
}

// --- dropping

void NotesEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    // The window's own selection is shown as a move, anything else as a copy.
    event->setDropAction(m_draggingOwn ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void NotesEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    // Dropping the selection onto itself is refused.
    if (m_draggingOwn && insideSelection(event->position().toPoint())) {
        event->ignore();  // over the dragged selection itself
        return;
    }
    event->setDropAction(m_draggingOwn ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

void NotesEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) return event->ignore();
    const int point = cursorForPosition(event->position().toPoint()).position();
    const QString text =
        m_draggingOwn ? textCursor().selectedText() : plainNotesText(event->mimeData()->text());
    // The event is accepted even when dropText refuses or changes nothing.
    dropText(point, text, m_draggingOwn);
    event->setDropAction(m_draggingOwn ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
}

bool NotesEdit::dropText(int point, const QString& text, bool own) {
    QTextCursor selection = textCursor();
    // ownDrop gives no plan when the move would change nothing, and then nothing is done.
    notes::DropPlan plan = notes::foreignDrop(point);
    if (own) {
        const auto moved =
            notes::ownDrop(selection.selectionStart(),
                           selection.selectionEnd() - selection.selectionStart(), point);
        if (!moved) return false;
        plan = *moved;
    } else if (!fits(0, bytesOf(text))) {
        refuse(QStringLiteral("hotNotes: the dropped text does not fit (%1 characters at most)")
                   .arg(notes::kMaxBytes));
        return false;
    }
    QTextCursor cursor(document());
    // The edit block makes the removal and the insertion one undo step; insertAt is applied after
    // the removal, so the plan gives it in the shortened text.
    cursor.beginEditBlock();
    if (plan.removeLength > 0) {
        cursor.setPosition(plan.removeStart);
        cursor.setPosition(plan.removeStart + plan.removeLength, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.setPosition(plan.insertAt);
    cursor.insertText(text);
    cursor.endEditBlock();
    // The dropped text ends up selected.
    cursor.setPosition(plan.insertAt);
    cursor.setPosition(plan.insertAt + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    return true;
}

QString plainNotesText(const QString& text) {
    // CR LF is replaced before a lone CR; in the other order each CR LF would become two breaks.
    // Example: "a\r\nb\rc" gives "a\nb\nc".
    return fromCore(repairChars(text.toStdString())).replace("\r\n", "\n").replace('\r', '\n');
}

}  // namespace quib::ui
