// The pad window's core wiring: opening, the requests to the main window, mouse and keys,
// thumbnails loaded one by one after the level is painted.
#include "app/ui/pad_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTime>
#include <QTreeView>
#include <QWindow>

#include "app/exec_commands.h"
#include "app/subsystems.h"
#include "app/txp1.h"
#include "app/ui/colour_mapper.h"
#include "app/ui/colour_pecker.h"
#include "app/ui/key_lookup_box.h"
#include "app/ui/main_window.h"
#include "app/ui/qt_ui.h"
#include "pad/bar_drag.h"
#include "pad/pad_border.h"
#include "pictures/qt_thumbnail.h"

namespace quib::ui {

namespace {

// Side of the square box that thumbnails are read into; the image bar's hit test also uses it,
// adding a 6-pixel gap per slot.
constexpr int kThumbBox = 64;

}  // namespace

PadWindow::PadWindow(MainWindow& main)
    : QWidget(&main, Qt::Window | Qt::FramelessWindowHint), m_main(main) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(390, 450);
    setMouseTracking(true);  // the extra cursors follow the pointer without a button down
    resize(420, 560);
    // The pad core gets this window as its host, a private base that can only be reached from
    // inside the class, and calls back through the PadHost overrides.
    m_pad = std::make_unique<Pad>(main.core().session(), static_cast<PadHost&>(*this));
    const DataFolders& folders = main.core().folders();
    m_colors = std::make_unique<PadColors>(main.core().settingsIni(), folders.settingsFile(),
                                           folders.userData + "/colorNames.txt",
                                           main.core().session().ui());
    m_colors->load();
    // The reversed-zoom flag is read from the Status section before buildMenus runs, and the
    // settings menu takes it as its first flag's initial state.
    m_pad->zoom().setReversed(main.core().settingsIni().readBool("revZoom", "Status", false));
    // Single shot, restarted after each loaded thumbnail, so loading takes one picture per pass of
    // the event loop.
    m_thumbTimer.setSingleShot(true);
    connect(&m_thumbTimer, &QTimer::timeout, this, &PadWindow::loadNextThumbnail);
    m_showTimer.setInterval(ImageBar::kShowIntervalMs);
    connect(&m_showTimer, &QTimer::timeout, this, [this] {
        m_pad->imageBar().showStep();
        showCurrentBarPicture();
    });
    // Ticks every 10 seconds on full ten seconds; the clock shows minutes.
    m_clockTimer.setInterval(10000);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { redraw(); });
    // Delays the repeating timer to the next full ten seconds: at 12:00:03.250 the remainder is
    // 3250 ms, so it starts after 6750 ms, at 12:00:10, and then ticks every 10 s.
    QTimer::singleShot(10000 - QTime::currentTime().msecsSinceStartOfDay() % 10000, this,
                       [this] { m_clockTimer.start(); });
    buildMenus();
}

PadWindow::~PadWindow() = default;

void PadWindow::openOn(TreeNode* node) {
    const std::string store = m_main.core().session().store().currentTreeFileName();
    setWindowTitle(QFileInfo(pathFromCore(store)).completeBaseName());
    m_pad->openOn(node);
    show();
    raise();
    activateWindow();
    setFocus();
    m_main.showMinimized();
}

void PadWindow::post(std::function<void()> call) {
    // A zero-delay single shot queues the call for the event loop after the current event; with
    // this window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, std::move(call));
}

bool PadWindow::execute(TreeNode* node) {
    return m_main.core().subsystems().exec().executor().ex_execute(node, false, false);
}

void PadWindow::restoreMainWindow() {
    m_main.showNormal();
    m_main.raise();
    m_main.activateWindow();
}

void PadWindow::focusTree() {
    m_main.treeView()->setFocus();
}

void PadWindow::closeKeyManager() {
    // The look-up box floats over every window; it belongs to typing in the search box,
    // which the user has left for the pad.
    if (auto* box = m_main.findChild<KeyLookupBox*>("keyLookupBox")) box->hideBox();
}

