/*
 * Presents the core's list rows to Qt views as a flat model that reads the rows and the caption
 * through callbacks each time it is asked, so reload only resets the model and refreshes the
 * header. Editing goes through the optional editor callback, which also decides whether rows are
 * editable at all.
 */
#include "app/ui/list_rows_model.h"

#include "app/ui/icon_set.h"
#include "app/ui/qt_ui.h"

namespace quib::ui {

ListRowsModel::ListRowsModel(Rows rows, Caption caption, const IconSet& icons, QObject* parent)
    : QAbstractListModel(parent), m_rows(std::move(rows)), m_caption(std::move(caption)),
      m_icons(icons) {}

void ListRowsModel::reload() {
    beginResetModel();
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which this flat model never has.
    return parent.isValid() ? 0 : static_cast<int>(m_rows().size());
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
    const auto& rows = m_rows();
    // The rows are read live, so a row index from before the core's last listing may be out of
    // range until reload runs.
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size())) return {};
    const ListRow& row = rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return fromCore(row.caption);
    case Qt::DecorationRole: return m_icons.icon(row.image, row.overlay);
    default: return {};
    }
}

Qt::ItemFlags ListRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // Rows are editable only once setEditor has given a callback; without one, the flags offer no
    // editing and setData refuses.
    return m_edited ? flags | Qt::ItemIsEditable : flags;
}

bool ListRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_edited || !index.isValid()) return false;
    // The core lists anew after the edit; the row must not be touched here.
    m_edited(index.row(), value.toString());
    return true;
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The header shows a caption only when a caption callback was given; otherwise the view gets
    // no header text.
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_caption)
        return {};
    return coreText(m_caption());
}

}  // namespace quib::ui
