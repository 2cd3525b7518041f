#pragma once
#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "app/main_window_view.h"
#include "app/txp1.h"
#include "app/ui/image_bank.h"
#include "app/ui/qt_instances.h"
#include "app/ui/qt_platform.h"
#include "app/ui/qt_ui.h"
#include "app/ui/window_widgets.h"
#include "desktop/keyboard_repeat.h"
#include "pictures/qt_pictures.h"

class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QTreeView;
class QComboBox;
class QListWidget;
class QListView;
class QAction;

namespace quib::ui {

class TreeModel;
class HistoryMenus;
class SearchPanel;
class TreeEditing;
class ContentListPanel;
class TreeDragDrop;
class FileViewer;
class WindowOptions;
class SearchIndexActions;
class ImageShowDialog;
class ImageBindings;
class ImageWindows;
class HotNotesOpener;
class SideTools;
class PadWindow;

// The main window of one store: the Qt face of the Txp1 core.
class MainWindow : public QMainWindow, private MainWindowView {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    // The same with the pictures read from `iconFolder` (an empty one: a window of texts).
    MainWindow(const QString& iconFolder, QWidget* parent);
    ~MainWindow() override;

    // Runs the start-up; false when this instance is to end at once.
    bool start(const std::string& startPath);
    // The start-up of the program: reads the settings and checks the parameter (false: end
    // at once), shows the window, and opens the store once the window is on the screen.
    bool startShown(const std::string& startPath);
    // The program 903 starts (this one unless set) and whether it still waits for its window.
    void setInstanceProgram(const QString& path) { m_instanceProgram = path; }
    bool instanceStartPending() const { return m_instanceWait != nullptr; }
    qint64 startedInstance() const { return m_startedInstance; }

