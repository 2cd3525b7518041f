#pragma once
#include <QAbstractListModel>
#include <functional>
#include <string>
#include <vector>

#include "tree/content_list.h"

namespace quib::ui {

class ImageBank;
using IconSet = ImageBank;

// The rows of the content list (or of the path bar) as a flat Qt model. It reads the core's
// rows on demand, so only the rows on screen are ever turned into Qt values; a reset after
// each listing is all the view needs. The rows and the icons must outlive the model.
class ListRowsModel : public QAbstractListModel {
public:
    using Rows = std::function<const std::vector<ListRow>&()>;
    using Caption = std::function<std::string()>;
    ListRowsModel(Rows rows, Caption caption, const IconSet& icons, QObject* parent);

    // The core listed anew.
    void reload();
    // Rows become editable; `edited` takes the row and the typed text.
    void setEditor(std::function<void(int, const QString&)> edited) { m_edited = std::move(edited); }

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    Rows m_rows;
    Caption m_caption;
    const IconSet& m_icons;
    std::function<void(int, const QString&)> m_edited;
};

}  // namespace quib::ui
