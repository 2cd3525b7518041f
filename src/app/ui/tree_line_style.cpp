#include "app/ui/tree_line_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace quib::ui {

TreeLineStyle::TreeLineStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void TreeLineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorBranch || !m_dotLines)
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QRect r = option->rect;
    const int x = r.center().x();
    const int y = r.center().y();
    painter->save();
    QPen pen(option->palette.color(QPalette::Mid), 1, Qt::DotLine);
    painter->setPen(pen);
    // A cell left of an item's own cell carries an ancestor's line when that ancestor has
    // siblings below; the item's own cell joins it to its parent's line.
    if (option->state & State_Item) {
        painter->drawLine(x, r.top(), x, (option->state & State_Sibling) ? r.bottom() : y);
        painter->drawLine(x, y, r.right(), y);
    } else if (option->state & State_Sibling) {
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
    // The expand and collapse arrows of the desktop style go on top of the lines.
    if (option->state & State_Children) QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace quib::ui