void PadWindow::levelChanged() {
    m_message.clear();
    m_scroll = 0;
    // Holds one empty image per picture of the new level; the serial taken below ties the loading
    // chain to this level.
    m_thumbs.assign(m_pad->imageBar().pictures().size(), QImage());
    m_thumbsLoaded = 0;
    m_thumbSerial = m_pad->level().serial;
    m_showTimer.stop();
    showCurrentBarPicture();
    redraw();
    // The level is painted first; the pictures follow one by one.
    m_thumbTimer.start(0);
}

void PadWindow::loadNextThumbnail() {
    // A chain left over from an earlier level sees a different serial and ends without touching
    // m_thumbs.
    if (m_thumbSerial != m_pad->level().serial) return;  // a newer level stopped this one
    const auto& pictures = m_pad->imageBar().pictures();
    if (m_thumbsLoaded >= static_cast<int>(pictures.size())) return;
    const size_t i = static_cast<size_t>(m_thumbsLoaded);
    // Loads the pictures strictly in bar order; m_thumbsLoaded is both the next index and the
    // count that thumbnailsLoaded reports.
    m_thumbs[i] = readThumbnail(pictures[i], kThumbBox);
    ++m_thumbsLoaded;
    redraw();
    // Rescheduling after the redraw lets paint and input events run between two thumbnails.
    m_thumbTimer.start(0);
}

void PadWindow::padMessage(const std::string& text) {
    m_message = fromCore(text);
    // An empty text clears the message line without a beep.
    if (!text.empty()) QApplication::beep();
    redraw();
}

void PadWindow::showPicture(const std::string& path) {
    m_picturePath = pathFromCore(path);
    m_picture = QImage();
    if (!path.empty()) {
        QImageReader reader(m_picturePath);
        // Qt's allocation limit is in megabytes: an image that would need more than 256 MB reads
        // as a null image; auto transform applies the file's orientation.
        reader.setAllocationLimit(256);
        reader.setAutoTransform(true);
        m_picture = reader.read();
    }
    // The zoom is told of every change, including when the picture is cleared or fails to load.
    m_pad->zoom().pictureChanged();
    redraw();
}

void PadWindow::showCurrentBarPicture() {
    const ImageBar& bar = m_pad->imageBar();
    // A negative current index means no bar picture is chosen, which clears the shown picture.
    if (bar.current() < 0) {
        showPicture({});
        return;
    }
    showPicture(bar.pictures()[static_cast<size_t>(bar.current())]);
}

void PadWindow::stepImage(bool forward) {
    if (forward)
        m_pad->imageBar().next();
    else
        m_pad->imageBar().prior();
    showCurrentBarPicture();
}

void PadWindow::toggleMode() {
    m_iconMode = !m_iconMode;
    m_scroll = 0;
    redraw();
}

void PadWindow::moveSelection(int step) {
    // The step may be far out of range: Home and End pass -100000 and 100000, which the clamp
    // turns into the first or last entry.
    const int count = static_cast<int>(m_pad->level().entries.size());
    if (count == 0) return;
    int at = m_pad->level().selected + step;
    at = std::clamp(at, 0, count - 1);
    m_pad->select(at);
    const Layout l = layout();
    // Scrolls by whole rows so the selected row stays visible, with rows 84 pixels high in icon
    // mode and 36 in list mode; with 3 columns, 4 visible rows and m_scroll 0, selecting entry 13
    // gives row 4, so m_scroll becomes 1.
    const int perRow = columns(l.content);
    const int rowHeight = m_iconMode ? 84 : 36;
    const int rows = std::max(1, l.content.height() / rowHeight);
    const int row = at / perRow;
    if (row < m_scroll) m_scroll = row;
    if (row >= m_scroll + rows) m_scroll = row - rows + 1;
    redraw();
}

