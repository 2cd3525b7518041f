// The colour pecker's panels: colour and memory panels, magnifier, screen sampling, the
// background cycle and the hints that are shown only a few times.
#include <QColorDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/ui/colour_pecker.h"
#include "app/ui/translation.h"
#include "colours/pecker_rules.h"

namespace quib::ui {

namespace {

// Each magnifier cell is 24 pixels square and the second column and row start at 32, leaving an
// 8-pixel gap; the magnifier is 56 by 56.
constexpr int kCell = 24;
constexpr int kCellStep = 32;
// Each hint group shows its tooltip at most this many times.
constexpr int kHintTimes = 5;

Rgb rgbOf(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

}  // namespace

QImage grabScreenPixels(const QPoint& global) {
    QScreen* screen = QGuiApplication::screenAt(global);
    // A point on no screen gives a null image, which ends sampling in sampleAt.
    if (!screen) return {};
    const QPoint local = global - screen->geometry().topLeft();
    // The point is turned into the screen's own coordinates; window id 0 grabs from the whole
    // screen, a 2 by 2 region at that point.
    return screen->grabWindow(0, local.x(), local.y(), 2, 2).toImage();
}

void ColourPecker::buildPanels(QGridLayout* grid) {
    auto* row = new QHBoxLayout;
    m_panel = new QLabel(uiText("diese Farbe auf andere Farbe ziehen"), this);
    m_panel->setToolTip(uiText("DClick = Color Dialog"));
    m_panel->setAlignment(Qt::AlignCenter);
    m_panel->setWordWrap(true);
    m_panel->setMinimumSize(120, 70);
    m_panel->installEventFilter(this);
    m_memoryPanel = new QLabel(uiText("click4mem"), this);
    m_memoryPanel->setToolTip(uiText("click4mem"));
    m_memoryPanel->setAlignment(Qt::AlignCenter);
    m_memoryPanel->setMinimumSize(60, 70);
    m_memoryPanel->installEventFilter(this);
    // The colour panel gets twice the width of the memory panel in their shared row.
    row->addWidget(m_panel, 2);
    row->addWidget(m_memoryPanel, 1);
    grid->addLayout(row, 4, 0, 2, 1);
    auto* lupe = new QVBoxLayout;
    m_lupe = new QLabel(uiText("Lupe:"), this);
    m_magnifier = new QWidget(this);
    m_magnifier->setFixedSize(kCellStep + kCell, kCellStep + kCell);
    for (size_t i = 0; i < 4; ++i) {
        auto* cell = new QLabel(m_magnifier);
        cell->setAutoFillBackground(true);
        cell->setToolTip(uiText("click4set"));
        cell->installEventFilter(this);
        m_cells[i] = cell;
    }
    // The magnifier starts with a white top row and a black bottom row.
    showMagnifier({Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{0, 0, 0}, Rgb{0, 0, 0}});
    lupe->addWidget(m_lupe);
    lupe->addWidget(m_magnifier);
    grid->addLayout(lupe, 4, 1, 2, 1);
}

QRect ColourPecker::magnifierCell(int index) const {
    return m_cells[static_cast<size_t>(index)]->geometry();
}

// Equal neighbours reach over the gap between them, so a uniform area reads as one block.
void ColourPecker::showMagnifier(const std::array<Rgb, 4>& pixels) {
    const MagnifierJoins joins = magnifierJoins(pixels);
    const int wide = kCellStep;
    // With all four equal the top-left cell also covers the middle, so no dot is left there.
    const bool all = joins == MagnifierJoins{true, true, true, true};
    // Example: topLeftRight widens cell 0 to 32 so it meets cell 1 at x 32 over the gap;
    // bottomLeftUp moves cell 2 up to y 24 and makes it 32 high, meeting cell 0's bottom edge.
    m_cells[0]->setGeometry(0, 0, joins.topLeftRight ? wide : kCell, all ? wide : kCell);
    m_cells[1]->setGeometry(kCellStep, 0, kCell, joins.topRightDown ? wide : kCell);
    m_cells[2]->setGeometry(0, joins.bottomLeftUp ? kCell : kCellStep, kCell,
                            joins.bottomLeftUp ? wide : kCell);
    m_cells[3]->setGeometry(joins.bottomRightLeft ? kCell : kCellStep, kCellStep,
                            joins.bottomRightLeft ? wide : kCell, kCell);
    for (size_t i = 0; i < 4; ++i) {
        QPalette palette = m_cells[i]->palette();
        palette.setColor(QPalette::Window, QColor(pixels[i].red, pixels[i].green, pixels[i].blue));
        m_cells[i]->setPalette(palette);
        // The exact colour is kept on the cell, so a click on it sets the colour without reading
        // the palette back.
        m_cells[i]->setProperty("rgb", QColor(pixels[i].red, pixels[i].green, pixels[i].blue));
    }
}

bool ColourPecker::sampleAt(const QPoint& global, bool ctrl) {
    const QImage grabbed = grabScreen ? grabScreen(global) : QImage();
    // Anything smaller than 2 by 2 counts as unreadable, since four pixels are read.
    if (grabbed.isNull() || grabbed.width() < 2 || grabbed.height() < 2) {
        m_sampling = false;  // the screen cannot be read here: sampling ends without a word
        return false;
    }
    // A screen scaled for high density gives more pixels for the same two points.
    const int stepX = grabbed.width() / 2;
    const int stepY = grabbed.height() / 2;
    std::array<Rgb, 4> pixels;
    // Example: a 4 by 4 grab on a screen at scale 2 gives steps of 2, so pixels (0,0), (2,0),
    // (0,2) and (2,2) are read.
    pixels[0] = rgbOf(grabbed.pixelColor(0, 0));
    pixels[1] = rgbOf(grabbed.pixelColor(stepX, 0));
    pixels[2] = rgbOf(grabbed.pixelColor(0, stepY));
    pixels[3] = rgbOf(grabbed.pixelColor(stepX, stepY));
    showMagnifier(pixels);
    // The mean goes through setColour, so fields, info fields and panels follow every mouse step.
    setColour(meanColour(pixels));
    if (ctrl) setBackground(m_colour);
    return true;
}

bool ColourPecker::panelEvent(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only a left press starts sampling and is swallowed; any other button clears it and
            // passes on.
            m_sampling = mouse->button() == Qt::LeftButton;
            return m_sampling;
        case QEvent::MouseMove:
            if (!m_sampling || !(mouse->buttons() & Qt::LeftButton)) return false;
            // The global position is used, since the pointer may be anywhere on the screen while
            // the left button is held.
            sampleAt(mouse->globalPosition().toPoint(),
                     mouse->modifiers().testFlag(Qt::ControlModifier));
            return true;
        case QEvent::MouseButtonRelease:
            m_sampling = false;
            return true;
        case QEvent::MouseButtonDblClick:
            openColourDialog();
            return true;
        default:
            return false;
    }
}

void ColourPecker::openColourDialog() {
    if (!m_colourDialog) {
        // Created once and reused; the native dialog stays allowed.
        m_colourDialog = new QColorDialog(this);
        m_colourDialog->setOption(QColorDialog::DontUseNativeDialog, false);
    }
    m_colourDialog->setCurrentColor(QColor(m_colour.red, m_colour.green, m_colour.blue));
    // exec blocks until the dialog closes; a cancel leaves the colour as it was.
    if (m_colourDialog->exec() == QDialog::Accepted)
        setColour(rgbOf(m_colourDialog->currentColor()));
}

Rgb ColourPecker::background() const {
    return m_background;
}

void ColourPecker::setBackground(const Rgb& colour) {
    m_background = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    // The window fills its background from the palette (autoFillBackground in the constructor), so
    // this repaints it.
    setPalette(palette);
    adjustLabelColours();
}

void ColourPecker::adjustLabelColours() {
    // One text colour, picked from the colour and the background, serves the info fields and the
    // magnifier caption.
    const Rgb text = labelColour(m_colour, m_background);
    const QString style = QString("color: %1; background: transparent;")
                              .arg(QColor(text.red, text.green, text.blue).name());
    // All three info fields get the same sheet, so the first one tells whether anything would
    // change.
    if (m_info[0]->styleSheet() == style) return;
    for (QLineEdit* info : m_info) info->setStyleSheet(style);
    m_lupe->setStyleSheet(style);
}

void ColourPecker::mouseDoubleClickEvent(QMouseEvent* event) {
    const QColor face = QGuiApplication::palette().color(QPalette::Window);
    // Each double click on free window area moves the background on from its current value, with
    // the colour and the system window colour as inputs.
    setBackground(nextBackground(m_background, m_colour, rgbOf(face)));
    event->accept();
}

void ColourPecker::installHints() {
    setToolTip(uiText("DClick = Change Background Color"));
    // Groups: the window, the colour panel, the memory panel, the magnifier, the info fields.
    m_hintGroup[this] = 0;
    m_hintGroup[m_panel] = 1;
    m_hintGroup[m_memoryPanel] = 2;
    for (QLabel* cell : m_cells) m_hintGroup[cell] = 3;
    for (QLineEdit* info : m_info) m_hintGroup[info] = 4;
    // The window's own filter goes in last; the other widgets installed it when they were built.
    installEventFilter(this);
}

bool ColourPecker::hintAllowed(QObject* watched) {
    const auto group = m_hintGroup.find(watched);
    if (group == m_hintGroup.end()) return false;  // the channel fields show none
    // Post-increment: counts 0 to 4 pass, so each group shows five hints and blocks every later
    // one.
    return m_hintsShown[static_cast<size_t>(group->second)]++ < kHintTimes;
}

bool ColourPecker::eventFilter(QObject* watched, QEvent* event) {
    // Runs for every watched widget before anything else; returning true swallows the tooltip.
    if (event->type() == QEvent::ToolTip) return !hintAllowed(watched);
    // While sampling, key events sent to the window or a watched child are dropped until the
    // button is released.
    if (m_sampling &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return true;
    if (watched == m_panel) return panelEvent(event);
    if (watched == m_memoryPanel && event->type() == QEvent::MouseButtonPress) {
        // A press on the memory panel stores the current colour there, which then hides it again
        // since both are equal.
        m_memory = m_colour;
        showMemory();
        return true;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (watched == m_cells[i] && event->type() == QEvent::MouseButtonPress) {
            setColour(rgbOf(m_cells[i]->property("rgb").value<QColor>()));
            return true;
        }
    }
    for (QLineEdit* info : m_info)
        if (watched == info) return infoEvent(info, event);
    for (size_t i = 0; i < 3; ++i) {
        if (watched != m_fields[i]) continue;
        if (event->type() == QEvent::KeyPress)
            return m_updating || channelKey(static_cast<int>(i), static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn && !m_arrowMove) {
            // After the field's own focus handling, which selects or moves to the end.
            QLineEdit* field = m_fields[i];
            // A zero timer runs after the field's own focus handling; arrow moves skip it because
            // moveTo sets the caret itself.
            QTimer::singleShot(0, field, [field] { field->setCursorPosition(0); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace quib::ui
