/*
 * Keeps up to kSlots picture windows in fixed slots, each owning its window; a slot's index is the
 * window's place in the show order and for moving between windows. Windows come from the panel,
 * one at a time into the first free slot, or from a collection text file that places each at its
 * saved bounds. One timer drives two shows: while the folder show runs each tick advances it,
 * otherwise each tick makes the next visible window's picture the wallpaper. The m_host callbacks
 * reach the search, the opener and the save dialog, and saveImageShow writes the visible pictures
 * as bitmaps with a sequence.ini into a folder under the show base.
 */
#include "app/ui/image_windows.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "app/ui/picture_view.h"
#include "app/ui/qt_ui.h"
#include "images/desktop_picture.h"
#include "images/image_collection.h"
#include "images/show_sequence.h"
#include "platform/busy_cursor.h"
#include "platform/desktop.h"
#include "platform/ui.h"
#include "util/cp1252.h"
#include "util/file_helpers.h"
#include "util/file_writer.h"

namespace quib::ui {

namespace {

Size primaryScreen() {
    const QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen the size falls back to 1280 × 1024.
    const QSize size = screen ? screen->geometry().size() : QSize(1280, 1024);
    return {size.width(), size.height()};
}

// Only '/' separates folders here; a path without one is its own file name, and folderOf gives an
// empty folder for it.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool exists(const std::string& path) {
    std::error_code ec;
    // The error-code overload makes a failing check read as "does not exist" instead of throwing.
    return std::filesystem::exists(toOsPath(path), ec);
}

}  // namespace

ImageWindows::ImageWindows(Ui& ui, Pictures& pictures, Desktop& desktop, std::string settingsFolder,
                           std::string showBase)
    : m_ui(ui),
      m_pictures(pictures),
      m_desktop(desktop),
      m_settingsFolder(std::move(settingsFolder)),
      m_showBase(std::move(showBase)),
      m_showTimer(new QTimer(this)),
      m_folderShow(desktop, ui, m_settingsFolder) {
    m_showTimer->setInterval(10000);
    connect(m_showTimer, &QTimer::timeout, this, [this] { tick(); });
}

ImageWindows::~ImageWindows() = default;

int ImageWindows::count() const {
    int n = 0;
    for (const auto& w : m_slots) n += w != nullptr;
    return n;
}

// The view goes into the slot only when it loads; on failure it is destroyed, `error` holds the
// reason and the slot keeps what it had.
PictureView* ImageWindows::createWindow(int slot, const std::string& path, std::string& error) {
    auto view = std::make_unique<PictureView>(*this, slot, path);
    if (!view->load(true, error)) return nullptr;
    m_slots[static_cast<size_t>(slot)] = std::move(view);
    return window(slot);
}

bool ImageWindows::openFromPanel(const std::string& path) {
    BusyCursor busy(m_ui);
    int free = -1;
    // A hidden window met before the first free slot is destroyed so its slot can be reused; the
    // loop stops there, so hidden windows in later slots stay.
    for (int i = 0; i < kSlots && free < 0; ++i) {
        auto& w = m_slots[static_cast<size_t>(i)];
        if (w && !w->isVisible()) w.reset();
        if (!w) free = i;
    }
    if (free < 0) {
        m_ui.beep();
        m_ui.message("Do close unused image windows please", "Image Windows");
        return false;
    }
    std::string error;
    PictureView* view = createWindow(free, path, error);
    if (!view) {
        m_ui.message("Cannot show the picture " + path + ":\r\r" + error, "Image Windows");
        return false;
    }
    view->show();
    return true;
}

