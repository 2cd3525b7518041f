/*
 * Paints the layout previews for the tree page from a fixed table of rows. The three bits of the
 * layout code choose flat, icons and dot lines. Rows are drawn top down with a fixed row height;
 * children of closed parents are skipped unless the layout is flat, parents get a closed button
 * when not flat, and dot lines run from the top kept for each depth. Text is drawn as grey bars.
 */
#include "app/ui/option_previews.h"

#include <QPainter>
#include <QPen>

namespace quib::ui {

namespace {

// A small page: a title and nine rows at three depths; the second and fifth rows have
// children, which only the flat layout shows open.
struct Row {
    int depth;
    bool parent;
    bool childOfClosed;  // hidden unless flat
    QColor icon;
};

const Row kRows[] = {
    {0, false, false, QColor(70, 130, 180)},  {0, true, false, QColor(218, 165, 32)},
    {1, false, true, QColor(60, 179, 113)},   {1, false, true, QColor(70, 130, 180)},
    {0, true, false, QColor(218, 165, 32)},   {1, true, true, QColor(205, 92, 92)},
    {2, false, true, QColor(60, 179, 113)},   {0, false, false, QColor(70, 130, 180)},
    {0, false, false, QColor(147, 112, 219)},
};

void drawButton(QPainter& p, int x, int y, bool open) {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(x, y, 7, 7);
    p.drawLine(x + 2, y + 4, x + 5, y + 4);
    if (!open) p.drawLine(x + 4, y + 2, x + 4, y + 5);
}

}  // namespace

QPixmap layoutPreview(int code) {
    // Example: code 9 becomes 1, dot lines only.
    code &= 7;
    const bool flat = code & 4;
    const bool icons = code & 2;
    const bool dots = code & 1;
    QPixmap pixmap(kPreviewSize, kPreviewSize);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, kPreviewSize - 1, kPreviewSize - 1);
    // The title row.
    p.fillRect(8, 8, 60, 7, QColor(40, 40, 40));
    const int rowHeight = 11;
    const int step = 10;
    int y = 22;
    const int left = 8;
    QPen dotted(QColor(120, 120, 120), 1, Qt::DotLine);
    // The top of each depth's vertical dot line; a row moves its children's top below itself.
    int lineTop[3] = {y, y, y};
    for (const Row& row : kRows) {
        if (row.childOfClosed && !flat) continue;
        // Rows that would reach the 4-pixel bottom margin are cut. Flat shows rows at y = 22 +
        // 11k; the ninth at y = 110 ends at 121 > 116, so only eight are drawn.
        if (y + rowHeight > kPreviewSize - 4) break;
        const int x = left + row.depth * step;
        if (dots) {
            p.setPen(dotted);
            const int lineX = x + 3;
            // A vertical line from the depth's top down to the row's middle, then a stub across to
            // the text.
            p.drawLine(lineX, lineTop[row.depth], lineX, y + 4);
            p.drawLine(lineX, y + 4, x + 9, y + 4);
        }
        int textX = x + 10;
        if (!flat && row.parent) drawButton(p, x, y + 1, false);
        if (icons) {
            p.fillRect(textX, y + 1, 7, 7, row.icon);
            textX += 10;
        }
        // The text bar is 12 pixels shorter per depth.
        p.fillRect(textX, y + 3, 70 - row.depth * 12, 3, QColor(110, 110, 110));
        if (row.depth + 1 < 3) lineTop[row.depth + 1] = y + 8;
        y += rowHeight;
    }
    return pixmap;
}

}  // namespace quib::ui
