#pragma once
// The widgets of the main window that its binders work on, in one place. The window fills it
// as it builds them; a binder takes a copy when it is made and uses the widgets it binds, so
// each is made after the widgets it needs.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>
#include <functional>
#include <string>

namespace quib {
struct Settings;
namespace desktop {
class KeyboardRepeat;
}
}  // namespace quib

namespace quib::ui {

class FileViewer;
class SearchPanel;
class TreeModel;

struct WindowWidgets {
    QMainWindow* window = nullptr;
    QTreeView* tree = nullptr;
    TreeModel* model = nullptr;
    QTreeView* contentList = nullptr;
    QTreeView* pathBar = nullptr;
    QWidget* contentPane = nullptr;  // path bar and content list: hits take their place
    QComboBox* targetBox = nullptr;
    QComboBox* searchBox = nullptr;    // the editable search box
    QHBoxLayout* searchBar = nullptr;  // the buttons and the label go beside the box
    QSplitter* results = nullptr;      // holds the two result lists; hidden until hits show
    QListView* parents = nullptr;      // the left result list: the hits' parents
    QListView* hits = nullptr;         // the right result list
    SearchPanel* search = nullptr;
    FileViewer* viewer = nullptr;   // the text and picture panel; shares the tree's font
    QLabel* statusPanel = nullptr;  // panel 3, highlighted for a missing target folder
    QToolBar* tools = nullptr;
    QMenu* markMenu = nullptr;  // opened over a focused result row, it marks that row first
    QMenu* settingsMenu = nullptr;
    QMenu* infoMenu = nullptr;                           // hidden by hideInfo
    QMenu* toolsMenu = nullptr;                          // hidden by hideV8E
    std::function<void(const std::string&)> showStatus;  // status panel 3
    std::function<void()> centreSplitter;         // command 901 when the list is the narrower side
    std::function<void(const Settings&)> sounds;  // sounds and autosave follow the options
    const desktop::KeyboardRepeat* keyboard = nullptr;  // null: no key repeat to reach
};

}  // namespace quib::ui
