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
    return parent.isValid() ? 0 : static_cast<int>(m_rows().size());
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
    const auto& rows = m_rows();
    if (!index.isValid() || index.row() >= static_cast<int>(rows.size())) return {};
    const ListRow& row = rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return fromCore(row.caption);
    case Qt::DecorationRole: return m_icons.icon(row.image, row.overlay);
    default: return {};
    }
}

QVariant ListRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_caption)
        return {};
    return fromCore(m_caption());
}

}  // namespace quib::ui
