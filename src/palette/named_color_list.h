#pragma once
// The named colour list `cbxColors`: one catalogue table (all named colours
// or the HTML ones) in the sort order the user chose, drawn as swatch and
// name per row; its menu `mnuClosestColor` (find closest, sort keys, HTML
// only) and the selection that follows the current colour.

#include "core/color_state.h"
#include "model/catalogue.h"
#include "platform/actions.h"
#include "settings/settings_part.h"

#include <QObject>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QWidget;

namespace tintorello {

class NamedColorModel;

class TNamedColorList : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // swatchColumn: the widget whose width the rows' swatch column takes.
    TNamedColorList(QWidget *window, ColorState &state, const QWidget *swatchColumn);
    ~TNamedColorList() override;

    QFrame *panel() const { return pnlHTMLColor; }
    // The panel and its labels: a press on one of them moves the window.
    std::vector<QWidget *> dragSurfaces() const;
    QComboBox *list() const { return cbxColors; }
    QLabel *caption() const { return lblHTMLColor; }
    QMenu *menu() const { return mnuClosestColor; }

    // The stored choices: the sort key last applied and "HTML only". Set
    // before the first show, which fills the list with them.
    int sortKey() const;
    bool htmlOnly() const;
    void restoreChoices(int sortKey, bool htmlOnly);
    void storeSettings(Settings &settings) const override;
    void restoreStoredProperties(const Settings &settings) override;

    // Fills the list for the first time (sorting is left until the window shows).
    void FormShow();

    // The rows in display order.
    std::span<const RColor> rows() const;
    // The name of the first row in display order with the colour.
    std::optional<std::string_view> nameOf(TColor color) const;

    // Keeps a selected row of the colour, else selects the first one, else
    // nothing; raises no change.
    void selectNamedColor(TColor color);

    void sortItemClicked(const QAction *sender);
    // Sorts the list by key (a sort item's tag) and keeps the key.
    void sortBy(int key);
    void Setsortmenuitems(int key);
    void ShowonlyhtmlcolorsClick();
    void FindClosestColor1Click();
    void cbxColorsChange();

private:
    void buildPanel(QWidget *window, const QWidget *swatchColumn);
    void buildMenu(QWidget *window);
    QAction *addMenuItem(const char *name, const char *caption, int tag, platform::Check check);
    void addSortItem(const char *name, const char *caption, int key);
    void select(int row);

    ColorState &state;
    NamedColorModel *model = nullptr;
    std::vector<QAction *> sortItems;

    QFrame *pnlHTMLColor = nullptr;
    QLabel *lblHTMLColor = nullptr;
    QComboBox *cbxColors = nullptr;
    QMenu *mnuClosestColor = nullptr;
    QAction *FindClosestColor1 = nullptr;
    int sortTag = 0; // the sort key kept in the settings (`FindClosestColor1.Tag`)
    QAction *Showonlyhtmlcolors = nullptr;

    int colorcount = kNamedColorCount;
    bool bHTMLList = false;
};

} // namespace tintorello
