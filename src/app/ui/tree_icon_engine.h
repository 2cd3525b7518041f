#pragma once
// A tree icon that reads only the size a view asks for: a tree at 16 pixels on an ordinary
// screen never reads the 20-pixel or doubled pictures.
#include <QIconEngine>

namespace quib::ui {

class ImageBank;

class TreeIconEngine : public QIconEngine {
public:
    // `bank` must outlive every icon made with this engine (the bank lives for the run).
    TreeIconEngine(const ImageBank& bank, int id, bool link)
        : m_bank(bank), m_id(id), m_link(link) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override { return new TreeIconEngine(m_bank, m_id, m_link); }
    QString key() const override { return QStringLiteral("quib-tree-icon"); }

private:
    int pixelsFor(const QSize& size) const;

    const ImageBank& m_bank;
    int m_id;
    bool m_link;
};

}  // namespace quib::ui
