/*
 * A frameless top-level window that shows one picture for ImageWindows, which addresses it by slot
 * number. Every size change passes through keepRatio, so the window keeps the picture's aspect
 * ratio. m_correcting marks resizes made by the class itself so that resizeEvent does not correct
 * them again. Mouse moves raise the decoration state, and borderTick or activation drops it back
 * to frameless. Keys and menu actions mostly forward to the owner together with the slot.
 */
#include "app/ui/picture_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/ui/image_windows.h"
#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "images/colour_sample.h"

namespace quib::ui {

namespace {

// This is in megabytes, the unit QImageReader uses; a larger image fails to load and its error is
// reported.
constexpr int kAllocationLimitMb = 256;
constexpr int kMinHeight = 70;

Size screenSize(const QWidget* widget) {
    // Falls back to the primary screen, then to a fixed 1280×1024 when there is no screen at all.
    const QScreen* screen = widget->screen() ? widget->screen() : QApplication::primaryScreen();
    const QSize size = screen ? screen->geometry().size() : QSize(1280, 1024);
    return {size.width(), size.height()};
}

}  // namespace

PictureView::PictureView(ImageWindows& owner, int slot, const std::string& path)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_owner(owner),
      m_slot(slot),
      m_path(path),
      m_activateTimer(new QTimer(this)),
      m_borderTimer(new QTimer(this)) {
    // Closing must leave this object alive.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumHeight(kMinHeight);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(uiText("by call"));
    m_activateTimer->setSingleShot(true);
    // This timer clears the red bar that changeEvent shows, 500 ms after activation.
    m_activateTimer->setInterval(500);
    connect(m_activateTimer, &QTimer::timeout, this, [this] {
        m_redBar = false;
        update();
    });
    // The menu's keys as the window's own shortcuts: Qt's shortcut map also matches
    // Shift+Ctrl+2 when the layout turns it into Shift+Ctrl+@, which comparing key events
    // would not.
    addActions(buildMenu()->actions());
    setMouseTracking(true);
    // borderTick polls only after mouseMoveEvent has raised the decorations.
    m_borderTimer->setInterval(100);
    connect(m_borderTimer, &QTimer::timeout, this, [this] { borderTick(); });
}

bool PictureView::fillsScreen() const {
    const Size screen = screenSize(this);
    // True when either dimension reaches the screen's.
    return height() >= screen.height || width() >= screen.width;
}

void PictureView::setDecorState(int state) {
    if (state == m_decor) return;
    m_decor = state;
    // changeEvent compares against this time to ignore the activation that re-creating the window
    // causes.
    m_decorChangedAt = QDateTime::currentMSecsSinceEpoch();
    // Clearing this makes the next frame drag measure from its own start.
    m_sizingStart = {};
    const QPoint outer = frameGeometry().topLeft();
    Qt::WindowFlags flags = Qt::Window;
    if (state == 0) flags |= Qt::FramelessWindowHint;
    if (state == 1) flags |= Qt::CustomizeWindowHint;  // a border without a title bar
    const bool shown = isVisible();
    // setWindowFlags hides the window and can move it, so the frame's top-left is restored and the
    // window is shown again only if it was visible.
    setWindowFlags(flags);
    move(outer);
    if (shown) show();
}

void PictureView::borderTick() {
    // Nothing changes while the left button is held, as during a frame drag, or while minimized.
    if ((QApplication::mouseButtons() & Qt::LeftButton) || isMinimized()) return;
    // The band runs from 20 pixels outside the window's edge to 20 pixels inside it.
    const QRect outer = frameGeometry();
    const QPoint at = QCursor::pos();
    const bool near = outer.adjusted(-20, -20, 20, 20).contains(at) &&
                      !outer.adjusted(20, 20, -20, -20).contains(at);
    // For a frame at x 100, the band near the left edge runs from x 80 to 120. The decorations
    // stay while the cursor is inside the band; otherwise polling stops and the window goes
    // frameless.
    if (m_decor > 0 && near) return;
    m_borderTimer->stop();
    setDecorState(0);
}

bool PictureView::load(bool initialSize, std::string& error) {
    QImageReader reader(pathFromCore(m_path));
    reader.setAllocationLimit(kAllocationLimitMb);
    // Auto-transform applies the file's orientation metadata before the size is used.
    reader.setAutoTransform(true);
    m_picture = reader.read();
    if (m_picture.isNull()) {
        error = toCore(reader.errorString());
        return false;
    }
    if (initialSize) {
        // The initial size comes from the picture and the screen, and only when the caller asks
        // for it.
        const Size size = initialWindowSize(pictureSize(), screenSize(this));
        resize(size.width, size.height);
    }
    updateCaption();
    return true;
}

void PictureView::setKeepOpen(bool on) {
    m_keepOpen = on;
    updateCaption();
}

SizeLimits PictureView::limits() const {
    return SizeLimits{screenSize(this), minimumWidth(), kMinHeight, m_maxState};
}

void PictureView::resizeKeepingRatio(Size size, Lead lead) {
    const Size corrected = keepRatio(size, pictureSize(), lead, limits());
    // Guarding the resize keeps resizeEvent from correcting it a second time.
    m_correcting = true;
    resize(corrected.width, corrected.height);
    m_correcting = false;
    updateCaption();
}

void PictureView::sizeCommand(SizeCommand command) {
    // Decorations are dropped first; the height then leads the ratio correction.
    setDecorState(0);
    const Size size = commandSize(command, pictureSize(), screenSize(this));
    resizeKeepingRatio(size, Lead::Height);
}

void PictureView::maxNorm() {
    const Size screen = screenSize(this);
    // The window maximises unless a dimension already equals the screen's; otherwise it restores.
    if (height() != screen.height && width() != screen.width) {
        m_normalBounds = {x(), y(), width(), height()};
        m_maxState = true;
        // m_maxPos is saved on each restore and passed to maxBounds, so maximising returns to the
        // last maximised place.
        const Bounds b = maxBounds(pictureSize(), screen, m_maxPos);
        m_correcting = true;
        setGeometry(b.left, b.top, b.width, b.height);
        m_correcting = false;
    } else {
        m_maxState = false;
        // A height of 0 means there are no saved normal bounds, and the caption is left unchanged.
        if (m_normalBounds.height == 0) return;
        m_maxPos = {x(), y()};
        setGeometry(m_normalBounds.left, m_normalBounds.top, m_normalBounds.width,
                    m_normalBounds.height);
    }
    updateCaption();
}

void PictureView::updateCaption() {
    const std::string name = toCore(QFileInfo(pathFromCore(m_path)).fileName());
    // Slots count from 0, but the caption shows them from 1.
    const std::string head = captionHead(m_slot + 1, name, m_keepOpen, isMinimized());
    setWindowTitle(fromCore(windowCaption(head, {width(), height()}, pictureSize())));
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched over the whole window; the resize logic is what keeps the ratio
    // right.
    painter.drawImage(rect(), m_picture);
    if (m_redBar) painter.fillRect(0, 4, width(), 2, Qt::red);
}

void PictureView::frameSized(QSize oldSize) {
    // A height of 0 marks the start of a drag, so the bounds from before the first resize are
    // recorded. setDecorState clears them again.
    if (m_sizingStart.height == 0) m_sizingStart = {x(), y(), oldSize.width(), oldSize.height()};
    // The leading side is judged from the total change since the drag began, not from the last
    // step.
    const Lead lead = leadOfDrag(width() - m_sizingStart.width, height() - m_sizingStart.height);
    const Size corrected = keepRatio({width(), height()}, pictureSize(), lead, limits());
    Bounds placed{x(), y(), corrected.width, corrected.height};
    // Holding Ctrl centres the corrected size inside the dragged bounds, carrying the remainder in
    // m_sizingCarry.
    if (QApplication::keyboardModifiers() & Qt::ControlModifier)
        placed = centredInDragged({x(), y(), width(), height()}, corrected, m_sizingCarry);
    m_correcting = true;
    setGeometry(placed.left, placed.top, placed.width, placed.height);
    m_correcting = false;
}

void PictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With decorations and a valid old size, the resize is treated as a user frame drag. Other
    // resizes are corrected by which dimension changed.
    if (!m_correcting && !m_picture.isNull() && m_decor > 0 && event->oldSize().isValid()) {
        frameSized(event->oldSize());
    } else if (!m_correcting && !m_picture.isNull()) {
        const Size before{event->oldSize().width(), event->oldSize().height()};
        const Size after{width(), height()};
        const Lead lead = leadOfChange(before, after);
        const Size corrected = keepRatio(after, pictureSize(), lead, limits());
        // Resizing only when the size differs stops the correction from looping through this
        // handler.
        if (!(corrected == after)) {
            m_correcting = true;
            resize(corrected.width, corrected.height);
            m_correcting = false;
        }
    }
    updateCaption();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    m_dragging = true;
    m_dragMoved = false;
    m_dragStart = event->globalPosition().toPoint();
    // The press offset from the window's position is kept, so the window moves with the cursor
    // without jumping.
    m_dragAnchor = m_dragStart - pos();
    setCursor(Qt::SizeAllCursor);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        const QPoint at = event->position().toPoint();
        // Decorations are raised only on the active window, when it is frameless or when a
        // bordered window's pointer is in its top 20 pixels.
        if (!isActiveWindow() || !(m_decor == 0 || (m_decor == 1 && at.y() < 20))) return;
        const int state = decorationAt(at.x(), at.y(), {width(), height()}, fillsScreen());
        if (state > m_decor) {
            setDecorState(state);
            m_borderTimer->start();
        }
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    // There is a 4-pixel dead zone before a drag starts, so a plain click does not nudge the
    // window.
    if (!m_dragMoved && std::abs(at.x() - m_dragStart.x()) <= 4 &&
        std::abs(at.y() - m_dragStart.y()) <= 4)
        return;
    m_dragMoved = true;
    move(at - m_dragAnchor);
}