void PadWindow::mousePressEvent(QMouseEvent* event) {
    const Layout l = layout();
    const QPoint at = event->position().toPoint();
    // A right click acts on the press itself: over the picture it zooms out, passing whether Shift
    // is held; anywhere else it opens the popup menu.
    if (event->button() == Qt::RightButton) {
        if (l.picture.contains(at)) {
            m_pad->zoom().zoomOut(event->modifiers() & Qt::ShiftModifier);
            redraw();
        } else {
            m_popup->popup(event->globalPosition().toPoint());
        }
        return;
    }
    if (l.header.contains(at)) return clickHeader(at, l.header);
    // The one-pixel border lines extend the window to a screen edge and back.
    if (at.x() <= 1) return clickBorder(PadSide::Left, event->modifiers());
    if (at.y() <= 1) return clickBorder(PadSide::Top, event->modifiers());
    if (at.x() >= width() - 2) return clickBorder(PadSide::Right, event->modifiers());
    if (at.y() >= height() - 2) return clickBorder(PadSide::Bottom, event->modifiers());
    // The rest acts on the release: a press that travels far enough is a drag of the bars.
    m_pressAt = at;
    m_pressed = true;
}

void PadWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release that ends a press recorded below the header counts; right presses and
    // presses on the header or border never set m_pressed.
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    const QPoint moved = event->position().toPoint() - m_pressAt;
    // The distance travelled decides: barForDrag may read it as a drag, which toggles a bar's
    // action and with it that bar's visibility; otherwise only a move that isClickMove accepts
    // acts as a click at the press point.
    switch (barForDrag(moved.x(), moved.y())) {
        case BarDrag::HistoryBar:
            return m_historyAction->toggle();
        case BarDrag::ImageBar:
            return m_imageBarAction->toggle();
        case BarDrag::None:
            break;
    }
    if (isClickMove(moved.x(), moved.y())) clickBody(m_pressAt, event->modifiers());
}

