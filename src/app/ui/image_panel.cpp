/*
 * Holds the loaded picture twice: an unscaled RGB32 copy in m_original and the displayed copy in
 * m_view at the integer zoom m_zoom, rebuilt from the original by showZoom, which also resizes the
 * label to it. A left drag draws a rubber band: m_selection goes from 0 to 1 on the press and to 2
 * on a long enough release, and m_viewRect then holds the selection in view pixels, otherwise the
 * whole view. Copying, colour picking and the desktop commands all read m_viewRect, and
 * partInPicture maps it back to picture pixels. The context menu and the Ctrl key shortcuts both
 * come from buildMenu, and all outside work goes through the m_actions callbacks.
 */
#include "app/ui/image_panel.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

#include "app/ui/qt_ui.h"
#include "app/ui/translation.h"
#include "images/panel_zoom.h"
#include "platform/ui.h"

namespace quib::ui {

namespace {

// Megabytes passed to QImageReader::setAllocationLimit; a picture whose decoded size is larger
// fails to read, so load returns false for it.
constexpr int kAllocationLimitMb = 256;

// The rectangle with both points inside, whichever way the band was drawn. (QRect's
// normalized() would leave the start point out of a band drawn up or to the left.)
QRect spanned(QPoint a, QPoint b) {
    // For a band dragged from (50,40) up and left to (10,20) this gives the rectangle from (10,20)
    // to (50,40), with both corners included.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

ImagePanel::ImagePanel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
}

void ImagePanel::sound(int kind) {
    if (m_ui) m_ui->sound(static_cast<Sound>(kind));
}

bool ImagePanel::load(const std::string& path) {
    QImageReader reader(pathFromCore(path));
    reader.setAllocationLimit(kAllocationLimitMb);
    // Auto-transform applies the file's orientation data, so the picture stands the way the file
    // says it should be seen.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // On failure the previous picture, path and zoom stay as they were.
    if (image.isNull()) return false;
    // A picture with transparency is flattened onto white, as a bitmap would show it.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, image);
        image = flat;
    }
    // Storing RGB32 makes every picture, flattened or not, share one pixel format for scaling,
    // copying and reading colours.
    m_original = image.convertToFormat(QImage::Format_RGB32);
    m_path = path;
    zoomReset();
    return true;
}

void ImagePanel::clearPicture() {
    // With both images null and the path empty, the zoom, copy, colour and desktop commands all
    // return without doing anything.
    m_original = QImage();
    m_view = QImage();
    m_path.clear();
    clear();
}

// partInPicture reads a factor of 1 or more as view pixels per picture pixel and a negative one as
// picture pixels per view pixel. Every zoom drops the selection and makes m_viewRect the whole new
// view.
void ImagePanel::showZoom(int factor) {
    m_zoom = factor;
    m_selection = 0;
    const Size size = zoomedSize({m_original.width(), m_original.height()}, factor);
    // At factor 1 the original is shown as is; a scaled size is kept at least 1 by 1 pixel so a
    // strong reduction of a tiny picture still yields an image.
    m_view = factor == 1 ? m_original
                         : m_original.scaled(std::max(size.width, 1), std::max(size.height, 1),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_viewRect = m_view.rect();
    setPixmap(QPixmap::fromImage(m_view));
    resize(m_view.size());
}

void ImagePanel::zoomIn() {
    if (m_original.isNull()) return;
    const auto next = zoomInFactor(m_zoom, {m_original.width(), m_original.height()});
    // zoomInFactor gives nothing at the limit for this picture's size; a sound of kind 0 plays
    // instead of a change.
    if (!next) return sound(0);
    showZoom(*next);
}

void ImagePanel::zoomOut() {
    if (m_original.isNull()) return;
    const auto next = zoomOutFactor(m_zoom);
    if (!next) return sound(0);
    showZoom(*next);
}

void ImagePanel::zoomReset() {
    if (!m_original.isNull()) showZoom(1);
}

// At zoom 2 a view rect of (10,20,100,60) gives (5,10,50,30); at zoom -3 the same rect gives
// (30,60,300,180). With zoom 1 or more a width or height that divides down to 0 is raised to 1.
Bounds ImagePanel::partInPicture() const {
    const QRect r = m_viewRect;
    if (m_zoom >= 1)
        return {r.left() / m_zoom, r.top() / m_zoom, std::max(r.width() / m_zoom, 1),
                std::max(r.height() / m_zoom, 1)};
    return {r.left() * -m_zoom, r.top() * -m_zoom, r.width() * -m_zoom, r.height() * -m_zoom};
}

void ImagePanel::copySelectedView() {
    if (m_original.isNull()) return;
    // At 100 % with no finished selection the whole original is copied; otherwise the view is cut
    // to m_viewRect, which without a selection is the whole scaled view.
    const QImage copy = m_zoom == 1 && m_selection != 2 ? m_original : m_view.copy(m_viewRect);
    QApplication::clipboard()->setImage(copy);
    sound(4);
}

std::optional<Rgb> ImagePanel::pickedColour() const {
    // The picked pixel is one pixel in from the top left of the selection, or of the whole view,
    // so a view 1 pixel wide or high has none.
    const QPoint picked = m_viewRect.topLeft() + QPoint(1, 1);
    if (m_view.isNull() || !m_view.rect().contains(picked)) return std::nullopt;
    const QColor c = m_view.pixelColor(picked);
    return Rgb{c.red(), c.green(), c.blue()};
}

void ImagePanel::copyColourSample() {
    const std::optional<Rgb> colour = pickedColour();
    if (!colour) return;
    QImage sample(50, 30, QImage::Format_RGB32);
    sample.fill(QColor(colour->red, colour->green, colour->blue));
    // Picture and text in one clipboard content, so a paste can take either.
    auto* data = new QMimeData;
    data->setImageData(sample);
    data->setText(fromCore(colourSampleText(*colour)));
    QApplication::clipboard()->setMimeData(data);
    sound(4);
}

void ImagePanel::desktopPicture(Placement placement) {
    if (m_path.empty() || !m_actions.desktopPicture) return;
    std::optional<Bounds> part;
    // A part is sent only when a selection was made or the picture is zoomed; at 100 % without a
    // selection the whole file is used.
    if (m_selection == 2 || m_zoom != 1) part = partInPicture();
    m_actions.desktopPicture(placement, part);
}

// Built fresh on every call, so enabled states, the atTop check and the colour swatch show the
// current state; the caller owns the returned menu and must delete it.
QMenu* ImagePanel::buildMenu() {
    auto* menu = new QMenu(this);
    const bool shown = isVisible() && !m_original.isNull();
    auto add = [&](const char* text, const QKeySequence& key, auto slot) {
        QAction* action = menu->addAction(uiText(text), this, slot);
        action->setShortcut(key);
        return action;
    };
    add("Desktop &Picture", QKeySequence("Ctrl+P"), [this] {
        desktopPicture(m_atTop ? Placement::AtTop : Placement::Plain);
    })->setEnabled(shown);
    add("Desktop Picture - &Fit", QKeySequence("Ctrl+F"),
        [this] { desktopPicture(m_atTop ? Placement::FitAtTop : Placement::Fit); });
    QAction* atTop = menu->addAction(uiText("   &atTopFlag"));
    atTop->setCheckable(true);
    atTop->setChecked(m_atTop);
    // The check only sets m_atTop, which the Picture and Fit commands read when they run.
    connect(atTop, &QAction::toggled, this, [this](bool on) { m_atTop = on; });
    add("Desktop Picture - &Stretch", QKeySequence("Ctrl+S"),
        [this] { desktopPicture(Placement::Stretch); });
    add("Desktop Picture - &Tile", QKeySequence("Ctrl+T"), [this] {
        desktopPicture(Placement::Tile);
    })->setEnabled(shown);
    add("Desktop &Background Color", QKeySequence("Ctrl+B"), [this] {
        if (auto colour = pickedColour(); colour && m_actions.desktopColour)
            m_actions.desktopColour(*colour);
    })->setEnabled(shown);
    menu->addSeparator();
    QAction* sample =
        add("Copy as C&olor Sample", QKeySequence("Ctrl+O"), [this] { copyColourSample(); });
    if (auto colour = pickedColour()) {
        QPixmap swatch(16, 16);
        swatch.fill(QColor(colour->red, colour->green, colour->blue));
        sample->setIcon(swatch);
    }
    add("Color Pec&ker ...", QKeySequence("Ctrl+K"), [this] {
        if (m_actions.colourPecker) m_actions.colourPecker();
    });
    menu->addSeparator();
    add("&Zoom In", QKeySequence("+"), [this] { zoomIn(); });
    add("Zoo&m Out", QKeySequence("-"), [this] { zoomOut(); });
    add("100 %", QKeySequence(Qt::Key_Backspace), [this] { zoomReset(); });
    add("&Copy Selected View", QKeySequence("Ctrl+C"), [this] { copySelectedView(); });
    menu->addSeparator();
    add("Image&Window  (DClick or =>)", QKeySequence(Qt::Key_Return), [this] {
        if (m_actions.openWindow && !m_path.empty()) m_actions.openWindow(m_path);
    });
    add("E&xecute File  (Ctrl+DClick or =>)", QKeySequence("Ctrl+Return"), [this] {
        if (m_actions.executeFile) m_actions.executeFile();
    });
    return menu;
}

void ImagePanel::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return zoomIn();
        case Qt::Key_Minus:
            return zoomOut();
        case Qt::Key_Backspace:
            return zoomReset();
        // Return opens a window only for a loaded path; Ctrl+Return runs the file through
        // executeFile.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ctrl && m_actions.executeFile) return m_actions.executeFile();
            if (!ctrl && m_actions.openWindow && !m_path.empty())
                return m_actions.openWindow(m_path);
            return;
        default:
            break;
    }
    if (ctrl) {
        // The menu's shortcuts, reached without opening it.
        QMenu* menu = buildMenu();
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty() &&
                action->shortcut() == QKeySequence(event->keyCombination()) &&
                action->isEnabled()) {
                action->trigger();
                break;
            }
        menu->deleteLater();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ImagePanel::mousePressEvent(QMouseEvent* event) {
    // The first press after a double click starts no band, and any other button just clears that
    // flag and goes on to QLabel.
    if (event->button() != Qt::LeftButton || m_view.isNull() || m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return QLabel::mousePressEvent(event);
    }
    // Each new press resets the view rect to the whole view before the band starts, so an old
    // selection is gone even if this turns out to be a click.
    m_viewRect = m_view.rect();
    m_selection = 1;
    m_bandStart = event->position().toPoint();
    if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, this);
    m_band->setGeometry(QRect(m_bandStart, QSize()));
    m_band->show();
    update();
}

