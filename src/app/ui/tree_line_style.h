#pragma once
// The tree's look with dotted lines joining each item to its parent and siblings, drawn over
// whatever the desktop style draws for the branches; switched off, the branches are left to
// the desktop style alone.
#include <QProxyStyle>

namespace quib::ui {

class TreeLineStyle : public QProxyStyle {
public:
    TreeLineStyle();
    void setDotLines(bool on) { m_dotLines = on; }
    bool dotLines() const { return m_dotLines; }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    bool m_dotLines = true;
};

}  // namespace quib::ui
