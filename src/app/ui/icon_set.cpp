/*
 * For each type id from 1 to kTypeCount-1, loads whichever of the 16, 20, 32 and 40 pixel PNGs
 * exist into a plain icon, and into a linked icon with that size's link overlay painted at the
 * top-left. icon() and has() then read those two tables.
 */
#include "app/ui/icon_set.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace quib::ui {

namespace {

constexpr int kTypeCount = 166;
constexpr int kSizes[] = {16, 20, 32, 40};

QString iconFile(const QString& folder, int size, int id) {
    // Example: folder f, size 20, id 7 gives f/20/tx007.png, with the id zero-padded to three
    // digits.
    return QStringLiteral("%1/%2/tx%3.png").arg(folder).arg(size).arg(id, 3, 10, QChar('0'));
}

}  // namespace

IconSet::IconSet(const QString& folder) {
    m_plain.resize(kTypeCount);
    m_linked.resize(kTypeCount);
    for (int id = 1; id < kTypeCount; ++id) {
        for (int size : kSizes) {
            QString path = iconFile(folder, size, id);
            if (!QFile::exists(path)) continue;
            QPixmap plain(path);
            m_plain[id].addPixmap(plain);
            QPixmap linked = plain;
            QPixmap overlay(QStringLiteral("%1/%2/link.png").arg(folder).arg(size));
            if (!overlay.isNull()) {
                QPainter p(&linked);
                p.drawPixmap(0, 0, overlay);
            }
            m_linked[id].addPixmap(linked);
            // Becomes true as soon as any picture was found.
            m_loaded = true;
        }
    }
}

QIcon IconSet::icon(int image, int overlay) const {
    if (image <= 0 || image >= kTypeCount) return {};
    // Overlay 1 or 2 selects the linked icon and any other value the plain one. Ids outside 1 to
    // kTypeCount-1 give a null icon.
    return overlay == 1 || overlay == 2 ? m_linked[image] : m_plain[image];
}

}  // namespace quib::ui

namespace quib::ui {

bool IconSet::has(int image) const {
    return image > 0 && image < kTypeCount && !m_plain[image].isNull();
}

}  // namespace quib::ui
