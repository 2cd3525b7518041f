/*
 * Connects the window's search box, the option buttons and the two result lists to the session's
 * Search. The constructor builds the models and the bar, binds keys and lists, and registers the
 * panel as the search's view last; the destructor unregisters it. Keys come in two ways: the box's
 * own event filter takes Enter, Esc, Down, Ctrl+P, Ctrl+Q and drops, and EscapeClaim, an
 * application-wide filter, takes Esc anywhere in the window while updateEscape keeps it active.
 * Searches started here run inside a BusyState scope and are refused while one is already active.
 */
#include "app/ui/search_panel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include "app/core_access.h"
#include "app/search_drop.h"
#include "app/ui/qt_ui.h"
#include "app/ui/search_dialogs.h"
#include "app/ui/search_result_model.h"
#include "net/links/link_parameter.h"
#include "session/store_session.h"
#include "util/text_checks.h"

namespace quib::ui {

// Parented to the window, so it is owned by the window unless deleted earlier; it starts inactive
// until setActive turns it on.
EscapeClaim::EscapeClaim(QWidget* window, std::function<void()> onEscape)
    : QObject(window), m_window(window), m_onEscape(std::move(onEscape)) {}

bool EscapeClaim::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // While inactive every event passes; only ShortcutOverride and KeyPress are ever examined.
    if (!m_active || (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only a plain Esc counts, and only for widgets whose top window is this window, so a dialog,
    // being a window of its own, keeps its Esc.
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget ||
        widget->window() != m_window)
        return false;
    // Taking the override keeps every shortcut away; the key press that follows is ours.
    event->accept();
    // The callback runs on KeyPress only, so one Esc calls it once, not again for its override
    // event.
    if (type == QEvent::KeyPress) m_onEscape();
    return true;
}

SearchPanel::SearchPanel(const WindowWidgets& parts, CoreAccess core, const IconSet& icons)
    : m_parts(parts), m_core(core), m_search(core.session().search()) {
    m_hitModel = new SearchResultModel(m_search, icons, SearchResultModel::Side::Hits, this);
    m_parentModel = new SearchResultModel(m_search, icons, SearchResultModel::Side::Parents, this);
    buildBar();
    bindBox();
    bindKeys();
    bindLists();
    bindItemCommands();
    // Registered after the models and bindings exist, so calls from the search find a complete
    // panel.
    m_search.setView(this);
}

SearchPanel::~SearchPanel() {
    m_search.setView(nullptr);
    // The claim is owned by the window, which can outlive the panel.
    delete m_escape;  // it calls back into this panel
}

void SearchPanel::buildBar() {
    const SearchOptions& options = m_search.options();
    m_find = new QPushButton("&Find");
    connect(m_find, &QPushButton::clicked, this, &SearchPanel::find);
    m_label = new QLabel;
    m_label->hide();
    QHBoxLayout* bar = m_parts.searchBar;
    // The controls go right after the box, in the order Find, GK, L, R and the label.
    int at = bar->indexOf(m_parts.searchBox) + 1;
    bar->insertWidget(at++, m_find);
    bar->insertWidget(
        at++, optionButton("GK", "search: Upper/Lower notice ( Shift+Ctrl+G )", "Ctrl+Shift+G",
                           options.caseSensitive, &Search::toggleCaseSensitive));
    bar->insertWidget(at++, optionButton("L", "search: show links ( Shift+Ctrl+L )", "Ctrl+Shift+L",
                                         options.showLinks, &Search::toggleLinks));
    bar->insertWidget(at++,
                      optionButton("R", "search: show reports ( Shift+Ctrl+R )", "Ctrl+Shift+R",
                                   options.showReports, &Search::toggleReports));
    bar->insertWidget(at, m_label);
}

// The action is added to the window, so its shortcut works anywhere in the window; the tool button
// only shows it, and `down` is its starting checked state.
QToolButton* SearchPanel::optionButton(const QString& caption, const QString& hint, const char* key,
                                       bool down, void (Search::*toggle)()) {
    auto* action = new QAction(caption, m_parts.window);
    action->setToolTip(hint);
    action->setCheckable(true);
    action->setChecked(down);
    action->setShortcut(QKeySequence(key));
    m_parts.window->addAction(action);
    Search* search = &m_search;
    // setChecked runs before this connect, so the starting state does not call the toggle.
    connect(action, &QAction::toggled, this, [search, toggle] { (search->*toggle)(); });
    m_options.push_back(action);
    auto* button = new QToolButton;
    button->setDefaultAction(action);
    return button;
}

void SearchPanel::bindBox() {
    QComboBox* box = m_parts.searchBox;
    // NoInsert keeps the box from adding entered texts to its own list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(" .. = AND (\" .. \")");
    // The box hands its keys to its line edit and back: whichever sees a key first takes it.
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &SearchPanel::boxEdited);
    m_typePause = new QTimer(this);
    m_typePause->setSingleShot(true);
    // Zero: keys already queued (auto-repeat, a fast typist) are taken together first.
    m_typePause->setInterval(0);
    connect(m_typePause, &QTimer::timeout, this, &SearchPanel::searchAsTyped);
    // Remembers the widget the focus came from only when it enters the box from outside the box;
    // escape later returns there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && (now == m_parts.searchBox || m_parts.searchBox->isAncestorOf(now)) && old &&
            old != m_parts.searchBox && !m_parts.searchBox->isAncestorOf(old))
            m_lastFocus = old;
    });
}