void PadWindow::mouseMoveEvent(QMouseEvent* event) {
    updateCursor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void PadWindow::updateCursor(const QPoint& at) {
    const Layout l = layout();
    if (!m_extraCursors || !(l.scroller.contains(at) || l.picture.contains(at))) {
        unsetCursor();
        return;
    }
    const PadCursor which = l.scroller.contains(at) ? PadCursor::Scroller : PadCursor::Zoom;
    // Sets the cursor only when another cursor is showing or the other extra cursor is wanted, so
    // moves inside one area do not set it again.
    if (cursor().shape() != Qt::BitmapCursor || m_cursorShown != which) {
        setCursor(m_main.imageBank().padCursor(which));
        m_cursorShown = which;
    }
}

void PadWindow::clickBody(const QPoint& at, Qt::KeyboardModifiers modifiers) {
    const Layout l = layout();
    if (l.history.contains(at)) {
        // History cells are 44 pixels wide, counted from the bar's left edge.
        const int i = (at.x() - l.history.left()) / 44;
        m_pad->history().select(i);
        // choose runs while history focus is set, and the focus returns to the content afterwards.
        m_pad->setHistoryFocus(true);
        m_pad->choose();
        m_pad->setHistoryFocus(false);
        return;
    }
    if (l.imageBar.contains(at)) {
        // With no current picture, a click picks the first; otherwise the slot is (x - left) / 70
        // plus max(0, current - 2), e.g. current 5 and an x offset of 150 give 2 + 3 = 5.
        m_pad->imageBar().setCurrent(m_pad->imageBar().current() < 0
                                         ? 0
                                         : (at.x() - l.imageBar.left()) / (kThumbBox + 6) +
                                               std::max(0, m_pad->imageBar().current() - 2));
        showCurrentBarPicture();
        return;
    }
    if (l.picture.contains(at)) {
        m_pad->zoom().zoomIn(modifiers & Qt::ShiftModifier);
        redraw();
        return;
    }
    const int entry = entryAt(at);
    if (entry < 0) return;
    // Taken before select and redraw: a click on the entry's icon executes it, and a click
    // anywhere else in its cell chooses it.
    const bool onIcon = entryIconRect(entryRect(l.content, entry)).contains(at);
    m_pad->select(entry);
    redraw();
    if (onIcon)
        m_pad->execute();
    else
        m_pad->choose();
}

void PadWindow::clickBorder(PadSide side, Qt::KeyboardModifiers modifiers) {
    const PadBorderCommand command =
        borderClick(side, modifiers & Qt::ControlModifier, modifiers & Qt::ShiftModifier);
    // The command either toggles the maximised state or names the edges to extend; the pad's edge
    // bits are mapped one by one to Qt edges for border().
    if (command.maximise) return isMaximized() ? showNormal() : showMaximized();
    Qt::Edges edges;
    if (command.edges & padEdgeLeft) edges |= Qt::LeftEdge;
    if (command.edges & padEdgeTop) edges |= Qt::TopEdge;
    if (command.edges & padEdgeRight) edges |= Qt::RightEdge;
    if (command.edges & padEdgeBottom) edges |= Qt::BottomEdge;
    border(edges);
}

void PadWindow::clickHeader(const QPoint& at, const QRect& header) {
    // Header buttons are 70 pixels wide: slot 0 goes back to the tree, 1 minimises, 2 switches
    // between list and icon mode, and 3 opens the settings; any further slot does nothing.
    const int slot = (at.x() - header.left()) / 70;
    if (slot == 0)
        m_pad->goTree(false);
    else if (slot == 1)
        showMinimized();
    else if (slot == 2)
        toggleMode();
    else if (slot == 3)
        m_settings->popup(mapToGlobal(at));
}

void PadWindow::wheelEvent(QWheelEvent* event) {
    const bool up = event->angleDelta().y() > 0;
    // With the right button held or the pointer over the picture, the wheel zooms; otherwise each
    // notch moves the selection by columns(content) entries, upward for a positive delta.
    if (event->buttons() & Qt::RightButton ||
        layout().picture.contains(event->position().toPoint())) {
        m_pad->zoom().wheel(up, event->modifiers() & Qt::ShiftModifier);
        redraw();
        return;
    }
    moveSelection(up ? -columns(layout().content) : columns(layout().content));
}

void PadWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier alone still counts as plain, so the keypad's Enter key chooses.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    // In list mode Up and Down move by one entry, in icon mode by a whole row.
    const int perRow = m_iconMode ? columns(layout().content) : 1;
    switch (event->key()) {
        case Qt::Key_Up:
            moveSelection(-perRow);
            return;
        case Qt::Key_Down:
            moveSelection(perRow);
            return;
        case Qt::Key_Left:
            moveSelection(-1);
            return;
        case Qt::Key_Right:
            moveSelection(1);
            return;
        case Qt::Key_Home:
            moveSelection(-100000);
            return;
        case Qt::Key_End:
            moveSelection(100000);
            return;
        case Qt::Key_Backspace:
            m_pad->up();
            return;
        case Qt::Key_Escape:
            m_pad->goTree(false);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Alt is tested before Control, so Alt+Ctrl+Return goes to the tree; Return with other
            // modifiers, such as Shift alone, does nothing.
            if (event->modifiers() & Qt::AltModifier)
                m_pad->goTree(true);
            else if (event->modifiers() & Qt::ControlModifier)
                m_pad->execute();
            else if (plain)
                m_pad->choose();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PadWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The pad core only hears of gaining activation; the redraw happens on losing it as well.
        if (isActiveWindow()) m_pad->activated();
        redraw();  // the clock greys while the pad is inactive
    }
    QWidget::changeEvent(event);
}

bool PadWindow::clockLit() const {
    // The window with the keyboard focus itself: a colour tool's dialog leaves the pad
    // inactive, and the pad counts as active with the main window (its transient parent).
    const QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) return false;
    // The tools are skipped by the w test while they are still null.
    for (const QWidget* w :
         {static_cast<const QWidget*>(this), static_cast<const QWidget*>(m_pecker),
          static_cast<const QWidget*>(m_mapper)})
        if (w && w->windowHandle() == focus) return true;
    return false;
}

void PadWindow::watchActivation(QWidget* tool) {
    // The tool's ActivationChange events reach eventFilter, which redraws so the clock follows the
    // tool.
    tool->installEventFilter(this);
}

bool PadWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ActivationChange) redraw();
    // The base filter's result is returned, so the tool still receives every event.
    return QWidget::eventFilter(watched, event);
}

void PadWindow::resizeEvent(QResizeEvent* event) {
    // Marks m_buffer as stale for the new size.
    m_bufferValid = false;
    QWidget::resizeEvent(event);
}

}  // namespace quib::ui
