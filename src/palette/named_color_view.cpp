#include "palette/named_color_view.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStylePainter>

namespace tintorello {
namespace {

constexpr int kDesignSwatchColumn = 27; // the undo button's designed width

struct RowLook {
    QColor background;
    QColor text;
};

QString nameOf(const RColor &row)
{
    return QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size()));
}

// Where a row's name goes: after the swatch column, to the row's end.
QRect nameRect(const QRect &rect, int swatchColumn)
{
    return {QPoint(rect.left() + swatchColumn + 2, rect.top() + 1), QPoint(rect.right() - 2, rect.bottom())};
}

// The name as it fits the row: cut with "…" when longer.
QString shownName(const QFontMetrics &metrics, const RColor &row, const QRect &rect, int swatchColumn)
{
    return metrics.elidedText(nameOf(row), Qt::ElideRight, nameRect(rect, swatchColumn).width());
}

// One row: background, a swatch from 3 px in to 3 px before the swatch
// column's end (measured from the list's left border), then the name.
void drawRow(QPainter &painter, const QRect &rect, int swatchColumn, const RColor &row, const RowLook &look)
{
    painter.fillRect(rect, look.background);
    const QRect swatch(QPoint(rect.left() + 3, rect.top() + 1), QPoint(swatchColumn - 3 - 1, rect.bottom() - 1));
    painter.fillRect(swatch, QColor(redOf(row.Value), greenOf(row.Value), blueOf(row.Value)));
    painter.setPen(look.text);
    painter.drawText(nameRect(rect, swatchColumn), Qt::AlignLeft | Qt::AlignVCenter,
                     shownName(painter.fontMetrics(), row, rect, swatchColumn));
}

RowLook lookFor(const QPalette &palette, bool highlighted)
{
    if (highlighted)
        return {palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)};
    return {palette.color(QPalette::Base), palette.color(QPalette::Text)};
}

// The swatch column is as wide as the undo button, whatever the layout made of it.
int swatchColumnWidth(const QWidget *undoButton)
{
    return undoButton ? undoButton->width() : kDesignSwatchColumn;
}

class NamedColorDelegate final : public QAbstractItemDelegate {
public:
    NamedColorDelegate(const NamedColorModel &rows, const QWidget *undo, QObject *parent)
        : QAbstractItemDelegate(parent), model(rows), undoButton(undo)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool highlighted = option.state & QStyle::State_Selected;
        drawRow(*painter, option.rect, swatchColumnWidth(undoButton),
                model.rows()[static_cast<std::size_t>(index.row())], lookFor(option.palette, highlighted));
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), option.fontMetrics.height() + 2};
    }

private:
    const NamedColorModel &model;
    const QWidget *undoButton;
};

// The open list is a list of rows below the closed one, not a menu over it.
class ListPopupStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The closed list shows the selected row as the open list draws it. The open
// list is set up when it first opens: asking a combo box for its view builds
// the whole popup, which most runs never show.
class NamedColorBox final : public QComboBox {
public:
    NamedColorBox(const NamedColorModel &rows, const QWidget *undo, QWidget *parent)
        : QComboBox(parent), model(rows), undoButton(undo)
    {
    }

    // Sizes come from the design, never from measuring 1569 names.
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return size(); }

    void showPopup() override
    {
        if (!popupReady) {
            auto *listStyle = new ListPopupStyle;
            listStyle->setParent(this);
            setStyle(listStyle);
            setItemDelegate(new NamedColorDelegate(model, undoButton, this));
            if (auto *list = qobject_cast<QListView *>(view()))
                list->setUniformItemSizes(true);
            // The popup was built under the menu-like style, which scrolls with arrows and hides the bar.
            view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            popupReady = true;
        }
        view()->window()->setFixedWidth(std::max(width(), widthForTheLongestName()));
        QComboBox::showPopup();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        drawRow(painter, field, swatchColumnWidth(undoButton), model.rows()[static_cast<std::size_t>(currentIndex())],
                lookFor(palette(), false));
    }

private:
    // The swatch column, the longest name and the scroll bar; the names are
    // measured once per font.
    int widthForTheLongestName()
    {
        const QFont font = view()->font();
        if (longestName < 0 || measuredFont != font) {
            const QFontMetrics metrics(font);
            measuredFont = font;
            longestName = 0;
            for (const RColor &row : model.rows())
                longestName = std::max(longestName, metrics.horizontalAdvance(nameOf(row)));
        }
        const int frame = 2 * view()->frameWidth();
        return swatchColumnWidth(undoButton) + 6 + longestName + view()->verticalScrollBar()->sizeHint().width() +
               frame;
    }

    const NamedColorModel &model;
    const QWidget *undoButton;
    bool popupReady = false;
    int longestName = -1;
    QFont measuredFont;
};

} // namespace

QComboBox *makeNamedColorBox(const NamedColorModel &model, const QWidget *undoButton, QWidget *parent)
{
    return new NamedColorBox(model, undoButton, parent);
}

} // namespace tintorello
