/*
 * Runs a top-level notes window with an editor and a menu bar holding Close, the on-top toggle and
 * Find. An event filter on the editor handles Escape and its Ctrl shortcuts before the editor
 * does. The window works with the HotNotes object through the NotesWindow calls, exchanging text
 * with "\r\n" line ends, and detaches from it when destroyed.
 */
#include "app/ui/hot_notes_window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QVBoxLayout>

#include "app/ui/notes_edit.h"
#include "app/ui/qt_ui.h"
#include "notes/notes_rules.h"
#include "platform/clock.h"

namespace quib::ui {

// With no parent this is a top-level window, so it lives apart from the main window's widget tree.
HotNotesWindow::HotNotesWindow(HotNotes& notes, Clock& clock, const std::string& storePath,
                               Links links)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      m_notes(notes),
      m_clock(clock),
      m_links(std::move(links)),
      m_baseCaption(notes::baseCaption(storePath)),
      m_edit(new NotesEdit(this)) {
    setObjectName("hotNotes");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    buildMenu();
    // buildMenu gives the bar this window as its parent, and findChild retrieves it so the layout
    // can place it above the editor.
    layout->setMenuBar(findChild<QMenuBar*>());
    layout->addWidget(m_edit);
    resize(notes::kDesignWidth, notes::kDesignHeight);
    m_edit->installEventFilter(this);
    // Refused input always beeps, and shows a message only when the editor gives a reason.
    m_edit->setRefusal([this](const QString& why) {
        if (m_links.beep) m_links.beep();
        if (!why.isEmpty() && m_links.message) m_links.message(toCore(why));
    });
    // The caption shows the bytes in use, so it is refreshed on every change of the text.
    connect(m_edit, &QPlainTextEdit::textChanged, this, &HotNotesWindow::showCaption);
    showCaption();
}

HotNotesWindow::~HotNotesWindow() {
    m_notes.detach();
}

void HotNotesWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->addAction("&Close (Esc)", this, &QWidget::close);
    m_onTop =
        bar->addAction(fromCore(notes::onTopCaption(false)), this, &HotNotesWindow::toggleOnTop);
    m_onTop->setCheckable(true);
    QAction* find = bar->addAction("&Find (Strg+F)", this, &HotNotesWindow::find);
    find->setShortcut(QKeySequence("Ctrl+F"));
    find->setShortcutContext(Qt::WindowShortcut);
}

void HotNotesWindow::place(const StoreSettingsRows& rows, QSize desktop) {
    const notes::Placement p = notes::placement(rows, desktop.width(), desktop.height());
    resize(p.width, p.height);
    move(p.left, p.top);
}

void HotNotesWindow::showCaption() {
    setWindowTitle(fromCore(notes::caption(m_baseCaption, m_edit->usedBytes())));
}

// --- commands

void HotNotesWindow::find() {
    const QString selected = m_edit->textCursor().selectedText();
    const std::string text = notes::searchText(toCore(selected));
    // A selection that reduces to empty search text is refused like having no selection.
    if (!m_edit->textCursor().hasSelection() || text.empty()) {
        if (m_links.beep) m_links.beep();
        if (m_links.message) m_links.message("Search: No Selection !");
        return;
    }
    if (m_links.search) m_links.search(fromCore(text));
}

void HotNotesWindow::toggleOnTop() {
    // Flips the current state, so each call toggles it.
    const bool onTop = !(windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect bounds = geometry();
    const bool shown = isVisible();
    // Showing without activating brings the window back after the flag change without taking the
    // focus. The attribute is reset right after.
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window: shown again in place
    setGeometry(bounds);
    if (shown) show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    m_onTop->setText(fromCore(notes::onTopCaption(onTop)));
    m_onTop->setChecked(onTop);
}

void HotNotesWindow::insertDate() {
    m_edit->insertChecked(fromCore(notes::dateText(m_clock.now())));
}

void HotNotesWindow::pastePlain() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data && data->hasText()) m_edit->insertChecked(plainNotesText(data->text()));
}

// --- keys: the window sees them before the text area

bool HotNotesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Its own keys are not shortcuts of the edit.
    if (watched == m_edit && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver these keys as key presses, which the filter then
        // sends to handleKey, rather than firing window shortcuts such as the Find action's
        // Ctrl+F.
        if (key->modifiers() == Qt::ControlModifier &&
            QList<int>{Qt::Key_D, Qt::Key_V, Qt::Key_P, Qt::Key_S, Qt::Key_F, Qt::Key_U}.contains(
                key->key())) {
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool HotNotesWindow::handleKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        close();
        return true;
    }
    if (key->modifiers() != Qt::ControlModifier) return false;
    switch (key->key()) {
        case Qt::Key_D:
            insertDate();
            return true;
        case Qt::Key_V:
        case Qt::Key_P:
            pastePlain();
            return true;
        case Qt::Key_S:
        case Qt::Key_F:
            find();
            return true;
        case Qt::Key_U:
            // Without a selection, Ctrl+U is left to the editor.
            if (!m_edit->textCursor().hasSelection()) return false;
            QApplication::clipboard()->setText(
                m_edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
            return true;
        default:
            return false;
    }
}

void HotNotesWindow::changeEvent(QEvent* event) {
    // Tells the main window each time this window becomes the active one.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_links.activated)
        m_links.activated();
    QWidget::changeEvent(event);
}

// --- NotesWindow

std::string HotNotesWindow::notesText() const {
    // The editor holds '\n' line ends, and the notes are handed out with "\r\n".
    return toCore(m_edit->toPlainText().replace('\n', "\r\n"));
}

bool HotNotesWindow::notesModified() const {
    return m_edit->document()->isModified();
}

void HotNotesWindow::setNotesModified(bool modified) {
    m_edit->document()->setModified(modified);
}

void HotNotesWindow::replaceNotes(const std::string& text) {
    // Kept whole even over the limit: cutting would lose the rest at the next close.
    m_edit->setPlainText(fromCore(text).replace("\r\n", "\n").replace('\r', '\n'));
    m_edit->document()->setModified(false);
}

void HotNotesWindow::showStore(const std::string& storePath) {
    m_baseCaption = notes::baseCaption(storePath);
    showCaption();
}

notes::Placement HotNotesWindow::notesBounds() const {
    const QRect frame = frameGeometry();
    // The position is taken from the frame, but the size is the window's own, without the frame.
    return {frame.left(), frame.top(), width(), height()};
}

}  // namespace quib::ui
