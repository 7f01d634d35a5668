#pragma once
// What the named colour list shows: the rows (a list model over one
// catalogue table, in display order) and the drop-down that draws each row
// as a swatch and a name.

#include "model/catalogue.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <string_view>

class QComboBox;
class QWidget;

namespace tintorello {

// The rows shown, in display order; only the visible ones are ever drawn.
class NamedColorModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const TRColorArray &rows() const { return content; }
    void setRows(TRColorArray rows)
    {
        beginResetModel();
        content = std::move(rows);
        firstRows.clear();
        for (int row = static_cast<int>(content.size()) - 1; row >= 0; --row)
            firstRows.insert(content[static_cast<std::size_t>(row)].Value, row);
        endResetModel();
    }
    // The first row of a colour, or -1: looked up at every step of a drag.
    int firstRowOf(TColor color) const { return firstRows.value(color, -1); }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(content.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const std::string_view name = content[static_cast<std::size_t>(index.row())].Name;
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }

private:
    TRColorArray content;
    QHash<TColor, int> firstRows;
};

// The drop-down over model. Its swatch column is as wide as undoButton.
QComboBox *makeNamedColorBox(const NamedColorModel &model, const QWidget *undoButton, QWidget *parent);

} // namespace tintorello
