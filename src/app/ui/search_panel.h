#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "app/core_access.h"
#include "app/ui/window_widgets.h"
#include "search/search_view.h"

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeView;
class QWidget;

class QMimeData;

namespace quib {
class Search;
}  // namespace quib

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;
class SearchResultModel;

// Takes Esc in `window` while active, before any shortcut or control sees it. Installed on
// the application; owned by the window.
class EscapeClaim : public QObject {
public:
    EscapeClaim(QWidget* window, std::function<void()> onEscape);
    void setActive(bool active) { m_active = active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_onEscape;
    bool m_active = false;
};

// The search in the Qt window: the box with its history, the Find button and the three
// option buttons, the two result lists over the core's hit table, the dialogs, and the keys
// F3, Ctrl+F, Ctrl+F3, Ctrl+Shift+G/L/R, Esc, Ctrl+Q, Shift+Ctrl+Q. The core, the icons and
// the parts must outlive the panel.
class SearchPanel : public QObject, private SearchView {
public:
    SearchPanel(const WindowWidgets& parts, CoreAccess core, const IconSet& icons);
    ~SearchPanel() override;
    // Text or an item dropped on the search box: searched at once. False for no text.
    bool searchDropped(const QMimeData* data);
    SearchPanel(const SearchPanel&) = delete;
    SearchPanel& operator=(const SearchPanel&) = delete;

    // The Find button, Enter in the box and F3 there.
    void find();

    QComboBox* searchBox() const { return m_parts.searchBox; }
    QPushButton* findButton() const { return m_find; }
    QLabel* foundLabel() const { return m_label; }
    QListView* hitList() const { return m_parts.hits; }
    SearchResultModel* hitModel() const { return m_hitModel; }
    SearchResultModel* parentModel() const { return m_parentModel; }

private:
    // SearchView
    std::string searchBoxText() const override;
    void setSearchBoxText(const std::string& text) override;
    void setSearchBoxState(SearchBoxState state) override;
    void searchHistoryChanged(const std::vector<std::string>& history) override;
    void showSearchResults(const std::string& label) override;
    void closeSearchResults() override;
    void showSearchStatus(const std::string& text) override;
    void searchJumped(int ix) override;
    void searchOptionsChanged(const SearchOptions& options) override;
    bool askReplaceTexts(std::string& original, std::string& replacement) override;

    void buildBar();
    QToolButton* optionButton(const QString& caption, const QString& hint, const char* key,
                              bool down, void (Search::*toggle)());
    void bindBox();
    void bindKeys();
    void bindLists();
    void bindItemCommands();
    bool boxHasFocus() const;
    void focusBox(bool openHistory);
    void escape();
    void updateEscape();
    void makeRoomForResults();
    void giveRoomBack();
    void boxEdited();
    void searchAsTyped();
    void rowChanged(bool fromHits, const QModelIndex& current);
    void openRow(bool fromHits, const QModelIndex& index);
    void searchSelectedItem();
    void elementSearch();
    bool eventFilter(QObject* watched, QEvent* event) override;

    static constexpr int kMinResultsHeight = 120;

    WindowWidgets m_parts;
    CoreAccess m_core;
    Search& m_search;
    QPushButton* m_find = nullptr;
    QLabel* m_label = nullptr;
    QList<int> m_sizesBeforeResults;      // the splitter before the lists made room
    QList<int> m_workSizesBeforeResults;  // tree and list widths before the list was hidden
    EscapeClaim* m_escape = nullptr;
    std::vector<QAction*> m_options;  // GK, links, reports
    SearchResultModel* m_hitModel = nullptr;
    SearchResultModel* m_parentModel = nullptr;
    QTimer* m_typePause = nullptr;  // search as you type waits for a pause in typing
    QPointer<QWidget> m_lastFocus;  // where Esc in the box goes back to
    bool m_syncing = false;         // one list follows the other
};

}  // namespace quib::ui
