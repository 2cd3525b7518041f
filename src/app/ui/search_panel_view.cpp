// What the core's search shows in the window: box, history, result lists, buttons, and the
// commands on a selected result row or tree item.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

#include "app/core_access.h"
#include "app/ui/qt_ui.h"
#include "app/ui/search_dialogs.h"
#include "app/ui/search_panel.h"
#include "app/ui/search_result_model.h"
#include "model/type_ids.h"

namespace quib::ui {

namespace {

// Maps each box state to a background style sheet. Plain, and any value the switch does not list,
// falls through to the white background after it.
QString boxStyle(SearchBoxState state) {
    switch (state) {
        case SearchBoxState::Running:
            return "QComboBox { background: rgb(255, 255, 160); }";
        case SearchBoxState::NotFound:
            return "QComboBox { background: rgb(255, 192, 203); }";
        case SearchBoxState::Current:
            return "QComboBox { background: rgb(200, 255, 200); }";
        case SearchBoxState::Plain:
            break;
    }
    return "QComboBox { background: white; }";
}

}  // namespace

std::string SearchPanel::searchBoxText() const {
    return toCore(m_parts.searchBox->currentText());
}

void SearchPanel::setSearchBoxText(const std::string& text) {
    m_parts.searchBox->setEditText(fromCore(text));
}

// The style changes first, then updateEscape runs, as it does after results are shown or closed.
void SearchPanel::setSearchBoxState(SearchBoxState state) {
    m_parts.searchBox->setStyleSheet(boxStyle(state));
    updateEscape();
}

// Rebuilds the drop-down from the core's history but keeps what is typed, because clear() would
// also wipe the edit text. The signal blocker stops the box from emitting change signals while its
// items are replaced and the text is put back.
void SearchPanel::searchHistoryChanged(const std::vector<std::string>& history) {
    QComboBox* box = m_parts.searchBox;
    const QString text = box->currentText();
    QSignalBlocker quiet(box);
    box->clear();
    for (const std::string& entry : history) box->addItem(fromCore(entry));
    box->setEditText(text);
}

// The model is reloaded before the lists appear. The content pane is hidden to give the lists its
// width, and its splitter's sizes are kept first so closeSearchResults can restore them. Then the
// lists get their height, the Find button reads Esc, and focus goes to the hits.
void SearchPanel::showSearchResults(const std::string& label) {
    m_label->setText(fromCore(label));
    m_label->show();
    m_hitModel->reload();
    m_parts.results->show();
    if (m_parts.contentPane && m_parts.contentPane->isVisible()) {
        if (auto* work = qobject_cast<QSplitter*>(m_parts.contentPane->parentWidget()))
            m_workSizesBeforeResults = work->sizes();
        m_parts.contentPane->hide();
    }
    makeRoomForResults();
    m_find->setText("Esc");
    updateEscape();
    m_parts.hits->setFocus(Qt::OtherFocusReason);
}

// Example: the splitter's sizes add up to 1000, so wanted = max(240, 400) = 400; with the lists'
// pane at 100, the pane above gives up 300. Nothing happens when the lists are already 120 high,
// when their pane is the first one, or when wanted is not below the total (a total of 200 against
// 240). The old sizes are saved only when they are about to change.
void SearchPanel::makeRoomForResults() {
    // The lists sit below the tree in the window's vertical splitter; a few rows must show.
    QWidget* lower = m_parts.results->parentWidget();
    auto* main = lower ? qobject_cast<QSplitter*>(lower->parentWidget()) : nullptr;
    if (!main || m_parts.results->height() >= kMinResultsHeight) return;
    const int at = main->indexOf(lower);
    QList<int> sizes = main->sizes();
    int total = 0;
    for (int size : sizes) total += size;
    const int wanted = std::max(kMinResultsHeight * 2, total * 2 / 5);
    if (at <= 0 || wanted >= total) return;
    m_sizesBeforeResults = sizes;
    // The pane above is clamped at 0 when the missing height is more than it has.
    sizes[at - 1] = std::max(0, sizes[at - 1] - (wanted - sizes[at]));
    sizes[at] = wanted;
    main->setSizes(sizes);
}

// Sizes are restored only when the saved list matches the splitter's pane count, so an empty list
// (no room was made) restores nothing. The list is cleared either way, so a later close cannot
// restore stale sizes.
void SearchPanel::giveRoomBack() {
    QWidget* lower = m_parts.results->parentWidget();
    auto* main = lower ? qobject_cast<QSplitter*>(lower->parentWidget()) : nullptr;
    if (main && m_sizesBeforeResults.size() == main->count()) main->setSizes(m_sizesBeforeResults);
    m_sizesBeforeResults.clear();
}

void SearchPanel::closeSearchResults() {
    m_parts.results->hide();
    if (m_parts.contentPane) {
        m_parts.contentPane->show();
        // The list gets its width back, as the tree gets its height.
        auto* work = qobject_cast<QSplitter*>(m_parts.contentPane->parentWidget());
        // Same count check as for the height; the saved widths are cleared after use.
        if (work && m_workSizesBeforeResults.size() == work->count())
            work->setSizes(m_workSizesBeforeResults);
        m_workSizesBeforeResults.clear();
    }
    m_label->hide();
    giveRoomBack();  // the tree takes its height back
    m_find->setText("&Find");
    m_hitModel->clear();
    updateEscape();
}

void SearchPanel::showSearchStatus(const std::string& text) {
    if (m_parts.showStatus) m_parts.showStatus(text);
}

// The index is unused; only the focus moves to the tree.
void SearchPanel::searchJumped(int /*ix*/) {
    m_parts.tree->setFocus(Qt::OtherFocusReason);
}

// The option buttons run in the order case, links, reports, matching `states`. The loop stops at
// the shorter of the two. The blocker keeps setChecked from emitting a toggle back while the
// core's state is shown.
void SearchPanel::searchOptionsChanged(const SearchOptions& options) {
    const bool states[] = {options.caseSensitive, options.showLinks, options.showReports};
    for (size_t i = 0; i < m_options.size() && i < std::size(states); ++i) {
        QSignalBlocker quiet(m_options[i]);
        m_options[i]->setChecked(states[i]);
    }
}

bool SearchPanel::askReplaceTexts(std::string& original, std::string& replacement) {
    return ui::askReplaceTexts(m_parts.window, original, replacement);
}

// m_syncing stops the echo: setting the other list's current row calls rowChanged for that list,
// which returns at once. The item is looked up in the hit model even when the row came from the
// parent list, since both lists share row numbers. A row not filled yet gives ix 0 and shows
// nothing.
void SearchPanel::rowChanged(bool fromHits, const QModelIndex& current) {
    if (m_syncing || !current.isValid()) return;
    m_syncing = true;
    QListView* other = fromHits ? m_parts.parents : m_parts.hits;
    other->setCurrentIndex(other->model()->index(current.row(), 0));
    m_syncing = false;
    if (int ix = m_hitModel->ixAt(current.row())) m_core.session().loader().ix_show(ix);
}

// Each list opens its own side: a parent row opens the parent. A non-positive ix is ignored. The
// results close before the item is shown.
void SearchPanel::openRow(bool fromHits, const QModelIndex& index) {
    const int ix = (fromHits ? m_hitModel : m_parentModel)->ixAt(index.row());
    if (ix <= 0) return;
    m_search.closeResults();
    m_search.showItem(ix);
    m_parts.tree->setFocus(Qt::OtherFocusReason);
}

// Leading '^' and link-mark characters are stripped before the search. Example: "^ab" becomes
// "ab", two bytes, so nothing is searched.
void SearchPanel::searchSelectedItem() {
    TreeNode* node = m_core.session().tree().selected();
    if (!node || node->data() <= 0) return;
    std::string text = node->text();
    while (!text.empty() && (text[0] == '^' || text[0] == txLinkMark)) text.erase(0, 1);
    if (text.size() <= 2) return;
    m_search.searchFor(text);
}

void SearchPanel::elementSearch() {
    TreeNode* node = m_core.session().tree().selected();
    if (!node || node->data() <= 0) return;
    const int type = node->type();
    // The characters for the selected item's type are passed to the dialog. An empty answer, such
    // as a cancelled dialog, searches nothing.
    const std::string chars = m_core.session().types().tx_tx2TxChars(type, false, true);
    const std::string text = askElementSearch(m_parts.window, type, chars, node->text());
    if (!text.empty()) m_search.searchFor(text);
}

}  // namespace quib::ui
