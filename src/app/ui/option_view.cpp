/*
 * A modal layout picker: eight previews in a 4 x 2 grid, with m_cell the highlighted cell and
 * kCellCodes giving each cell's layout code. Arrow keys move the highlight with wrapping and a
 * click selects; Enter or a double click accepts. choose starts on the cell of the given code and
 * returns the chosen code, or -1 when the dialog is cancelled.
 */
#include "app/ui/option_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/ui/option_previews.h"

namespace quib::ui {

namespace {

constexpr int kColumns = 4;
constexpr int kCells = 8;
constexpr int kMargin = 8;
// Each cell is a 120-pixel preview with 8 pixels round it, 136 in all; the dialog is 544 x 272.
constexpr int kCell = kPreviewSize + 2 * kMargin;

}  // namespace

ToptionView::ToptionView(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("treePage  -  Layout"));
    setFixedSize(kColumns * kCell, (kCells / kColumns) * kCell);
    setFocusPolicy(Qt::StrongFocus);
}

int ToptionView::choose(int code) {
    setCurrentCode(code);
    return exec() == QDialog::Accepted ? currentCode() : -1;
}

void ToptionView::setCurrentCode(int code) {
    for (int cell = 0; cell < kCells; ++cell)
        if (kCellCodes[cell] == (code & 7)) m_cell = cell;
    update();
}

QRect ToptionView::cellRect(int cell) const {
    return QRect((cell % kColumns) * kCell, (cell / kColumns) * kCell, kCell, kCell);
}

int ToptionView::cellAt(const QPoint& point) const {
    for (int cell = 0; cell < kCells; ++cell)
        if (cellRect(cell).contains(point)) return cell;
    return -1;
}

void ToptionView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int cell = 0; cell < kCells; ++cell) {
        const QRect r = cellRect(cell);
        if (cell == m_cell) p.fillRect(r.adjusted(2, 2, -2, -2), palette().highlight());
        p.drawPixmap(r.left() + kMargin, r.top() + kMargin, layoutPreview(kCellCodes[cell]));
    }
}

void ToptionView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Right:
            // Right and Left run through both rows: 3 goes to 4 and 7 to 0.
            m_cell = (m_cell + 1) % kCells;
            break;
        case Qt::Key_Left:
            m_cell = (m_cell + kCells - 1) % kCells;
            break;
        case Qt::Key_Down:
            // With two rows, Down and Up both swap rows: cell 1 goes to 5 and back.
            m_cell = (m_cell + kColumns) % kCells;
            break;
        case Qt::Key_Up:
            m_cell = (m_cell + kCells - kColumns) % kCells;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            accept();
            return;
        default:
            // Other keys, Escape among them, go to QDialog, where Escape rejects and choose
            // returns -1.
            QDialog::keyPressEvent(event);
            return;
    }
    update();
}

void ToptionView::mousePressEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0) return;
    m_cell = cell;
    update();
}

void ToptionView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    if (cell < 0) return;
    m_cell = cell;
    accept();
}

}  // namespace quib::ui
