/*
 * Two list models over the core search's hit table, each holding copies of the rows read so far.
 * The hit model reads rows in batches of kRowsAtOnce as its view asks for more. A model given
 * follow() reads none itself: it appends as many rows as its leader inserts and starts over when
 * the leader resets. data gives the text, icon and, for hits, the term ranges in QString units,
 * which HitHighlightDelegate paints under the text. reload must be called when the hit table
 * changes.
 */
#include "app/ui/search_result_model.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>
#include <cstdlib>

#include "app/ui/icon_set.h"
#include "app/ui/qt_ui.h"
#include "model/node_look.h"

namespace quib::ui {

SearchResultModel::SearchResultModel(Search& search, const IconSet& icons, Side side,
                                     QObject* parent)
    : QAbstractListModel(parent), m_search(search), m_icons(icons), m_side(side) {}

void SearchResultModel::reload() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
    // The first batch is fetched at once instead of waiting for the view to ask.
    if (canFetchMore({})) fetchMore({});
}

void SearchResultModel::follow(SearchResultModel* leader) {
    m_follower = true;
    // Fills the difference in row counts. Example: leader 100, follower 50, so 50 rows are added;
    // zero or a negative difference adds nothing.
    auto catchUp = [this, leader] { fill(leader->rowCount({}) - rowCount({})); };
    connect(leader, &QAbstractItemModel::rowsInserted, this, catchUp);
    connect(leader, &QAbstractItemModel::modelReset, this, [this, catchUp] {
        clear();
        catchUp();
    });
}

void SearchResultModel::clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// Rows beyond those filled give 0, even when the hit table has them.
int SearchResultModel::ixAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return 0;
    const SearchHitRow& hit = m_rows[static_cast<size_t>(row)];
    return m_side == Side::Hits ? hit.ix : hit.px;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    // Rows beyond those filled give no data.
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size())) return {};
    const SearchHitRow& hit = m_rows[static_cast<size_t>(index.row())];
    const bool hits = m_side == Side::Hits;
    const std::string& text = hits ? hit.text : hit.parentText;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return fromCore(text);
        case Qt::DecorationRole: {
            // A hit shows its own look (link overlay, file icon); a parent its type icon.
            NodeLook look = nodeLook(hits ? hit.tx : std::abs(hit.parentTx), text, nullptr);
            return m_icons.icon(look.image, hits ? look.overlay : overlayNone);
        }
        // Example: a range of 4 bytes at byte 3 gives start = length of the decoded first 3 bytes
        // and length = decoded 7 bytes minus start. Multi-byte characters therefore count once.
        case kHighlightRole: {
            if (!hits) return {};
            QVariantList ranges;
            // Offsets count bytes of the stored text; a reference is one character on screen.
            auto shown = [&](size_t bytes) { return fromCore(text.substr(0, bytes)).size(); };
            for (const TextRange& r : m_search.highlights(text)) {
                const auto start = shown(r.start);
                ranges << QPoint(static_cast<int>(start),
                                 static_cast<int>(shown(r.start + r.length) - start));
            }
            return ranges;
        }
        default:
            return {};
    }
}

// False for a follower, for a child index, or once all hitCount rows are held.
bool SearchResultModel::canFetchMore(const QModelIndex& parent) const {
    return !m_follower && !parent.isValid() &&
           static_cast<int>(m_rows.size()) < m_search.hitCount();
}

void SearchResultModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Example: with 120 hits, the fetches take 50, 50, then 20.
    fill(std::min(kRowsAtOnce, m_search.hitCount() - static_cast<int>(m_rows.size())));
}

// Appends the table rows from the current end onward, in order; a non-positive count is a no-op.
void SearchResultModel::fill(int count) {
    if (count <= 0) return;
    const int first = static_cast<int>(m_rows.size());
    beginInsertRows({}, first, first + count - 1);
    for (int row = first; row < first + count; ++row) m_rows.push_back(m_search.hitRow(row));
    endInsertRows();
}

void HitHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QVariantList ranges = index.data(SearchResultModel::kHighlightRole).toList();
    // Rows without ranges, which includes every parent row, paint the standard way.
    if (ranges.isEmpty()) return QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // The background, selection and icon are drawn without the text, so the marks can go between
    // them and the text.
    item.text.clear();
    QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    // The text and the marks are measured from the same left edge inside this narrowed text rect,
    // so each mark lines up with its characters. The clip keeps marks of long texts inside the
    // rect.
    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget)
                     .adjusted(margin, 0, -margin, 0);
    const QFontMetrics metrics(item.font);
    painter->save();
    painter->setClipRect(area);
    for (const QVariant& range : ranges) {
        const QPoint r = range.toPoint();
        const int x = area.left() + metrics.horizontalAdvance(text.left(r.x()));
        const int width = metrics.horizontalAdvance(text.mid(r.x(), r.y()));
        painter->fillRect(QRect(x, area.top() + 1, width, area.height() - 2),
                          QColor(255, 220, 0, 140));
    }
    const bool selected = item.state & QStyle::State_Selected;
    // The text is drawn last, over the marks, in the pen colour that matches the selection state.
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

}  // namespace quib::ui
