#pragma once
#include <QIcon>
#include <QString>
#include <vector>

namespace quib::ui {

// The item icons drawn for every type id (16 and 20 pixels, with twice that for high-density
// screens) and the link overlay, read once from the data folder.
class IconSet {
public:
    explicit IconSet(const QString& iconFolder);
    // The icon of image index `image`; with overlay 1 or 2 the link mark is drawn over it.
    QIcon icon(int image, int overlay) const;
    bool loaded() const { return m_loaded; }
    bool has(int image) const;

private:
    QIcon compose(int image, bool link) const;

    std::vector<QIcon> m_plain;
    std::vector<QIcon> m_linked;
    bool m_loaded = false;
};

}  // namespace quib::ui