void SearchPanel::bindKeys() {
    QWidget* window = m_parts.window;
    // F3 searches when the box has focus and otherwise just moves focus into the box.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), window), &QShortcut::activated, this, [this] {
        if (boxHasFocus())
            find();
        else
            focusBox(false);
    });
    connect(new QShortcut(QKeySequence("Ctrl+F"), window), &QShortcut::activated, this,
            [this] { focusBox(false); });
    connect(new QShortcut(QKeySequence("Ctrl+F3"), window), &QShortcut::activated, this,
            [this] { focusBox(true); });
    // Esc belongs to the search while a search runs or its results are shown, wherever the
    // focus is in the window: the claim takes the key before the controls' own shortcuts.
    m_escape = new EscapeClaim(window, [this] { escape(); });
    qApp->installEventFilter(m_escape);
}

void SearchPanel::bindLists() {
    for (QListView* view : {m_parts.parents, m_parts.hits}) {
        const bool hits = view == m_parts.hits;
        view->setModel(hits ? m_hitModel : m_parentModel);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* replace = new QAction("All replace ...", view);
        // "All replace ..." on either list works on the search's hits, whichever list was used.
        connect(replace, &QAction::triggered, this, [this] { m_search.replaceInHits(); });
        view->addAction(replace);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, hits](const QModelIndex& current) { rowChanged(hits, current); });
        connect(view, &QListView::activated, this,
                [this, hits](const QModelIndex& index) { openRow(hits, index); });
    }
    m_parts.hits->setItemDelegate(new HitHighlightDelegate(m_parts.hits));
    // One scroll bar moves both lists, so both hold the same rows.
    m_parentModel->follow(m_hitModel);
    QScrollBar* left = m_parts.parents->verticalScrollBar();
    QScrollBar* right = m_parts.hits->verticalScrollBar();
    // The two connections do not loop: setValue with the current value emits no valueChanged.
    connect(left, &QScrollBar::valueChanged, right, &QScrollBar::setValue);
    connect(right, &QScrollBar::valueChanged, left, &QScrollBar::setValue);
}

void SearchPanel::bindItemCommands() {
    // WindowShortcut lets the keys work anywhere in the window, while the actions appear in the
    // tree's context menu.
    auto add = [this](const QString& caption, const char* key, void (SearchPanel::*run)()) {
        auto* action = new QAction(caption, m_parts.tree);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, run] { (this->*run)(); });
        m_parts.tree->addAction(action);
    };
    add("Search Item", "Ctrl+Shift+Q", &SearchPanel::searchSelectedItem);
    add("&Search Item-Elements ...", "Ctrl+Q", &SearchPanel::elementSearch);
}

void SearchPanel::find() {
    // A search while busy is refused with a beep; the scope marks the core busy until the search
    // returns.
    if (m_core.busy().active()) {
        QApplication::beep();
        return;
    }
    BusyState::Scope busy(m_core.busy());
    m_search.searchButtonClicked(toCore(m_parts.searchBox->currentText()));
}

bool SearchPanel::boxHasFocus() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == m_parts.searchBox || m_parts.searchBox->isAncestorOf(focus));
}

// Selecting all lets the next keystroke replace the old text; openHistory also opens the box's
// list of earlier searches.
void SearchPanel::focusBox(bool openHistory) {
    m_parts.searchBox->setFocus(Qt::ShortcutFocusReason);
    m_parts.searchBox->lineEdit()->selectAll();
    if (openHistory) m_parts.searchBox->showPopup();
}

