#pragma once
// The web search in the Qt window: the "Search Engine" menu under the Internet settings, the
// "InterNet Search" button beside the search box with its entry in the box's context menu,
// Ctrl+Shift+F, Ctrl+Shift+F3 and Ctrl+Enter in the box; the link parameter question for
// addresses pasted into the box; and the text panel's "update sitemap.xml to clipBoard".
// Everything it is given must outlive it.
#include <QObject>

#include "app/core_access.h"

class QMenu;
class QTreeView;

namespace quib {
class ExecCommands;
class WebSearchCommands;
}  // namespace quib

namespace quib::ui {

class FileViewer;
struct WindowWidgets;

class WebSearchActions : public QObject {
public:
    WebSearchActions(QMenu* internetMenu, const WindowWidgets& parts, FileViewer* viewer,
                     CoreAccess core, WebSearchCommands& engines, ExecCommands& exec);

    // The web search of the box text; the focus goes back to the tree.
    void runWebSearch();

private:
    void fillEngineMenu();
    void bindSearchBox();
    bool eventFilter(QObject* watched, QEvent* event) override;

    const WindowWidgets& m_parts;
    CoreAccess m_core;
    WebSearchCommands& m_engines;
    QMenu* m_engineMenu;
};

}  // namespace quib::ui