void PictureView::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
    unsetCursor();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent*) {
    m_owner.gotoItem(m_slot);
}

void PictureView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            // Ctrl swaps this window's position with the neighbour; without Ctrl, focus moves to
            // it.
            return ctrl ? m_owner.exchange(m_slot, true) : m_owner.next(m_slot, true);
        case Qt::Key_Left:
        case Qt::Key_Up:
            return ctrl ? m_owner.exchange(m_slot, false) : m_owner.next(m_slot, false);
        case Qt::Key_Space:
            return maxNorm();
        case Qt::Key_Delete:
            // Delete is swallowed and does not reach the base class.
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void PictureView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildMenu();
    menu->exec(event->globalPos());
    // The menu is deleted after exec returns, unlike the one built in the constructor.
    menu->deleteLater();
}

void PictureView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Showing the decorations re-creates the window, which activates it again.
        if (QDateTime::currentMSecsSinceEpoch() - m_decorChangedAt > 300) setDecorState(0);
        // The red bar appears only when the window does not fill the screen.
        m_redBar = !fillsScreen();
        m_activateTimer->start();
        update();
    }
    if (event->type() == QEvent::WindowStateChange) updateCaption();
}

void PictureView::closeEvent(QCloseEvent* event) {
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        // With Ctrl, the close becomes a close-all. A keep-open window refuses its own close, and
        // the event is otherwise left accepted.
        if (m_keepOpen) event->ignore();
        m_owner.closeAll();
        return;
    }
    // A plain close also clears the keep-open flag.
    m_keepOpen = false;
    event->accept();  // hidden; the slot stays until reused
}

