#pragma once
#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <vector>

#include "search/search.h"

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;

// One of the two result lists over the core's hit table: the hits themselves, or their
// parents row by row. The hit list fills its rows 50 at a time as its view asks for them, so
// a search with a hundred thousand hits shows at once; the parent list follows it row for
// row. The search and the icons must outlive it.
class SearchResultModel : public QAbstractListModel {
public:
    enum class Side { Parents, Hits };
    // The places of the first search term in a hit text: a list of QPoint(start, length).
    static constexpr int kHighlightRole = Qt::UserRole + 1;
    static constexpr int kRowsAtOnce = 50;

    SearchResultModel(Search& search, const IconSet& icons, Side side, QObject* parent);

    // The hit table changed: start again with its first rows.
    void reload();
    void clear();
    // This list takes the rows that `leader` takes, and fetches none of its own.
    void follow(SearchResultModel* leader);
    // The hit's ix, or for the parent list the parent's ix; 0 outside the rows.
    int ixAt(int row) const;

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void fill(int count);

    Search& m_search;
    const IconSet& m_icons;
    Side m_side;
    bool m_follower = false;
    std::vector<SearchHitRow> m_rows;  // the rows filled so far
};

// Draws a hit row with the occurrences of the first search term marked.
class HitHighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace quib::ui
