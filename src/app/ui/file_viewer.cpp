/*
 * Shows a file in a panel that stacks a plain-text editor over a scrollable picture, with a close
 * button floating above both. TextPanelEdit turns keys, clicks and its context menu into calls
 * through a FileViewerActions table that the FileViewer owns and lends by pointer, so an unset
 * entry simply does nothing. Its colour comes from paint(), which reads edit mode, whether an edit
 * was left and the focus, and runs after each of these changes. FileViewer switches pages in
 * showText and showPicture, both of which size the panel through showPanel, and hidePanel empties
 * both pages.
 */
#include "app/ui/file_viewer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>

#include "app/ui/image_panel.h"
#include "app/ui/qt_ui.h"
#include "app/ui/text_panel_tools.h"
#include "util/cp1252.h"

namespace quib::ui {

namespace {

const QColor kReadOnly(240, 240, 240);
const QColor kEditing(255, 230, 230);

// Where an address starts, and the characters it may hold.
const QRegularExpression& addressPattern() {
    static const QRegularExpression pattern(R"((?:https?://|mailto:|www\.)[^\s<>"'()\[\]{}]+)",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

TextPanelEdit::TextPanelEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    paint();
}

// Picks the background by priority. Edit mode is light red whatever the focus, a text left after
// editing is white, an unfocused untouched text is light grey, and a focused untouched text takes
// the application's Base colour.
void TextPanelEdit::paint() {
    QPalette p = palette();
    QColor base = QApplication::palette().color(QPalette::Base);
    if (m_editMode)
        base = kEditing;
    else if (m_edited)
        base = Qt::white;
    else if (!hasFocus())
        base = kReadOnly;
    // A new palette makes the editor lay out its text again: only when the colour changes.
    if (p.color(QPalette::Base) == base) return;
    p.setColor(QPalette::Base, base);
    setPalette(p);
}

// Leaving edit mode marks the text as edited, so it turns white. Entering clears that mark again,
// so red wins while editing. Tab moves the focus only while read-only and is typed as a character
// while editing.
void TextPanelEdit::setEditMode(bool on) {
    if (on == m_editMode) return;
    if (m_editMode && !on) m_edited = true;
    if (on) m_edited = false;
    m_editMode = on;
    setReadOnly(!on);
    setTabChangesFocus(!on);
    if (on)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    else
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    paint();
}

// setEditMode(false) would set m_edited when the panel was still editing, so the mark is cleared
// afterwards to go back to grey.
void TextPanelEdit::startFresh() {
    setEditMode(false);
    m_edited = false;
    paint();
}

void TextPanelEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    paint();
}

void TextPanelEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    paint();
}

QString TextPanelEdit::addressAt(const QPoint& point) const {
    const QTextCursor cursor = cursorForPosition(point);
    const QString line = cursor.block().text();
    const int column = cursor.positionInBlock();
    auto it = addressPattern().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (column < match.capturedStart() || column > match.capturedEnd()) continue;
        QString address = match.captured();
        while (address.endsWith('.') || address.endsWith(',') || address.endsWith(';'))
            address.chop(1);
        const QString lower = address.toLower();
        if (!lower.startsWith("mailto:") && !lower.startsWith("http://") &&
            !lower.startsWith("https://"))
            address.prepend("http://");
        return address;
    }
    return {};
}

void TextPanelEdit::mousePressEvent(QMouseEvent* event) {
    // Remembered so the release can tell a click from a selection drag.
    m_pressAt = event->position().toPoint();
    QPlainTextEdit::mousePressEvent(event);
}

void TextPanelEdit::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    // A click, not a selection drag; while editing only with Ctrl, so the caret can be put
    // into an address.
    const QPoint at = event->position().toPoint();
    // A move of more than 3 pixels, counted as x plus y between press and release, is a drag and
    // opens nothing.
    if (event->button() != Qt::LeftButton || (at - m_pressAt).manhattanLength() > 3) return;
    if (m_editMode && !(event->modifiers() & Qt::ControlModifier)) return;
    // Read-only, a plain click opens an address and Ctrl+click does not. While editing it is the
    // other way round.
    if (!m_editMode && (event->modifiers() & Qt::ControlModifier)) return;
    const QString address = addressAt(at);
    if (!address.isEmpty() && m_actions && m_actions->openAddress)
        m_actions->openAddress(toCore(address));
}

void TextPanelEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // Ctrl+double-click goes to the standard editor instead of selecting a word.
    if ((event->modifiers() & Qt::ControlModifier) && m_actions && m_actions->standardEditor) {
        m_actions->standardEditor();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

QString TextPanelEdit::selectionForSearch() const {
    // Line breaks in a selection come out as paragraph separators and are turned into spaces. The
    // result is cut to at most 120 characters, so a 200-character selection keeps its first 120.
    QString text = textCursor().selectedText().trimmed();
    text.replace(QChar::ParagraphSeparator, ' ');
    if (text.size() > 119) text = text.left(120);
    return text;
}

void TextPanelEdit::keyPressEvent(QKeyEvent* event) {
    const auto mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Without a loaded file, the edit toggle and the standard editor are refused, yet their keys
    // are still swallowed.
    const bool loaded = m_actions && m_actions->fileLoaded && m_actions->fileLoaded();
    // With no actions set, none of these keys is intercepted, and they reach the base editor.
    if (m_actions) {
        if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
            if (m_actions->close) m_actions->close();
            return;
        }
        // Shift+Enter without Ctrl toggles edit mode. With Ctrl it falls through to the next
        // check.
        if (key == Qt::Key_F2 || (enter && (mods & Qt::ShiftModifier) && !ctrl)) {
            if (loaded && m_actions->toggleEdit) m_actions->toggleEdit();
            return;
        }
        if (enter && ctrl) {
            if (!m_editMode && loaded && m_actions->standardEditor) m_actions->standardEditor();
            return;
        }
        if (ctrl && key == Qt::Key_F) {
            if (textCursor().hasSelection() && m_actions->searchDatabase)
                m_actions->searchDatabase(selectionForSearch());
            return;
        }
        if (ctrl && key == Qt::Key_Q) {
            if (textCursor().hasSelection() && m_actions->searchElements)
                m_actions->searchElements(selectionForSearch());
            return;
        }
    }
    // Alt+Backspace undoes only while editing. Read-only it is swallowed, so the base editor never
    // sees it.
    if (key == Qt::Key_Backspace && (mods & Qt::AltModifier)) {
        if (m_editMode) undo();
        return;
    }
    // Typing into a read-only text starts a search with what is typed.
    if (!m_editMode && !ctrl && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        key != Qt::Key_Backspace) {
        if (m_actions && m_actions->typedWhileReadOnly)
            m_actions->typedWhileReadOnly(event->text());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Expects the actions to be set, since several captions read m_actions without a check.
// contextMenuEvent builds the menu only when they are.
QMenu* TextPanelEdit::buildMenu() {
    auto* menu = new QMenu(this);
    const bool selected = textCursor().hasSelection();
    const bool loaded = m_actions && m_actions->fileLoaded && m_actions->fileLoaded();
    // Each entry runs its own copy of the function, and the connection lives as long as its
    // action.
    auto add = [menu](const QString& caption, bool enabled, std::function<void()> run) {
        QAction* a = menu->addAction(uiText(caption));
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, a, [run] { run(); });
        return a;
    };
    // Calls the function only when it is set, so a missing action makes its entry do nothing.
    auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    add("&Suche in Datenbank\tCtrl+F", selected, [this] {
        if (m_actions->searchDatabase) m_actions->searchDatabase(selectionForSearch());
    });
    add("Suche &Elemente ...\tCtrl+Q", selected, [this] {
        if (m_actions->searchElements) m_actions->searchElements(selectionForSearch());
    });
    menu->addSeparator();
    add("Bearbeiten Start + Ende  ( Shift+Return oder => )\tF2", loaded,
        [this, call] { call(m_actions->toggleEdit); });
    add(QString::fromUtf8("R\xC3\xBC"
                          "ckg\xC3\xA4ngig  ( Alt+Back )"),
        m_editMode && document()->isUndoAvailable(), [this] { undo(); });
    menu->addSeparator();
    add("Kopieren", selected, [this] { copy(); });
    add("Alles Kopieren", true, [this] { QApplication::clipboard()->setText(toPlainText()); });
    add("Alles markieren", true, [this] { selectAll(); });
    add(QString::fromUtf8("Einf\xC3\xBCgen"),
        m_editMode && !QApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    QAction* wrap = add("Zeilenumbruch", true, [this] {
        setLineWrapMode(lineWrapMode() == NoWrap ? WidgetWidth : NoWrap);
    });
    wrap->setCheckable(true);
    wrap->setChecked(lineWrapMode() != NoWrap);
    menu->addSeparator();
    addPaneTools(menu, this, m_editMode);
    menu->addSeparator();
    add(QString::fromUtf8("Schlie\xC3\x9F"
                          "en"),
        true, [this, call] { call(m_actions->close); });
    add("Standard Editor  ( Ctrl+Return )", !m_editMode && loaded,
        [this, call] { call(m_actions->standardEditor); });
    add("txt-&Editor", !m_editMode && loaded, [this, call] { call(m_actions->sideEditor); });
    add("Save Feed Item ...", !loaded && m_actions->feedItemShown && m_actions->feedItemShown(),
        [this, call] { call(m_actions->saveFeedItem); });
    add("update sitemap.xml to clipBoard", m_actions->sitemapShown && m_actions->sitemapShown(),
        [this, call] { call(m_actions->updateSitemap); });
    return menu;
}

void TextPanelEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_actions) return;
    QMenu* menu = buildMenu();
    // Each right click builds a new menu, and popup returns at once, so the menu deletes itself
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The close button is a direct child and not a page, so it stays visible over both pages.
FileViewer::FileViewer(QWidget* parent)
    : QStackedWidget(parent),
      m_text(new TextPanelEdit),
      m_pictureArea(new QScrollArea),
      m_picture(new ImagePanel),
      m_closeButton(new QToolButton(this)) {
    // The editor keeps a pointer to this viewer's own table, so the table must live as long as the
    // editor.
    m_text->setActions(&m_actions);
    m_closeButton->setObjectName("textPanelClose");
    m_closeButton->setText(
        QString::fromUtf8("\xC3\x97"));  // a multiplication sign: the usual cross
    m_closeButton->setToolTip("Close (Esc)");
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { close(); });
    // Esc closes from the text or the picture (a click gives the picture the focus); it wins
    // over the window's own Esc while the focus is here.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    m_pictureArea->setFocusPolicy(Qt::ClickFocus);
    m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pictureArea->setWidget(m_picture);
    // The picture keeps its own size and the area scrolls over it instead of shrinking it.
    m_pictureArea->setWidgetResizable(false);
    addWidget(m_text);
    addWidget(m_pictureArea);
    // Hidden until text or a picture is shown.
    hide();
}