// Esc first stops a running search, else closes shown results, else leaves the box for the last
// widget; e.g. with results shown and focus in the box, one Esc closes them and the next returns
// the focus.
void SearchPanel::escape() {
    if (m_search.searchRunning()) {
        m_search.stop();
    } else if (m_search.resultsShown()) {
        m_search.closeResults();
    } else if (boxHasFocus() && m_lastFocus) {
        m_lastFocus->setFocus(Qt::OtherFocusReason);
    }
}

void SearchPanel::updateEscape() {
    // Active just when escape would stop or close something; otherwise Esc reaches the controls as
    // usual.
    m_escape->setActive(m_search.searchRunning() || m_search.resultsShown());
}

void SearchPanel::boxEdited() {
    QLineEdit* line = m_parts.searchBox->lineEdit();
    const QString repaired = fromCore(normaliseSearchBoxText(toCore(line->text())));
    if (repaired != line->text()) {
        // The cursor moves by the change in length, e.g. cursor 4 in a 5-character text repaired
        // to 4 characters lands at 3; the clamp keeps it within the new text.
        const int cursor = line->cursorPosition() + int(repaired.size() - line->text().size());
        line->setText(repaired);
        line->setCursorPosition(std::clamp(cursor, 0, int(repaired.size())));
    }
    setSearchBoxState(SearchBoxState::Plain);
    // Each edit restarts the single-shot timer, so edits already queued give only one search.
    if (m_core.settings().searchAsYouType) m_typePause->start();
}

// Only while the index answers: a scan of the whole pool at every pause would hold up typing.
void SearchPanel::searchAsTyped() {
    QLineEdit* line = m_parts.searchBox->lineEdit();
    const std::string text = toCore(line->text());
    // Skipped while busy, when the option is off, for fewer than three characters after trimming,
    // or when the side index is not current.
    if (m_core.busy().active() || !m_core.settings().searchAsYouType || trimmed(text).size() < 3 ||
        !m_core.session().sideIndex().isCurrent())
        return;
    const int cursor = line->cursorPosition();
    {
        BusyState::Scope busy(m_core.busy());
        m_search.searchAsTyped(text);
    }
    // The user goes on typing where he was.
    m_parts.searchBox->setFocus(Qt::OtherFocusReason);
    line->deselect();
    // The search may change the box's text, so the old cursor is limited to its new length.
    line->setCursorPosition(std::min(cursor, int(line->text().size())));
}

bool SearchPanel::searchDropped(const QMimeData* data) {
    QString text = data->hasText() ? data->text() : QString();
    // Without text the first URL is used; an empty drop is left to the line edit.
    if (text.isEmpty() && data->hasUrls()) text = data->urls().value(0).toString();
    if (text.isEmpty()) return false;
    std::string dropped = searchTextFromDrop(toCore(text));
    // A dropped web address may lose its "&" parameter before it is searched, as a pasted one.
    dropped = typedLinkParameterCheck(dropped, m_core.ui());
    m_parts.searchBox->lineEdit()->setText(fromCore(dropped));
    find();
    return true;
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Drop && watched == m_parts.searchBox->lineEdit()) {
        // A dropped text or item is searched at once, not typed into the box.
        auto* drop = static_cast<QDropEvent*>(event);
        // When nothing usable was dropped, returning false lets the line edit handle the drop
        // itself.
        if (!searchDropped(drop->mimeData())) return false;
        drop->acceptProposedAction();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && !(key->modifiers() & Qt::ControlModifier)) {
        find();  // Ctrl+Enter is the web search, not this one
        return true;
    }
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        escape();
        return true;
    }
    if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
        m_parts.searchBox->showPopup();
        return true;
    }
    if (key->key() == Qt::Key_P && key->modifiers() == Qt::ControlModifier) {
        // Only the first clipboard line is taken, trimmed; setText does not emit textEdited, so
        // boxEdited is called for the repair and the search as you type.
        const QString first = QApplication::clipboard()->text().section('\n', 0, 0);
        m_parts.searchBox->lineEdit()->setText(first.trimmed());
        boxEdited();
        return true;
    }
    if (key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier) {
        // Ctrl+Q in the box opens the same element search as the tree's Ctrl+Q command.
        elementSearch();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quib::ui
