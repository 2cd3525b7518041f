/*
 * While the search box text changes, asks the key manager for matching lines and shows them in a
 * tool window below the toolbar. An Idle result changes nothing. NoMatch only turns the current
 * lines red. A hit replaces the lines and shows the box if it is hidden. The box never accepts the
 * focus, so an event filter on the search box's line edit is what catches Esc. Double clicks in
 * the text pass the word, widened over trailing colons, to `pick`.
 */
#include "app/ui/key_lookup_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/ui/qt_ui.h"
#include "keys/key_manager.h"

namespace quib::ui {

namespace {

// The fixed width and the greatest height of the box; the constructor starts it 140 high.
constexpr int kWidth = 514;
constexpr int kHeight = 268;

// A double click selects a word; a key's colons belong to it.
class KeyText : public QPlainTextEdit {
public:
    KeyText(KeyLookupBox* box) : QPlainTextEdit(box), m_box(box) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection()) return;
        const QString line = cursor.block().text();
        // `end` is measured from the start of the line. The loop extends it over the colons that
        // follow the word, because the word selection stops before them.
        int end = cursor.selectionEnd() - cursor.block().position();
        while (end < line.size() && line[end] == ':') ++end;
        const int start = cursor.selectionStart() - cursor.block().position();
        m_box->pick(line.mid(start, end - start));
    }

private:
    KeyLookupBox* m_box;
};

}  // namespace

KeyLookupBox::KeyLookupBox(QMainWindow* window, QComboBox* searchBox, CoreAccess core)
    : QWidget(window, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_window(window),
      m_searchBox(searchBox),
      m_core(core),
      m_text(new KeyText(this)) {
    setObjectName("keyLookupBox");
    // Together with WindowDoesNotAcceptFocus, showing the box leaves the keyboard focus in the
    // search box.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_text);
    resize(kWidth, 140);
    connect(searchBox, &QComboBox::editTextChanged, this, &KeyLookupBox::lookUp);
    // The filter goes on the combo box's line edit, since that is the widget that receives the key
    // presses.
    searchBox->lineEdit()->installEventFilter(this);
}

void KeyLookupBox::lookUp(const QString& text) {
    const KeyLookupResult result = m_core.session().keys().km_lookup(toCore(text));
    // An Idle result leaves both the lines and the visibility as they are.
    if (result.state == KeyLookupState::Idle) return;
    if (result.state == KeyLookupState::NoMatch) {
        // The last lines stay in place and only turn red; a hidden box is not shown for a miss.
        setNoMatch(true);
        return;
    }
    QStringList lines;
    for (const std::string& line : result.lines) lines << fromCore(line);
    m_text->setPlainText(lines.join('\n'));
    setNoMatch(false);
    if (!isVisible()) {
        placeBelowToolBar();
        show();
    }
}

void KeyLookupBox::pick(const QString& word) {
    const QString picked = word.trimmed();
    if (picked.isEmpty()) return;
    // Picks accumulate: picking "ab::" and then "cd" gives "ab:: .. cd".
    m_picked = m_picked.isEmpty() ? picked : m_picked + " .. " + picked;
    m_searchBox->setEditText(m_picked);
    // Moves the cursor to the end of the text without selecting anything.
    m_searchBox->lineEdit()->end(false);
}

void KeyLookupBox::placeBelowToolBar() {
    const QPoint boxLeft = m_searchBox->mapToGlobal(QPoint(0, 0));
    int top = m_window->mapToGlobal(QPoint(0, 0)).y();
    // The top is the bottom edge of the first toolbar found; without a toolbar it is the window's
    // top.
    if (QToolBar* tools = m_window->findChild<QToolBar*>())
        top = tools->mapToGlobal(QPoint(0, tools->height())).y();
    const int statusTop = m_window->statusBar()->mapToGlobal(QPoint(0, 0)).y();
    // The height is the room down to the status bar, clamped to 40..268: a top of 100 with the
    // status bar at 300 gives 200, and with it at 120 gives 40.
    const int height = std::max(40, std::min(kHeight, statusTop - top));
    setGeometry(boxLeft.x(), top, kWidth, height);
}

void KeyLookupBox::setNoMatch(bool noMatch) {
    m_noMatch = noMatch;
    QPalette colours = m_text->palette();
    // The normal colour comes from the box's own palette, because the text widget's palette may
    // already be red.
    colours.setColor(QPalette::Text, noMatch ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_text->setPalette(colours);
}

bool KeyLookupBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hide();
        // Returning true consumes the Esc, so the search box never sees this press.
        return true;  // the search box's own Esc waits for the next press
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quib::ui
