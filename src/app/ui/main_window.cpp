/*
 * Builds the main window around the Txp1 core: the core is made first with the Qt platform
 * services, then the tree model, the widgets, the menus and the binders that each tie a core
 * subsystem to widgets collected in m_widgets. The core reports back through the MainWindowView
 * overrides registered with setView, and the window passes these on to the status panels, the list
 * panel and the search box. Start-up runs prepareStart and applies the options before the store
 * opens. Closing waits until no operation is busy, and the destructor removes the list panel and
 * detaches the view before the core closes.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <chrono>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "app/ui/clipboard_actions.h"
#include "app/ui/colour_pecker_actions.h"
#include "app/ui/content_list_panel.h"
#include "app/ui/date_key.h"
#include "app/ui/exec_bindings.h"
#include "app/ui/file_viewer.h"
#include "app/ui/first_start_size.h"
#include "app/ui/history_menus.h"
#include "app/ui/hot_notes_opener.h"
#include "app/ui/icon_chooser_panel.h"
#include "app/ui/image_bindings.h"
#include "app/ui/image_show_dialog.h"
#include "app/ui/image_windows.h"
#include "app/ui/key_actions.h"
#include "app/ui/key_lookup_box.h"
#include "app/ui/link_actions.h"
#include "app/ui/list_gestures.h"
#include "app/ui/modem_menu.h"
#include "app/ui/music_menu.h"
#include "app/ui/report_actions.h"
#include "app/ui/result_list_actions.h"
#include "app/ui/search_index_actions.h"
#include "app/ui/search_panel.h"
#include "app/ui/side_tools.h"
#include "app/ui/splitter_click.h"
#include "app/ui/target_box.h"
#include "app/ui/translation.h"
#include "app/ui/tree_drag_drop.h"
#include "app/ui/tree_editing.h"
#include "app/ui/tree_expand_rules.h"
#include "app/ui/tree_model.h"
#include "app/ui/value_total_actions.h"
#include "app/ui/window_options.h"
#include "settings/data_folders.h"
#include "settings/settings.h"
#include "store/store.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"

namespace quib::ui {

namespace {

constexpr int kDefaultTreeShare = 67;  // percent of the width; the list has the rest

QString iconFolder() { return QString::fromStdString(toOsPath(findProgramData())) + "/icons"; }

// Seconds on the steady clock, which a change of the wall clock does not move; each clock tick
// passes this value to the core.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(iconFolder(), parent) {}

// The members are built in declaration order, so m_ui, the platform services and m_icons exist
// before the core takes them in the initializer list.
MainWindow::MainWindow(const QString& icons, QWidget* parent)
    : QMainWindow(parent),
      m_ui(this),
      m_icons(icons),
      m_core(std::make_unique<Txp1>(
          Platform{m_ui, m_shell, m_clock, m_instances, &m_icons, &m_clipboard, &m_pictures})) {
    // The model wraps the session's tree, so it can only be made after the core.
    m_model = std::make_unique<TreeModel>(m_core->session().tree(), m_icons);
    m_core->setView(this);
    m_parts = &m_core->subsystems();
    // The layout must come first: the binders below take the views and panels it creates.
    buildLayout();
    buildMenus();
    bindTreeView();
    CoreAccess core = m_core->access();
    bindLinkActions(m_treeView, m_model.get(), core);
    m_editing = std::make_unique<TreeEditing>(this, m_treeView, m_model.get(), core);
    m_editing->buildMenu(menuBar());
    (new ClipboardActions(core, m_treeView, m_contentList, this))->build(m_editing->menu());
    m_dragDrop = new TreeDragDrop(core, m_treeView, m_model.get(), this);
    bindValueTotalActions(core, m_treeView, m_contentList, m_searchPanel->hitList());
    bindReportActions(core, m_treeView);
    bindKeyActions(core, m_toolsMenu);
    auto* lookupBox = new KeyLookupBox(this, m_searchBox, core);
    m_hotNotes = new HotNotesOpener(this, m_widgets.tools, m_treeView, core,
                                    {.search = [this](const QString& text) { searchFor(text); },
                                     .activated = [lookupBox] { lookupBox->hideBox(); }});
    // These widgets exist only now; the binders from here on read them from m_widgets.
    m_listPanel->setDragDrop(m_dragDrop);
    m_widgets.model = m_model.get();
    m_widgets.pathBar = m_pathBar;
    m_widgets.targetBox = m_targetBox;
    m_widgets.viewer = m_viewer;
    m_widgets.statusPanel = m_panels[3];
    m_widgets.markMenu = m_historyMenus->markMenu();
    m_widgets.centreSplitter = [this] { windowCommand(901); };
    new ExecBindings(core, m_parts->exec(), m_widgets, this);
    m_images = new ImageBindings(m_core->session(), m_parts->exec(), m_pictures, m_viewer, this);
    m_toolsMenu->addAction(uiText("Image Show ..."), this,
                           [this] { showImageShow(m_images->windows()); });
    new ColourPeckerActions(m_core->session(), m_images->desktop(), m_toolsMenu,
                            m_viewer->pictureLabel(), m_treeView, m_model.get(), this);
    new TargetBox(core, m_parts->targets(), m_parts->backup(), m_widgets, this);
    new MusicMenu(core, m_parts->music(), m_targetBox->findChild<QMenu*>(), this, this);
    new IconChooserPanel(core, m_parts->targets(), m_icons, m_widgets, this);
    bindResultListActions(core, m_widgets);
    new TreeExpandRules(core, m_treeView, m_model.get());
    // ListGestures keeps its own copy of m_widgets, so the list and result fields it uses must be
    // set before this line.
    new ListGestures(m_widgets);
    // A cancel asks the busy operation to stop and also stops any search that is running.
    m_ui.setCancelHandler([this] {
        m_core->busy().requestCancel();
        if (m_core->session().search().searchRunning()) m_core->session().search().stop();
    });
    // On each tick of this 1000 ms timer the core gets the steady time, and with showTime set the
    // File menu's title carries the clock, for example "&F - 14:05".
    m_clock.startTimer(1000, true, [this] {
        m_core->clockTick(steadySeconds());
        if (m_core->settings().showTime)
            m_fileMenu->setTitle("&F - " + QTime::currentTime().toString("hh:mm"));
    });
    new SplitterClick(m_workSplitter, [this] { windowCommand(900); });
    // A first size; applyPlacement replaces it with the store's placement when that placement is
    // big enough.
    resize(900, 650);
    // A session that ends quits the application without closing its windows: the store is
    // closed here, while the window can still give its placement and options.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (!m_core->busy().active()) m_core->close();
    });
    // The key repeat is the X11 display's; other window systems keep it to themselves.
    if (QGuiApplication::platformName() == "xcb")
        m_keyboard = std::make_unique<desktop::KeyboardRepeat>();
    // Passes the sound choice from the settings to m_ui and the autosave setting to the core.
    m_widgets.sounds = [this](const Settings& s) {
        m_ui.setSoundChoice({s.sndx, s.sndLow, s.sndSys});
        m_core->setAutosave(s.autosave);
    };
    m_widgets.keyboard = m_keyboard.get();
    m_widgets.settingsMenu = m_settingsMenu;
    m_widgets.infoMenu = m_infoMenu;
    m_widgets.toolsMenu = m_toolsMenu;
    // WindowOptions is made after the keyboard repeat and the menus have been filled into
    // m_widgets.
    m_options = new WindowOptions(m_widgets, m_core->access(), this);
    m_searchIndex = new SearchIndexActions(m_options->menu(), statusBar(), m_core->access(), this);
    m_sideTools = new SideTools(m_core->access(), m_toolsMenu, this);
    connect(m_options, &WindowOptions::treeFontChanged, m_sideTools, &SideTools::applyFont);
    // The side editor opens the viewer's file path with its anchor removed.
    m_viewer->actions().sideEditor = [this] {
        m_sideTools->openInEditor(
            pathFromCore(withoutAnchor(m_parts->exec().textPanel().viewerFilePath())));
    };
    new ModemMenu(m_core->access(), m_parts->modem(), m_settingsMenu, m_toolsMenu, m_treeView,
                  this);
}

MainWindow::~MainWindow() {
    // The list's models read the core; the views that ask them go only after the core.
    delete m_listPanel;
    m_listPanel = nullptr;
    // Detaching the view first means the close that follows has no window to report to.
    m_core->setView(nullptr);
    m_core->close();
}

// The same start-up as startShown, except that the window is not shown and no events are processed
// between applying the options and opening the store.
bool MainWindow::start(const std::string& startPath) {
    if (m_core->prepareStart(startPath) == StartResult::Close) return false;
    m_images->foldersKnown(m_core->folders());
    applyOptions();
    m_core->openStartStore();
    // Brings the selected node into view once the store's tree is open.
    if (m_core->session().tree().selected())
        m_treeView->scrollTo(m_model->indexOf(m_core->session().tree().selected()));
    return true;
}

void MainWindow::applyOptions() {
    m_options->apply();
    m_searchIndex->apply();
    showClock();
}

void MainWindow::collectSettings(Settings& settings) { m_options->collect(settings); }

void MainWindow::showImageShow(ImageWindows& windows) {
    if (!m_imageShow) m_imageShow = new ImageShowDialog(windows, this);
    m_imageShow->prepare();
    m_imageShow->show();
    m_imageShow->raise();
    m_imageShow->activateWindow();
}

void MainWindow::allowSearchIndex() { m_searchIndex->allow(); }

void MainWindow::searchFor(const QString& text) {
    // The search runs on the box's text, so the text is set before the posted start.
    m_searchBox->setEditText(text);
    startSearchFromBox();
}

void MainWindow::startSearchFromBox() {
    // Posted, as the message was: the sender's command has ended before the search starts.
    QTimer::singleShot(0, this, [this] {
        // The search is skipped when an operation is still busy at the time the posted call runs.
        if (!m_core->busy().active()) m_searchPanel->find();
    });
}

bool MainWindow::startShown(const std::string& startPath) {
    if (m_core->prepareStart(startPath) == StartResult::Close) return false;
    m_images->foldersKnown(m_core->folders());
    applyOptions();
    show();
    // Input waits until the store is open; painting may go on. A window manager maps the
    // window after a round trip or two: wait for that (briefly) so the first paint shows.
    QElapsedTimer waited;
    waited.start();
    // User input is excluded, so no command can reach the store before it is open.
    constexpr auto kNoInput = QEventLoop::ExcludeUserInputEvents;
    // Each pass waits up to 10 ms for events; after 500 ms the store opens even if the window is
    // not yet exposed.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QApplication::processEvents(kNoInput, 10);
    // One more pass, still without input, lets the first paint happen before opening the store
    // blocks.
    QApplication::processEvents(kNoInput);
    m_core->openStartStore();
    if (m_core->session().tree().selected())
        m_treeView->scrollTo(m_model->indexOf(m_core->session().tree().selected()));
    return true;
}

void MainWindow::buildLayout() {
    m_treeView = new QTreeView;
    m_treeView->setModel(m_model.get());
    m_treeView->setHeaderHidden(true);
    m_treeView->setUniformRowHeights(true);
    m_treeView->setMinimumWidth(35);
    // The tree never starts an edit on its own trigger; an editor opens only through explicit edit
    // calls.
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_pathBar = new QTreeView;
    m_contentList = new QTreeView;
    m_listPanel = new ContentListPanel(m_core->access(), m_parts->exec(), m_icons, m_pathBar,
                                       m_contentList, this);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    rightLayout->addWidget(m_pathBar);
    rightLayout->addWidget(m_contentList, 1);
    m_viewer = new FileViewer;
    rightLayout->addWidget(m_viewer);

    m_workSplitter = new QSplitter(Qt::Horizontal);
    m_workSplitter->addWidget(m_treeView);
    m_workSplitter->addWidget(right);
    // On a resize the tree gets twice the list pane's share of the change; setSizes gives the
    // starting split of 67 to 33.
    m_workSplitter->setStretchFactor(0, 2);
    m_workSplitter->setStretchFactor(1, 1);
    m_workSplitter->setSizes({kDefaultTreeShare * 100, (100 - kDefaultTreeShare) * 100});

    m_searchBox = new QComboBox;
    m_searchBox->setEditable(true);
    m_searchBox->setToolTip(tr("Search (F3)"));
    m_targetBox = new QComboBox;
    auto* searchBar = new QWidget;
    auto* searchLayout = new QHBoxLayout(searchBar);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(m_searchBox, 3);
    searchLayout->addWidget(m_targetBox, 1);
    m_leftResults = new QListView;
    m_rightResults = new QListView;
    m_resultSplitter = new QSplitter(Qt::Horizontal);
    m_resultSplitter->addWidget(m_leftResults);
    m_resultSplitter->addWidget(m_rightResults);
    auto* lower = new QWidget;
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(searchBar);
    lowerLayout->addWidget(m_resultSplitter);
    // The result lists start hidden; only the search bar shows below the work area.
    m_resultSplitter->hide();
    m_widgets.window = this;
    m_widgets.tree = m_treeView;
    m_widgets.contentList = m_contentList;
    m_widgets.contentPane = right;
    m_widgets.searchBox = m_searchBox;
    m_widgets.searchBar = searchLayout;
    m_widgets.results = m_resultSplitter;
    m_widgets.parents = m_leftResults;
    m_widgets.hits = m_rightResults;
    m_widgets.showStatus = [this](const std::string& text) { showStatus(text); };
    // The search panel takes m_widgets after the result fields are set, and is then stored back as
    // m_widgets.search.
    m_searchPanel = std::make_unique<SearchPanel>(m_widgets, m_core->access(), m_icons);
    m_widgets.search = m_searchPanel.get();
    addDateKey(m_searchBox->lineEdit(), m_searchBox);

    auto* main = new QSplitter(Qt::Vertical);
    main->addWidget(m_workSplitter);
    main->addWidget(lower);
    main->setStretchFactor(0, 1);
    setCentralWidget(main);

    // Panels 0 and 1 hold the item and string counts, panel 2 the list status and panel 3 the
    // status text, which stretches; the progress bar sits between panels 2 and 3 and starts
    // hidden.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel;
        m_panels[i]->setContentsMargins(2, 0, 10, 0);  // the panels' texts must not run together
    }
    m_progress = new QProgressBar;
    m_progress->setMaximumWidth(160);
    m_progress->hide();
    statusBar()->addWidget(m_panels[0]);
    statusBar()->addWidget(m_panels[1]);
    statusBar()->addWidget(m_panels[2]);
    statusBar()->addWidget(m_progress);
    statusBar()->addWidget(m_panels[3], 1);
    // Fills the count panels before any store is open.
    showCounts(0, 0);
}

void MainWindow::bindTreeView() {
    connect(m_model.get(), &TreeModel::selectRequested, this, [this](const QModelIndex& i) {
        // Setting the current index only when it differs avoids a currentChanged, and with it a
        // second nodeSelected, for a row that is already current.
        if (i.isValid() && m_treeView->currentIndex() != i) m_treeView->setCurrentIndex(i);
    });
    connect(m_model.get(), &TreeModel::scrollRequested, this,
            [this](const QModelIndex& i) { m_treeView->scrollTo(i); });
    connect(m_model.get(), &TreeModel::expandRequested, this,
            [this](const QModelIndex& i, bool on) { m_treeView->setExpanded(i, on); });
    connect(m_treeView, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { m_core->session().nodeExpanding(m_model->nodeAt(i)); });
    // Enter opens the item's content: it is listed, and remembered in the history.
    for (int key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(
            QKeySequence(key), m_treeView, [this] { m_core->session().listSelection(false); },
            Qt::WidgetShortcut);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid index gives no node, and then neither the session nor the text panel
                // hears of the change.
                TreeNode* node = m_model->nodeAt(current);
                if (!node) return;
                m_core->session().nodeSelected(node);
                m_parts->exec().textPanel().selectionMoved(node->data(), node->text());
            });
}

QString MainWindow::statusPanel(int i) const { return m_panels[i]->text(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing under a running operation would close the store under its transaction: stop
    // the operation first and close once it has ended.
    if (m_core->busy().active()) {
        event->ignore();
        m_closeWhenIdle = true;
        m_ui.requestCancel();
        // The watch timer is made once and reused by later close attempts; every 50 ms it checks
        // whether the core is still busy.
        if (!m_idleWatch) {
            m_idleWatch = new QTimer(this);
            connect(m_idleWatch, &QTimer::timeout, this, [this] {
                if (m_core->busy().active()) return;
                m_idleWatch->stop();
                m_ui.clearCancel();
                // Closing again re-enters closeEvent, now with no operation busy, so the normal
                // checks below run.
                if (m_closeWhenIdle) close();
            });
        }
        m_idleWatch->start(50);
        return;
    }
    // The side tools and the core's rescue can each refuse the close; the store then stays open.
    if (!m_sideTools->mayClose() || !m_core->rescueBeforeClose()) {
        event->ignore();
        return;
    }
    m_core->close();
    event->accept();
}

void MainWindow::setTitle(const std::string& title) {
    const std::string& path = m_core->session().store().currentTreeFileName();
    // The name is the text after the last slash, so "/data/notes.quib" gives "notes.quib"; without
    // a slash, find_last_of gives npos, npos + 1 wraps to 0, and the whole path is kept.
    QString name = path.empty() ? QStringLiteral("[empty]")
                                : fromCore(path.substr(path.find_last_of('/') + 1));
    // The desktop's title is composed from both when the window title is set: the store's
    // name first, or the title would carry the previous store's.
    QApplication::setApplicationDisplayName(name);
    setWindowTitle(fromCore(title));
}

void MainWindow::showCounts(int items, int strings) {
    m_panels[0]->setText(fromCore(statusItemsText(items)));
    m_panels[1]->setText(fromCore(statusStringsText(strings)));
}

void MainWindow::showStatus(const std::string& text) { m_panels[3]->setText(fromCore(text)); }

void MainWindow::contentListChanged() {
    // The list panel is null once the destructor has deleted it, and core reports that arrive
    // after that are dropped.
    if (m_listPanel) m_listPanel->listChanged();
}

void MainWindow::pathBarChanged() {
    if (m_listPanel) m_listPanel->pathBarChanged();
}

void MainWindow::listStatus(const std::string& text) {
    if (m_panels[2]) m_panels[2]->setText(fromCore(text));
}

void MainWindow::focusPathBar() {
    if (m_listPanel) m_listPanel->focusPathBar();
}

void MainWindow::focusTree() { m_treeView->setFocus(); }

void MainWindow::minimizeWindow() { showMinimized(); }

void MainWindow::saveButtonEnabled(bool enabled) {
    if (m_editing) m_editing->updateSaveAction(enabled);
}

void MainWindow::searchResultsCurrent(bool current) {
    if (m_searchBoxColour == static_cast<int>(current)) return;
    m_searchBoxColour = static_cast<int>(current);
    m_searchBox->setStyleSheet(current ? "QComboBox { background: rgb(200, 255, 200); }"
                                       : "QComboBox { background: silver; }");
}

void MainWindow::applyPlacement(const StoreSettingsRows& rows) {
    if (rows.width > 0 && rows.height > 0) {
        // The stored rectangle goes through shownPlacement and is clipped to the primary screen's
        // available area; a result of 100 pixels or less in either direction keeps the current
        // geometry.
        QRect wanted = shownPlacement(*this, {rows.left, rows.top, rows.width, rows.height});
        if (QScreen* screen = QApplication::primaryScreen())
            wanted = wanted.intersected(screen->availableGeometry());
        if (wanted.width() > 100 && wanted.height() > 100) setGeometry(wanted);
    }
    // Maximizing after setGeometry keeps the stored rectangle as the normal geometry to return to.
    if (rows.maximized) showMaximized();
    // The list gets a third of the width unless the store remembers its own share. The sizes
    // are relative: the splitter scales them to its width once the window is laid out.
    const int split = rows.split > 5 && rows.split < 95 ? rows.split : kDefaultTreeShare;
    m_workSplitter->setSizes({split * 100, (100 - split) * 100});
}

void MainWindow::collectPlacement(StoreSettingsRows& rows) {
    // The normal geometry is stored, so a maximized window also keeps its unmaximized rectangle.
    QRect normal = normalGeometry();
    rows.maximized = isMaximized();
    rows.left = normal.x();
    rows.top = normal.y();
    rows.width = normal.width();
    rows.height = normal.height();
    QList<int> sizes = m_workSplitter->sizes();
    int total = sizes.value(0) + sizes.value(1);
    // The tree's share in whole percent, rounded: sizes 600 and 300 give (60000 + 450) / 900 = 67,
    // and an empty splitter gives 0.
    rows.split = total > 0 ? (sizes.value(0) * 100 + total / 2) / total : 0;
}

void MainWindow::restoreAndShow() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::requestClose() {
    // The close is posted, so it runs after the core's current call has returned.
    QTimer::singleShot(0, this, &QWidget::close);
}

}  // namespace quib::ui