void ImagePanel::mouseMoveEvent(QMouseEvent* event) {
    if (m_selection != 1 || !m_band) return;
    const QPoint at = event->position().toPoint();
    // The band follows the pointer only while it is inside the view, so dragging past the
    // picture's edge leaves the band at its last point inside.
    if (m_view.rect().contains(at)) m_band->setGeometry(spanned(m_bandStart, at));
}

void ImagePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_selection != 1) return QLabel::mouseReleaseEvent(event);
    if (m_band) m_band->hide();
    const QPoint end = event->position().toPoint();
    // isSelectionDrag judges the drag by its x and y distances; a drag it rejects counts as a
    // click and leaves no selection, with m_viewRect still the whole view from the press.
    if (isSelectionDrag(end.x() - m_bandStart.x(), end.y() - m_bandStart.y())) {
        // The band is clipped to the view so the selection never reaches past the picture.
        m_viewRect = spanned(m_bandStart, end).intersected(m_view.rect());
        m_selection = 2;
        sound(5);
    } else {
        m_selection = 0;
    }
    update();
}

void ImagePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    m_afterDoubleClick = true;
    m_selection = 0;
    // A double click drops any selection, and its flag makes the next press start no band.
    m_viewRect = m_view.rect();
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_actions.executeFile) m_actions.executeFile();
    } else if (m_actions.openWindow && !m_path.empty()) {
        m_actions.openWindow(m_path);
    }
}

void ImagePanel::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildMenu();
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void ImagePanel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (m_view.isNull()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // The frame marks the selection or the whole view; shrinking by one pixel keeps the right and
    // bottom lines inside the rectangle.
    painter.drawRect(m_viewRect.adjusted(0, 0, -1, -1));
}

}  // namespace quib::ui