QMenu* PictureView::buildMenu() {
    auto* menu = new QMenu(this);
    // add and flag capture the owner by reference and the slot by value. The shortcuts serve both
    // this menu's display and the window's own actions.
    auto add = [&](const char* text, const QKeySequence& key, auto slot) {
        QAction* action = menu->addAction(uiText(text), this, slot);
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    auto flag = [&](const char* text, bool on, auto slot) {
        QAction* action = menu->addAction(uiText(text), this, slot);
        action->setCheckable(true);
        action->setChecked(on);
        return action;
    };
    ImageWindows& o = m_owner;
    const int s = m_slot;
    add("Goto TreeView File Item  (DClick  OR =>)", QKeySequence("Shift+Ctrl+Return"),
        [&o, s] { o.gotoItem(s); });
    add("Execute File  (Strg+DClick  OR =>)", QKeySequence("Ctrl+Return"),
        [&o, s] { o.executeFile(s); });
    menu->addSeparator();
    add("Copy in Origin Size", QKeySequence("Ctrl+C"),
        [this] { QApplication::clipboard()->setImage(m_picture); });
    add("Copy in View Size", QKeySequence("Shift+Ctrl+C"), [this] {
        QApplication::clipboard()->setImage(
            m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    });
    menu->addSeparator();
    add("Set Desktop Image", QKeySequence("Ctrl+I"), [&o, s] { o.setDesktopImage(s); });
    flag("Flag:  60 % at Top", o.atTop60(), [&o](bool on) {
        o.setAtTop60(on);
        o.flagSound();
    });
    add("Set Desktop Color (case colorSample)", QKeySequence("Ctrl+D"), [&o, s] {
        o.setDesktopColour(s);
    })->setEnabled(colourSampleIn(m_path).has_value());
    // The label reflects whether the show was running when the menu was built.
    add(o.windowShowRunning() ? "Stop as Image Show" : "Start as Image Show",
        QKeySequence("Shift+Ctrl+I"), [&o, s] { o.toggleWindowShow(s); });
    flag("Flag 10 s not 5 mn cycle time", o.shortCycle(), [&o](bool on) { o.setShortCycle(on); });
    menu->addSeparator();
    add("Save or Update ImageList  (All imageWin)", QKeySequence("Ctrl+S"),
        [&o] { o.saveCollection(); });
    add("Save as Image Show ...", QKeySequence("Shift+Ctrl+S"), [&o] { o.saveImageShow(); });
    menu->addSeparator();
    add("Next Window Focus", QKeySequence(Qt::Key_Right), [&o, s] { o.next(s, true); });
    add("Prior Window Focus", QKeySequence(Qt::Key_Left), [&o, s] { o.next(s, false); });
    add("Move Window to Next Position", QKeySequence("Ctrl+Right"),
        [&o, s] { o.exchange(s, true); });
    add("Move Window to Prior Position", QKeySequence("Ctrl+Left"),
        [&o, s] { o.exchange(s, false); });
    add("Arrange All Visible Windows", QKeySequence(Qt::Key_Backspace), [&o] { o.arrange(); });
    menu->addSeparator();
    add("100 % Image Size", QKeySequence("Ctrl+1"), [this] { sizeCommand(SizeCommand::Full); });
    add("66 % Image Size", QKeySequence("Ctrl+2"), [this] { sizeCommand(SizeCommand::TwoThirds); });
    add("50 % Image Size", QKeySequence("Ctrl+3"), [this] { sizeCommand(SizeCommand::Half); });
    add("33 % Screen High", QKeySequence("Shift+Ctrl+1"),
        [this] { sizeCommand(SizeCommand::ThirdOfScreen); });
    add("25 % Screen High", QKeySequence("Shift+Ctrl+2"),
        [this] { sizeCommand(SizeCommand::QuarterOfScreen); });
    add("Max / Norm  (DClick TitleBar  OR  spacebar  OR =>)", QKeySequence(Qt::Key_Return),
        [this] { maxNorm(); });
    menu->addSeparator();
    add("Minimize All  (Strg+minimize  OR =>)", QKeySequence("Ctrl+M"), [&o] { o.minimizeAll(); });
    add("Un-Minimize All  (Strg+restore  OR =>)", QKeySequence("Shift+Ctrl+M"),
        [&o] { o.restoreAll(); });
    add("Foreground All", QKeySequence("Shift+Ctrl+F"), [&o] { o.foregroundAll(); });
    menu->addSeparator();
    flag("Flag:  Do not close this Window (case close all)", m_keepOpen, [this, &o](bool on) {
        setKeepOpen(on);
        o.flagSound();
    });
    add("Close All  (Strg+close)", {}, [&o] { o.closeAll(); });
    add("Close", {}, [this] { close(); });
    return menu;
}

}  // namespace quib::ui
