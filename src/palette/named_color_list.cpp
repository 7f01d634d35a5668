/*
 * Builds the named-colour panel: a caption, a drop-down over NamedColorModel, and a right-click
 * menu with find-closest, the sort keys and an HTML-only toggle. sortBy rebuilds the list: it
 * copies the first colorcount entries of the HTML table or the full named table, sorts them and
 * hands them to the model. ShowonlyhtmlcolorsClick switches tables and calls sortBy, and FormShow
 * drives the first fill. A picked row, chosen directly or through find-closest, sends its colour
 * to ColorState, while selectNamedColor moves the selection to follow a colour set elsewhere.
 * Restoring settings only records sortTag and the toggle until FormShow.
 */
#include "palette/named_color_list.h"

#include "palette/named_color_view.h"
#include "platform/actions.h"
#include "render/look.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>

namespace tintorello {
namespace {

QString nameText(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

TNamedColorList::TNamedColorList(QWidget *mainWindow, ColorState &colorState, const QWidget *swatchColumn)
    : QObject(mainWindow), state(colorState)
{
    // The panel comes first. The context-menu lambda reads mnuClosestColor only when a menu is
    // requested, by which time buildMenu has made it.
    buildPanel(mainWindow, swatchColumn);
    buildMenu(mainWindow);
}

TNamedColorList::~TNamedColorList() = default;

void TNamedColorList::buildPanel(QWidget *mainWindow, const QWidget *swatchColumn)
{
    pnlHTMLColor = look::makePanel(mainWindow, "pnlHTMLColor", QRect(3, 249, 252, 30));
    lblHTMLColor = new QLabel(QStringLiteral("名称"), pnlHTMLColor);
    lblHTMLColor->setObjectName("lblHTMLColor");
    lblHTMLColor->setGeometry(6, 4, 44, 22);

    model = new NamedColorModel(this);
    // The box draws its rows itself; swatchColumn sets the width of their colour column.
    cbxColors = makeNamedColorBox(*model, swatchColumn, pnlHTMLColor);
    cbxColors->setObjectName("cbxColors");
    cbxColors->setGeometry(51, 4, 197, 22);
    cbxColors->setModel(model);
    cbxColors->setMaxVisibleItems(16);
    // No row is selected until a fill and a colour select one.
    cbxColors->setCurrentIndex(-1);
    // activated fires only on a user's pick, so the setCurrentIndex calls in select and sortBy do
    // not feed back into the colour.
    connect(cbxColors, &QComboBox::activated, this, &TNamedColorList::cbxColorsChange);
    cbxColors->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cbxColors, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { mnuClosestColor->popup(cbxColors->mapToGlobal(at)); });
}

QAction *TNamedColorList::addMenuItem(const char *name, const char *caption, int tag, platform::Check check)
{
    QAction *action = platform::makeAction(mnuClosestColor, name, QString::fromUtf8(caption), check);
    // For sort items the tag is the sort key, which Setsortmenuitems and sortItemClicked read
    // back.
    action->setData(tag);
    mnuClosestColor->addAction(action);
    return action;
}

void TNamedColorList::addSortItem(const char *name, const char *caption, int key)
{
    QAction *item = addMenuItem(name, caption, key, platform::Check::Off);
    connect(item, &QAction::triggered, this, [this, item] { sortItemClicked(item); });
    // Only sort items go into sortItems. Setsortmenuitems therefore never touches the HTML toggle,
    // even though its tag is also 8.
    sortItems.push_back(item);
}

void TNamedColorList::buildMenu(QWidget *mainWindow)
{
    mnuClosestColor = new QMenu(mainWindow);
    mnuClosestColor->setObjectName("mnuClosestColor");
    FindClosestColor1 = addMenuItem("FindClosestColor1", "查找最接近的颜色名称", 0, platform::Check::None);
    connect(FindClosestColor1, &QAction::triggered, this, &TNamedColorList::FindClosestColor1Click);

    auto separator = [this](const char *name) { mnuClosestColor->addSeparator()->setObjectName(name); };
    separator("N8");
    // Tags are SortKey values, not menu positions: name is 0 and similarity 8, yet they sit
    // together.
    addSortItem("SortbyName1", "按名称排序", 0);
    addSortItem("SortbySimilarity1", "按相似度排序", 8);
    separator("N10");
    addSortItem("SortbyHue1", "按色调排序", 1);
    addSortItem("SortbySaturation1", "按饱和度排序", 2);
    addSortItem("SortbyValue1", "按值排序", 3);
    separator("N9");
    addSortItem("SortbyRed1", "按红色排序", 4);
    addSortItem("SortbyGreen1", "按绿色排序", 5);
    addSortItem("SortbyBlue1", "按蓝色排序", 6);
    addSortItem("SortbyBrightness1", "按亮度排序", 7);
    separator("N12");
    Showonlyhtmlcolors = addMenuItem("Showonlyhtmlcolors", "仅显示 HTML 颜色", 8, platform::Check::Off);
    connect(Showonlyhtmlcolors, &QAction::triggered, this, &TNamedColorList::ShowonlyhtmlcolorsClick);
    // Name stays checked until a fill applies the stored key.
    Setsortmenuitems(0);
}

int TNamedColorList::sortKey() const
{
    return sortTag;
}

bool TNamedColorList::htmlOnly() const
{
    return Showonlyhtmlcolors->isChecked();
}

void TNamedColorList::storeSettings(Settings &settings) const
{
    settings.sortTag = sortKey();
    settings.htmlOnly = htmlOnly();
}

void TNamedColorList::restoreStoredProperties(const Settings &settings)
{
    restoreChoices(settings.sortTag, settings.htmlOnly);
}

void TNamedColorList::restoreChoices(int key, bool html)
{
    sortTag = key;
    Showonlyhtmlcolors->setChecked(html);
}

void TNamedColorList::FormShow()
{
    // The toggle brings the flag back to the stored state and fills the list.
    bHTMLList = !Showonlyhtmlcolors->isChecked();
    // With the toggle checked, bHTMLList is first set to false. The click then turns it true,
    // checks the toggle again and sorts the HTML table.
    ShowonlyhtmlcolorsClick();
}

std::span<const RColor> TNamedColorList::rows() const
{
    return model->rows();
}

std::optional<std::string_view> TNamedColorList::nameOf(TColor color) const
{
    // A hash lookup in the model, giving -1 when the colour is not in the table shown now.
    const int row = model->firstRowOf(color);
    if (row < 0)
        return std::nullopt;
    return rows()[static_cast<std::size_t>(row)].Name;
}

void TNamedColorList::select(int row)
{
    cbxColors->setCurrentIndex(row);
    // The tooltip carries the full name, which the closed box may cut short with "…".
    cbxColors->setToolTip(row < 0 ? QString() : nameText(rows()[static_cast<std::size_t>(row)].Name));
}

void TNamedColorList::selectNamedColor(TColor color)
{
    const auto shown = rows();
    const int current = cbxColors->currentIndex();
    // The current row is kept when it already has the colour, so among several names for one
    // colour the user's pick stays selected.
    if (current >= 0 && shown[static_cast<std::size_t>(current)].Value == color)
        return;
    // Otherwise the first row with the colour is selected, or -1, which clears both the selection
    // and the tooltip.
    select(model->firstRowOf(color));
}

// Refills the list from the table in use, sorted by the sender's key; the
// reference for "similarity" is the colour current now.
void TNamedColorList::sortItemClicked(const QAction *sender)
{
    sortBy(sender->data().toInt());
}

void TNamedColorList::sortBy(int key)
{
    const int current = cbxColors->currentIndex();
    // Taken before the rows are replaced, since the old index means nothing afterwards.
    const std::optional<TColor> previous =
        current >= 0 ? std::optional(rows()[static_cast<std::size_t>(current)].Value) : std::nullopt;
    const auto count = static_cast<std::size_t>(colorcount);
    // Copies the first colorcount entries. colorcount must match the table bHTMLList picks, and
    // ShowonlyhtmlcolorsClick sets the two together.
    TRColorArray sorted = bHTMLList ? TRColorArray(HTMLColors.begin(), HTMLColors.begin() + count)
                                    : TRColorArray(NamedColors.begin(), NamedColors.begin() + count);
    const TColor ref = state.color();
    // The current colour's RGB is the reference for key 8, similarity. The range is inclusive, 0
    // to colorcount - 1.
    SortColors(sorted, 0, colorcount - 1, static_cast<SortKey>(key), {redOf(ref), greenOf(ref), blueOf(ref)});
    sortTag = key;
    Setsortmenuitems(key);

    model->setRows(std::move(sorted));
    int reselect = -1;
    if (previous) {
        const auto shown = rows();
        // Searched from the end, so the last row with the old colour is reselected. With five rows
        // and a match in the final one, rend - last is 5 and reselect is 4.
        const auto last = std::ranges::find(shown.rbegin(), shown.rend(), *previous, &RColor::Value);
        if (last != shown.rend())
            reselect = static_cast<int>(shown.rend() - last) - 1;
    }
    // setCurrentIndex raises no activated, so the colour is not chosen again.
    cbxColors->setCurrentIndex(reselect);
}

void TNamedColorList::Setsortmenuitems(int key)
{
    for (QAction *item : sortItems) {
        item->setChecked(item->data().toInt() == key);
    }
}

void TNamedColorList::ShowonlyhtmlcolorsClick()
{
    // A triggered checkable action has already flipped its check. The flag drives the state, and
    // the check is then set to match it.
    bHTMLList = !bHTMLList;
    Showonlyhtmlcolors->setChecked(bHTMLList);
    // The count follows the table, so sortBy copies within its bounds.
    colorcount = bHTMLList ? kHTMLColorCount : kNamedColorCount;
    lblHTMLColor->setText(bHTMLList ? QStringLiteral("HTML") : QStringLiteral("名称"));
    sortBy(sortTag);
}

// The name closest to the current colour.
void TNamedColorList::FindClosestColor1Click()
{
    const TColor c = state.color();
    // Works on the rows as shown, so the index returned is a display row.
    const int index = ClosestColorIndex(rows(), {redOf(c), greenOf(c), blueOf(c)}, cbxColors->currentIndex());
    if (index < 0)
        return;
    cbxColors->setCurrentIndex(index);
    // Acts like a user's pick: the colour goes to ColorState and the tooltip follows.
    cbxColorsChange();
}

void TNamedColorList::cbxColorsChange()
{
    const int current = cbxColors->currentIndex();
    if (current < 0)
        return;
    // The row's value goes to ColorState::choose; select then refreshes the tooltip.
    state.choose(rows()[static_cast<std::size_t>(current)].Value);
    select(current);
}

std::vector<QWidget *> TNamedColorList::dragSurfaces() const
{
    return {pnlHTMLColor, lblHTMLColor};
}

} // namespace tintorello
