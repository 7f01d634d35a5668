#pragma once
// The editing core: the RGB, alpha/brightness and HSV rows (edits and
// sliders), the colour buttons and the undo/redo commands. It owns the
// colour state; its controls are views of that state, and a change from one
// of them is written through UpdateColor.

#include "core/channel_panels.h"
#include "core/color_state.h"
#include "settings/settings_part.h"

#include <QObject>
#include <QString>
#include <array>
#include <random>

class QAction;

namespace tintorello {

namespace platform {
class Dialogs;
}
class TSwatchPanel;

class EditingCore : public QObject, public SettingsPart {
    Q_OBJECT
public:
    EditingCore(QWidget *window, TSwatchPanel &swatch, platform::Dialogs &dialogs);
    ~EditingCore() override;

    ColorState &state() { return colorState; }
    const ColorState &state() const { return colorState; }

    const ChannelPanels &panels() const { return controls; }
    QFrame *rgbPanel() const { return controls.pnlRGB; }
    QFrame *hsvPanel() const { return controls.pnlHSV; }
    QFrame *buttonsPanel() const { return controls.pnlButtons; }
    QAction *useAlphaChannelsAction() const { return UseAlphaChannels1; }
    QAction *undoAction() const { return UndoColorChange1; }
    QAction *redoAction() const { return RedoColorchange1; }
    std::array<TJvTracker *, 8> sliders() const { return controls.sliders(); }
    QWidget *undoButton() const;
    // The texts of the RGB edits, as the user sees them.
    std::array<QString, 3> rgbEditTexts() const;

    TColor currentColor() const { return colorState.color(); }
    int alpha() const { return colorState.alpha(); }
    bool alphaMode() const { return alphamode; }

    // Sets alpha from code (a colour code that carries alpha) and shows the
    // same value in the alpha edit.
    void setAlphaFromCode(int value);

    // Takes the colour from the controls named by source and makes it current.
    void UpdateColor(ChangeSource source);
    void ChangeAlphaMode(bool isAlpha);

    // The current colour and alpha mode.
    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;
    void restoreStoredProperties(const Settings &settings) override;

    // Command handlers.
    void btnInvertClick();
    void btnRandomClick();
    void btnDialogClick();
    void UseAlphaChannels1Click();
    void ScrollBarBrightnessChange();
    void ScrollBarAlphaChange();
    void edtAlphaChange();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions(QWidget *window);
    void connectControls();
    // The views: every control shows the state after a change from source.
    void updatevalues(ChangeSource source);
    void renderSwatch();
    void recolourTracks();
    void updateHistoryButtons();
    void setnewcolorAndApply(TColor color);
    void normaliseEdit(QLineEdit *edit);

    ColorState colorState;
    TSwatchPanel &swatch;
    platform::Dialogs &dialogs;
    ChannelPanels controls;
    QAction *UseAlphaChannels1 = nullptr, *UndoColorChange1 = nullptr, *RedoColorchange1 = nullptr;
    bool alphamode = true;
    std::mt19937 randomColors;
};

} // namespace tintorello