    Txp1& core() { return *m_core; }
    // The window's message boxes and sounds.
    const QtUi& qtUi() const { return m_ui; }
    QTreeView* treeView() const { return m_treeView; }
    // The pictures of every window of this run; lives as long as the main window.
    const ImageBank& imageBank() const { return m_icons; }
    SideTools* sideTools() const { return m_sideTools; }
    // The pad window, made on first use; null before.
    PadWindow* padWindow() const { return m_padWindow; }
    QTreeView* contentListView() const { return m_contentList; }
    QTreeView* pathBarView() const { return m_pathBar; }
    TreeDragDrop* dragDrop() const { return m_dragDrop; }
    TreeModel* treeModel() const { return m_model.get(); }
    SearchPanel* searchPanel() const { return m_searchPanel.get(); }
    TreeEditing* treeEditing() const { return m_editing.get(); }
    // The text and picture panel below the content list.
    FileViewer* fileViewer() const { return m_viewer; }
    QString statusPanel(int i) const;
    // The notes side window's opener (Ctrl+H).
    HotNotesOpener* hotNotes() const { return m_hotNotes; }
    // Request 1 of message 1052: `text` into the search box, then its search.
    // The search index may use the cache folder (the program; not windows made by tests).
    void allowSearchIndex();
    // "Image Show ...": the dialog over the image windows' folder show.
    void showImageShow(ImageWindows& windows);
    void searchFor(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // MainWindowView
    void setTitle(const std::string& title) override;
    void showCounts(int items, int strings) override;
    void showStatus(const std::string& text) override;
    void storeMenusChanged(const StoreMenus& menus) override;
    void workshopMenuChanged(const std::vector<WorkshopEntry>& entries) override;
    void storeCommandsEnabled(bool enabled) override;
    void searchResultsCurrent(bool current) override;
    void applyPlacement(const StoreSettingsRows& rows) override;
    void collectPlacement(StoreSettingsRows& rows) override;
    void collectSettings(Settings& settings) override;
    void startSearchFromBox() override;
    void restoreAndShow() override;
    void requestClose() override;
    void windowCommand(int tag) override;
    void historyChanged(const std::vector<HistoryEntry>& entries, int position) override;
    void markChanged(const std::string& caption) override;
    void startNewInstance() override;
    std::string askRescuePath(const std::string& lostPath) override;
    void contentListChanged() override;
    void pathBarChanged() override;
    void listStatus(const std::string& text) override;
    void focusPathBar() override;
    void focusTree() override;
    void minimizeWindow() override;
    void saveButtonEnabled(bool enabled) override;

    void buildLayout();
    void buildMenus();
    void buildFileMenu();
    void buildViewMenu();
    void addVokTrainCommand(QMenu* menu);
    void addPadCommand(QMenu* menu);
    void bindTreeView();
    QAction* addCommand(QMenu* menu, const QString& caption, int tag,
                        const QKeySequence& key = {});
    void runCommand(int tag);
    // A window of its own for the store, as a file manager would start it.
    void startInstance(const std::string& storePath);
    void openDialog();
    void saveAsDialog();
    void newFromPatternDialog(int tag);
    void newFromTextDialog();
    void saveAsTextDialog();

    QtUi m_ui;
    bool m_closeWhenIdle = false;    // closed while an operation ran: close when it ends
    QTimer* m_idleWatch = nullptr;
    QtShell m_shell;
    QtClock m_clock;
    QtInstances m_instances;
    QtClipboard m_clipboard;
    QtPictures m_pictures;
    ImageBank m_icons;        // before the core, which takes its file icons
    WindowWidgets m_widgets;  // filled as the widgets are made
    std::unique_ptr<Txp1> m_core;
    Subsystems* m_parts = nullptr;  // the core's, each handed to the binder that binds it
    std::unique_ptr<TreeModel> m_model;
    PadWindow* m_padWindow = nullptr;

    QTreeView* m_treeView = nullptr;
    QSplitter* m_workSplitter = nullptr;
    QSplitter* m_resultSplitter = nullptr;
    QTreeView* m_pathBar = nullptr;
    QTreeView* m_contentList = nullptr;
    QComboBox* m_searchBox = nullptr;
    // Every edit says the results are no longer current; a style sheet set again costs a
    // restyle of the box, which an undo of thousands of items would pay for each one.
    int m_searchBoxColour = -1;  // -1 none yet, else 0 stale, 1 current
    QComboBox* m_targetBox = nullptr;
    QListView* m_leftResults = nullptr;
    QListView* m_rightResults = nullptr;
    FileViewer* m_viewer = nullptr;
    QLabel* m_panels[4] = {};
    QProgressBar* m_progress = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QMenu* m_toolsMenu = nullptr;
    QMenu* m_infoMenu = nullptr;
    QAction* m_clockAction = nullptr;
    WindowOptions* m_options = nullptr;
    SearchIndexActions* m_searchIndex = nullptr;
    ImageShowDialog* m_imageShow = nullptr;  // made on first use
    ImageBindings* m_images = nullptr;
    HotNotesOpener* m_hotNotes = nullptr;
    SideTools* m_sideTools = nullptr;  // the side editor and the selection view
    std::unique_ptr<desktop::KeyboardRepeat> m_keyboard;
    QString m_instanceProgram;
    QTimer* m_instanceWait = nullptr;
    int m_instanceWaitTicks = 0;
    int m_instancesBefore = 0;
    qint64 m_startedInstance = 0;
    void showClock();
    void applyOptions();
    QMenu* m_recentMenu = nullptr;
    QMenu* m_instancesMenu = nullptr;
    QMenu* m_workshopMenu = nullptr;
    HistoryMenus* m_historyMenus = nullptr;
    ContentListPanel* m_listPanel = nullptr;
    TreeDragDrop* m_dragDrop = nullptr;
    QList<QAction*> m_storeActions;
    QString m_lastOpenFolder, m_lastSaveAsFolder, m_lastPatternFolder, m_lastTextFolder;
    std::unique_ptr<SearchPanel> m_searchPanel;  // last: gone before the core and the widgets
    std::unique_ptr<TreeEditing> m_editing;      // likewise
};

}  // namespace quib::ui
