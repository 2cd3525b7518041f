#pragma once
// The main window's table of image windows (16 slots) and everything that concerns more than
// one of them: opening from the panel or a collection, arranging, next and exchange, closing
// all, the window image show and the folder image show, saving a collection or an image show.
// The windows call in here directly instead of posting numbered requests.
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "images/folder_show.h"

class QTimer;
class QWidget;

namespace quib {
class Desktop;
class Pictures;
class Ui;
}  // namespace quib

namespace quib::ui {

class PictureView;

// What the windows reach in the main window. Unset functions do nothing.
struct ImageWindowHost {
    std::function<void(const std::string& path)> searchFor;    // "Goto TreeView File Item"
    std::function<void(const std::string& path)> openFile;     // "Execute File"
    // A new collection file as a file item before the tree's selection; false when none went in.
    std::function<bool(const std::string& path)> addFileItem;
    // The save dialog's choice; empty when cancelled.
    std::function<std::string(const std::string& folder, const std::string& name)> chooseSave;
    // Where the save dialog starts before any collection was saved or opened.
    std::function<std::string()> downloadFolder;
    std::function<QWidget*()> window;
};

class ImageWindows : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlots = 16;

    // Every reference outlives this object. `settingsFolder` receives the wallpaper bitmap,
    // `showBase` the image show folders.
    ImageWindows(Ui& ui, Pictures& pictures, Desktop& desktop, std::string settingsFolder,
                 std::string showBase);
    ~ImageWindows() override;
    ImageWindowHost& host() { return m_host; }
    // Where image show folders are written (core form).
    const std::string& showBase() const { return m_showBase; }
    const std::string& settingsFolder() const { return m_settingsFolder; }
    // The folders are known once the program has read where its settings and data live,
    // after the window was made.
    void setFolders(std::string settingsFolder, std::string showBase);

    // A window for the picture; false after a message (no free slot, no picture).
    bool openFromPanel(const std::string& path);
    // exe_IMWFile: the windows of a collection file.
    void openCollection(const std::string& path);

    PictureView* window(int slot) const { return m_slots[static_cast<size_t>(slot)].get(); }
    int count() const;

    void gotoItem(int slot);
    void executeFile(int slot);
    void saveCollection();
    // Returns the number of windows kept open; -1 when the user said No.
    int closeAll();
    void minimizeAll();
    void restoreAll();
    void arrange();
    void next(int slot, bool forward);
    void exchange(int slot, bool forward);
    void setDesktopImage(int slot);
    void setDesktopColour(int slot);
    void setShortCycle(bool on);
    bool shortCycle() const { return m_cycleMs == 10000; }
    void setAtTop60(bool on) { m_atTop60 = on; }
    bool atTop60() const { return m_atTop60; }
    void saveImageShow();
    // Edit sound 5, for a flag of a window's menu toggled.
    void flagSound();
    void toggleWindowShow(int slot);
    bool windowShowRunning() const;
    void foregroundAll();

    // The folder image show the "Image Show ..." dialog drives; ticks run on the show timer.
    FolderShow& folderShow() { return m_folderShow; }
    void startFolderShow(const std::string& folder, int cycleMs);
    void stopShows();

private:
    PictureView* createWindow(int slot, const std::string& path, std::string& error);
    void windowToWallpaper(int slot);
    void tick();
    std::vector<int> visibleSlots(bool withMinimized) const;

    Ui& m_ui;
    Pictures& m_pictures;
    Desktop& m_desktop;
    std::string m_settingsFolder;
    std::string m_showBase;
    ImageWindowHost m_host;
    std::array<std::unique_ptr<PictureView>, kSlots> m_slots;
    int m_cycleMs = 0;
    int m_showIndex = -1;
    bool m_atTop60 = false;
    std::string m_lastListFolder;
    std::string m_lastListName;
    QTimer* m_showTimer;
    FolderShow m_folderShow;
};

}  // namespace quib::ui