void ImageWindows::openCollection(const std::string& path) {
    m_showTimer->stop();
    m_folderShow.stop();
    // Declining the close question returns -1 and stops before the file is read; windows that keep
    // open stay and their slots are skipped below.
    const int kept = closeAll();
    if (kept < 0) return;
    std::string text, error;
    // Files over kMaxWholeTextFile are refused before any reading.
    if (fileSizeOf(path) > kMaxWholeTextFile) {
        m_ui.message(tooLargeText(path), "Image Windows");
        return;
    }
    if (!readWholeFile(path, text)) {
        m_ui.message("Cannot read " + path, "Image Windows");
        return;
    }
    m_lastListFolder = folderOf(path);
    m_lastListName = path;
    const std::vector<CollectionEntry> entries = readCollectionText(text);
    int search = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string picture = entries[i].path;
        const std::string beside = m_lastListFolder + "/" + fileNameOf(picture);
        // A listed picture missing on disk is looked for beside the list file by its file name, so
        // a list moved together with its pictures still opens.
        if (!exists(picture)) picture = beside;
        if (!exists(picture)) {
            m_ui.beep();
            m_ui.message("File not found: \r\r" + entries[i].path + "\r\ror\r\r" + beside,
                         "Image Windows");
            continue;
        }
        while (search < kSlots && window(search)) ++search;
        if (search >= kSlots) {
            m_ui.beep();
            // With 10 entries and no free slot at index 7, the message reports 3 files failing,
            // the current one included.
            m_ui.message("No more free Image Windows\r\r" + std::to_string(entries.size() - i) +
                             " Files fail",
                         "Image Windows");
            return;
        }
        PictureView* view = createWindow(search, picture, error);
        if (!view) {
            m_ui.message("Cannot show the picture " + picture + ":\r\r" + error, "Image Windows");
            continue;
        }
        view->setToolTip(fromCore("collection file:  " + fileNameOf(path)));
        const Bounds& b = entries[i].bounds;
        view->move(b.left, b.top);
        // The max state is set on for the resize and then recomputed: on when the window reaches
        // the primary screen's full height or width.
        view->setMaxState(true);
        view->resizeKeepingRatio({b.width, b.height}, Lead::Width);
        const Size screen = primaryScreen();
        view->setMaxState(view->height() >= screen.height || view->width() >= screen.width);
        view->show();
        ++search;
    }
    if (kept > 0) {
        m_ui.beep();
        m_ui.message(std::to_string(kept) + "  old fixed Image Windows found", "Image Windows");
    }
}

// Windows that keep open are counted and left. The question is asked once, at the first window to
// be closed, before any is closed, so answering No closes none and returns -1; with nothing to
// close nobody is asked.
int ImageWindows::closeAll() {
    int kept = 0;
    bool asked = false;
    for (auto& w : m_slots) {
        if (!w) continue;
        if (w->keepOpen()) {
            ++kept;
            continue;
        }
        if (!asked) {
            if (m_ui.ask("Close all Image Windows?", "Close Windows?", Buttons::YesNo,
                         Answer::No) != Answer::Yes)
                return -1;
            asked = true;
        }
        w.reset();
    }
    return kept;
}

// Slots come back in ascending order; minimized windows are included only when asked for.
std::vector<int> ImageWindows::visibleSlots(bool withMinimized) const {
    std::vector<int> shown;
    for (int i = 0; i < kSlots; ++i)
        if (window(i) && window(i)->isVisible() && (withMinimized || !window(i)->isMinimized()))
            shown.push_back(i);
    return shown;
}

void ImageWindows::gotoItem(int slot) {
    if (m_host.searchFor) m_host.searchFor(window(slot)->filePath());
}

void ImageWindows::executeFile(int slot) {
    if (m_host.openFile) m_host.openFile(window(slot)->filePath());
}

void ImageWindows::minimizeAll() {
    for (auto& w : m_slots)
        if (w && !w->isMinimized()) w->showMinimized();
}

void ImageWindows::restoreAll() {
    for (auto& w : m_slots)
        if (w && w->isMinimized()) w->showNormal();
}

void ImageWindows::foregroundAll() {
    for (auto& w : m_slots)
        if (w) w->show();
}

void ImageWindows::arrange() {
    if (m_ui.ask("Arrange all visible Image Windows?", "Change Position and Size?", Buttons::YesNo,
                 Answer::Yes) != Answer::Yes)
        return;
    const std::vector<int> shown = visibleSlots(false);
    if (shown.empty()) {
        m_ui.beep();
        m_ui.message("no visible Image Windows found", "Image Windows");
        return;
    }
    std::vector<Size> pictures;
    for (int slot : shown) pictures.push_back(window(slot)->pictureSize());
    // The places come back in the same order as the sizes, so places[i] belongs to shown[i].
    const std::vector<Bounds> places = arrangeWindows(pictures, primaryScreen(), 200);
    for (size_t i = 0; i < shown.size(); ++i) {
        PictureView* view = window(shown[i]);
        view->move(places[i].left, places[i].top);
        view->resizeKeepingRatio({places[i].width, places[i].height}, Lead::Height);
    }
}

void ImageWindows::next(int slot, bool forward) {
    std::vector<bool> eligible(kSlots, false);
    // Only visible windows that are not minimized can be the next one; with no candidate there is
    // a beep.
    for (int i : visibleSlots(false)) eligible[static_cast<size_t>(i)] = true;
    const auto other = neighbourSlot(eligible, slot, forward);
    if (!other) return m_ui.beep();
    window(*other)->activateWindow();
    window(*other)->raise();
}

