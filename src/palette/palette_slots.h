#pragma once
// The palette panel `pnlPalette`: sixteen slots the user keeps colours in
// (left click takes, middle click stores, double click copies the code, a
// context menu offers more), the palette's name and changed marker, and
// loading and saving the slots as palette files.

#include "core/color_state.h"
#include "model/palette_file.h"
#include "palette/palette_settings.h"
#include "settings/settings_part.h"

#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace tintorello {

namespace platform {
class Dialogs;
}
class TCodeBox;
class TNamedColorList;
class PaletteSlot;

class TPalettePanel : public QObject, public SettingsPart {
    Q_OBJECT
public:
    TPalettePanel(QWidget *window, ColorState &state, TCodeBox &codeBox, TNamedColorList &names,
                  platform::Dialogs &dialogs);
    ~TPalettePanel() override;

    QFrame *panel() const { return pnlPalette; }
    QToolButton *loadButton() const { return JvSpeedButton1; }
    QToolButton *saveButton() const { return JvSpeedButton2; }
    // The mark shown while the palette differs from its file.
    QLabel *changedMark() const { return lblpalettechanged; }
    // Slot 0 ... 15.
    QWidget *slotWidget(int slot) const;
    // The panel and its labels: a press on one of them moves the window.
    std::vector<QWidget *> dragSurfaces() const;
    // The popup menu of the slots, made when first opened.
    QMenu *pupPalette();
    const PaletteSlots &slotColors() const { return colors; }
    const QString &paletteName() const { return mpalette; }
    bool paletteChanged() const { return mpalettechanged; }

    PaletteSettings storedSettings() const;
    // Before the first show.
    void restoreSettings(const PaletteSettings &settings);
    // The slots and the palette's name; the named list keeps its own choices.
    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;
    void restoreStoredProperties(const Settings &settings) override;

    // The hint of slot i (0 ... 15): its code, and on a second line the name
    // of the first row of the named colour list with its colour.
    void SetHint(int slot);
    void setAllHints();

    // Mouse handlers of the slots; `slot` is 0 ... 15.
    void slotPressed(int slot, Qt::MouseButton button);
    void slotDoubleClicked();
    // Opens pupPalette for the slot at a screen position.
    void popupFor(int slot, const QPoint &globalPos);

    void SaveColorHere1Click();
    void SetasBackground1Click();
    void SetasTextColor1Click();
    void Copy1Click();
    // Whether the swatch shows text, whose colour a slot can set.
    void offerTextColor(bool offered) { textColorOffered = offered; }
    void btnLoadPaletteClick();
    void btnSavePaletteClick();

signals:
    // A slot's colour chosen for the swatch's text.
    void textColorChosen(const QColor &color);

private:
    void buildPanel(QWidget *window);
    void buildMenu();
    // Stores the current colour in the slot; true when that changed it.
    bool storeCurrentColor(int slot);
    void setSlotColor(int slot, TColor color);
    void showPaletteName();
    void showChangedMarker();
    void takeFileName(const QString &path);

    ColorState &state;
    TCodeBox &codeBox;
    TNamedColorList &names;
    platform::Dialogs &dialogs;

    PaletteSlots colors = kDesignedPalette;
    QString mpalette;
    bool mpalettechanged = false;
    int popupSlot = 0;
    bool textColorOffered = true;

    QFrame *pnlPalette = nullptr;
    std::array<PaletteSlot *, kPaletteSlotCount> mempan{};
    QLabel *lblPalette = nullptr;
    QLabel *lblPalettename = nullptr;
    QLabel *lblpalettechanged = nullptr;
    QToolButton *JvSpeedButton1 = nullptr;
    QToolButton *JvSpeedButton2 = nullptr;
    QMenu *pupPaletteMenu = nullptr;
    QAction *SetasTextColor1 = nullptr;
};

} // namespace tintorello
