#include "app/ui/feed_menu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/feed_commands.h"
#include "app/subsystems.h"
#include "app/ui/file_viewer.h"
#include "app/ui/qt_ui.h"
#include "util/cp1252.h"

namespace quib::ui {

FeedMenu::FeedMenu(QMenuBar* bar, QWidget* tree, FileViewer* viewer, CoreAccess core,
                   FeedCommands& feeds, std::function<void(int)> run, QWidget* window)
    : QObject(window), m_core(core), m_feeds(feeds), m_viewer(viewer), m_window(window) {
    m_menu = bar->addMenu(QStringLiteral("FEED   Functions   (enabled by feed node selection)"));
    const std::pair<const char*, int> entries[] = {
        {"UPDATE   Channel(s)   (also Ctrl+Return/DClick)", kTagFeedUpdate},
        {"UNPACK   Feed File   (also Ctrl+Return/DClick)", kTagFeedUnpack},
        {"VIEW   Feed Item   (also Ctrl+Return/DClick)", kTagFeedView},
        {"Check RSS link(s) in selected html-file", kTagFeedFindLink},
    };
    for (const auto& [caption, tag] : entries) {
        QAction* action = m_menu->addAction(QString::fromLatin1(caption));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [run, tag = tag] { run(tag); });
        if (tag == kTagFeedFindLink) {
            action->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
            // On the tree itself only: during a label edit Ctrl+R belongs to the text clichés.
            action->setShortcutContext(Qt::WidgetShortcut);
            tree->addAction(action);
        }
    }
    connect(m_menu, &QMenu::aboutToShow, this, &FeedMenu::refresh);
    // Ctrl+R and the tree's context menu use the entries without opening this menu: they follow
    // the selection. Queued, so that the core has taken the new selection first.
    if (auto* view = qobject_cast<QAbstractItemView*>(tree); view && view->selectionModel())
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                &FeedMenu::refresh, Qt::QueuedConnection);

    FileViewerActions& actions = viewer->actions();
    actions.feedItemShown = [this] { return m_feeds.itemShown(); };
    actions.saveFeedItem = [this] { saveShownItem(); };
    refresh();
}

void FeedMenu::refresh() {
    const bool idle = !m_core.busy().active();
    for (QAction* action : m_menu->actions())
        action->setEnabled(idle && m_feeds.enabled(action->data().toInt()));
}

void FeedMenu::saveShownItem() {
    FeedCommands& feeds = m_feeds;
    if (!feeds.itemShown()) return;
    // QFileDialog asks before it replaces a file.
    const QString chosen = QFileDialog::getSaveFileName(
        m_window, QStringLiteral("Save Feed Item ..."), pathFromCore(feeds.proposedSavePath()));
    if (chosen.isEmpty()) return;
    feeds.saveShownItem(pathToCore(chosen), utf8ToCp1252(m_viewer->text()));
}

}  // namespace quib::ui