void ImageWindows::exchange(int slot, bool forward) {
    std::vector<bool> eligible(kSlots, false);
    for (int i : visibleSlots(false)) eligible[static_cast<size_t>(i)] = true;
    const auto other = neighbourSlot(eligible, slot, forward);
    if (!other) return m_ui.beep();
    PictureView* self = window(slot);
    PictureView* them = window(*other);
    // The two windows' bounds are handed to exchangedBounds and each window takes the bounds it
    // returns.
    const auto [a, b] =
        exchangedBounds({self->x(), self->y(), self->width(), self->height()},
                        {them->x(), them->y(), them->width(), them->height()}, forward);
    self->setGeometry(a.left, a.top, a.width, a.height);
    them->setGeometry(b.left, b.top, b.width, b.height);
    m_ui.sound(Sound::CopyOrSave);
}

void ImageWindows::windowToWallpaper(int slot) {
    m_showTimer->stop();
    // Setting the show index makes the next tick continue with the slot after this one.
    m_showIndex = slot;
    DesktopPictureRequest request;
    request.path = toOsPath(window(slot)->filePath());
    request.placement = Placement::FitAtTop;
    request.atTop60 = m_atTop60;
    request.screen = primaryScreen();
    setDesktopPicture(request, m_settingsFolder, m_pictures, m_desktop, m_ui);
    m_folderShow.finishAfterCurrent();
    // The timer restarts only when a cycle time is set, so after setDesktopImage the picture
    // stays.
    if (m_cycleMs > 0) m_showTimer->start(m_cycleMs);
}

void ImageWindows::setDesktopImage(int slot) {
    // A zero cycle keeps windowToWallpaper from restarting the timer.
    m_cycleMs = 0;
    windowToWallpaper(slot);
}

void ImageWindows::setDesktopColour(int slot) {
    // Nothing happens when colourSampleIn finds no colour in the file.
    const auto colour = colourSampleIn(window(slot)->filePath());
    if (!colour) return;
    std::string error;
    if (!m_desktop.setBackgroundColour(colour->red, colour->green, colour->blue, error))
        m_ui.message(error, "Desktop Color");
}

void ImageWindows::setShortCycle(bool on) {
    // 10 seconds or 5 minutes in milliseconds; the interval is also used by the next start of the
    // timer.
    m_cycleMs = on ? 10000 : 300000;
    m_showTimer->setInterval(m_cycleMs);
}

bool ImageWindows::windowShowRunning() const {
    return m_showTimer->isActive();
}

// A call while the window show runs stops it; otherwise all windows are minimized, the cycle
// defaults to 10 s if unset and the slot's picture becomes the wallpaper at once.
void ImageWindows::toggleWindowShow(int slot) {
    m_folderShow.stop();
    if (m_showTimer->isActive()) {
        m_showTimer->stop();
        return;
    }
    minimizeAll();
    if (m_cycleMs == 0) m_cycleMs = 10000;
    windowToWallpaper(slot);
    m_showTimer->start(m_cycleMs);
}

void ImageWindows::setFolders(std::string settingsFolder, std::string showBase) {
    m_settingsFolder = std::move(settingsFolder);
    m_showBase = std::move(showBase);
    m_folderShow.setSettingsFolder(m_settingsFolder);
}

void ImageWindows::startFolderShow(const std::string& folder, int cycleMs) {
    m_showTimer->stop();
    // When the folder show cannot start the timer stays stopped; otherwise the first tick runs
    // now, so the first picture shows without waiting a full cycle.
    if (!m_folderShow.start(folder)) return;
    m_showTimer->start(cycleMs);
    tick();
}

void ImageWindows::stopShows() {
    m_showTimer->stop();
    m_folderShow.stop();
}

void ImageWindows::tick() {
    if (m_folderShow.running()) {
        if (!m_folderShow.tick()) m_showTimer->stop();
        return;
    }
    // Minimized windows count too, since the window show minimizes them all when it starts.
    const std::vector<int> shown = visibleSlots(true);
    // The next slot is the first visible one above m_showIndex, else the first below it. With
    // visible slots 1, 4 and 7: index 4 gives 7, index 7 wraps to 1, and with only slot 4 visible
    // at index 4 none is found and the show stops.
    int nextSlot = -1;
    for (int s : shown)
        if (s > m_showIndex) {
            nextSlot = s;
            break;
        }
    if (nextSlot < 0)
        for (int s : shown)
            if (s < m_showIndex) {
                nextSlot = s;
                break;
            }
    if (nextSlot < 0) {
        m_showTimer->stop();
        return;
    }
    m_showIndex = nextSlot;
    DesktopPictureRequest request;
    request.path = toOsPath(window(nextSlot)->filePath());
    request.atTop60 = m_atTop60;
    request.screen = primaryScreen();
    setDesktopPicture(request, m_settingsFolder, m_pictures, m_desktop, m_ui);
}