void FileViewer::close() {
    if (m_actions.close) m_actions.close();
}

// The close button sits in the top right corner, over the text or the picture.
void FileViewer::resizeEvent(QResizeEvent* event) {
    QStackedWidget::resizeEvent(event);
    // For example, at a width of 800, a 20-pixel button and a visible 16-pixel scroll bar put the
    // button at x = 800 - 20 - 16 - 2 = 762, so it never covers the scroll bar.
    const QSize size = m_closeButton->sizeHint();
    const int scrollBar =
        m_text->verticalScrollBar()->isVisible() ? m_text->verticalScrollBar()->width() : 0;
    m_closeButton->setGeometry(width() - size.width() - scrollBar - 2, 2, size.width(),
                               size.height());
    // Raised so it stays above the stack's pages.
    m_closeButton->raise();
}

void FileViewer::showPanel() {
    show();
    // Without a height source, or with a height of 0 or less, the panel keeps its present height.
    if (m_height) {
        const int h = m_height();
        if (h > 0) setFixedHeight(h);
    }
}

void FileViewer::showText(const std::string& utf8) {
    m_text->setPlainText(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
    // A newly shown text counts as unchanged, so isModified reports only edits made after this
    // point.
    m_text->document()->setModified(false);
    m_text->startFresh();
    setCurrentWidget(m_text);
    showPanel();
    // Restores the focus policy that hidePanel took away.
    m_text->setFocusPolicy(Qt::StrongFocus);
    m_text->setFocus();
}

std::string FileViewer::text() const {
    // toStdString gives UTF-8, the same encoding showText takes.
    return m_text->toPlainText().toStdString();
}

bool FileViewer::isModified() const {
    return m_text->document()->isModified();
}

void FileViewer::setModified(bool modified) {
    m_text->document()->setModified(modified);
}

void FileViewer::setEditMode(bool on) {
    m_text->setEditMode(on);
    if (on) m_text->setFocus();
}

bool FileViewer::showPicture(const std::string& path) {
    // A picture that fails to load leaves the shown page and the panel's visibility as they were.
    if (!m_picture->load(path)) return false;
    setCurrentWidget(m_pictureArea);
    showPanel();
    return true;
}

void FileViewer::hidePanel() {
    m_text->clear();
    m_text->document()->setModified(false);
    // Keeps the emptied, hidden editor out of the focus chain until showText gives it back its
    // focus policy.
    m_text->setFocusPolicy(Qt::NoFocus);
    m_picture->clearPicture();
    hide();
}

}  // namespace quib::ui