void ImageWindows::saveCollection() {
    if (!m_host.chooseSave) return;
    // The dialog starts in the last list's folder, else in the download folder if it exists, else
    // with no folder.
    std::string start = m_lastListFolder;
    if (start.empty() && m_host.downloadFolder) {
        start = m_host.downloadFolder();
        if (!folderExists(start)) {
            m_ui.beep();
            m_ui.message("Download Directory not found:\r" + start + "\r\r" +
                             "redefine in main menu 'settings'",
                         "Image Windows");
            start.clear();
        }
    }
    const std::string chosen = m_host.chooseSave(start, m_lastListName);
    if (chosen.empty()) return;
    // collectionFileName may change the chosen name, so the replace question is asked here about
    // the final name rather than in the dialog.
    const std::string name = collectionFileName(chosen);
    const bool existed = exists(name);
    if (existed && m_ui.ask(name + "\r\ralready exists. Replace it?", "Save Image Windows List",
                            Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
    m_lastListFolder = folderOf(name);
    m_lastListName = name;
    std::vector<CollectionEntry> entries;
    // Every visible window is saved, minimized ones included, with its current position and size.
    for (int slot : visibleSlots(true)) {
        const PictureView* v = window(slot);
        entries.push_back({v->filePath(), {v->x(), v->y(), v->width(), v->height()}});
    }
    std::string error;
    if (!writeFileAtomically(name, collectionText(entries), &error)) {
        m_ui.message("Cannot write " + name + ":\r\r" + error, "Image Windows");
        return;
    }
    // A tree item is added only for a file that did not exist before, so saving over a list adds
    // no second item.
    if (!existed && m_host.addFileItem && m_host.addFileItem(name)) {
        m_ui.sound(Sound::NewItem);
        m_ui.message("ImageWin file item added at tree", "Image Windows");
    }
}

void ImageWindows::flagSound() {
    m_ui.sound(Sound::MarkOrFlag);
}

void ImageWindows::saveImageShow() {
    // The show folder's name comes from the last list name, so a list must have been saved or
    // opened first.
    if (m_lastListName.empty()) {
        m_ui.message("Sorry\rSave first as imageList (local menu)", "Image Show");
        return;
    }
    const std::string folder = m_showBase + "/" + imageShowFolderName(m_lastListName, m_atTop60);
    std::error_code ec;
    if (exists(folder)) {
        m_ui.message("UPDATE Directory:\r\r" + folder, "Image Show");
    } else {
        std::filesystem::create_directories(toOsPath(folder), ec);
        m_ui.message("FORCED Directory:\r\r" + folder, "Image Show");
    }
    std::vector<std::string> names;
    for (int slot : visibleSlots(true)) {
        const std::string path = window(slot)->filePath();
        std::string name = fileNameOf(path);
        const size_t dot = name.find_last_of('.');
        // The extension is swapped for .bmp: "photo.jpg" becomes "photo.bmp", and a name without a
        // dot just gets ".bmp" added.
        name = (dot == std::string::npos ? name : name.substr(0, dot)) + ".bmp";
        if (!isBareFileName(name)) continue;
        names.push_back(name);
        const std::string target = folder + "/" + name;
        // A picture that already is its target is not written again but stays in the sequence.
        if (target == path) continue;
        DesktopPictureRequest request;
        request.path = toOsPath(path);
        request.atTop60 = m_atTop60;
        request.screen = primaryScreen();
        // Each picture goes through the desktop picture code with its output pointed at the show
        // folder.
        request.outputPath = target;
        setDesktopPicture(request, m_settingsFolder, m_pictures, m_desktop, m_ui);
    }
    std::string error;
    // sequence.ini is written only for two or more pictures.
    if (names.size() > 1 &&
        !writeFileAtomically(folder + "/sequence.ini", sequenceText(names), &error))
        m_ui.message("Cannot write " + folder + "/sequence.ini:\r\r" + error, "Image Show");
}

}  // namespace quib::ui
