#pragma once
// The editing core: the channel rows and the column of colour commands
// (invert, random, the colour dialog, undo and redo), with the alpha mode.
// It is where the values chosen on the rows are written into the window's
// colour state.

#include "core/channel_panels.h"
#include "core/color_state.h"
#include "settings/settings_part.h"

#include <QObject>
#include <random>

class QAction;

namespace tintorello {

namespace platform {
class Dialogs;
}
class ChannelRows;

class EditingCore : public QObject, public SettingsPart {
    Q_OBJECT
public:
    EditingCore(QWidget *window, ColorState &state, platform::Dialogs &dialogs);
    ~EditingCore() override;

    const ChannelPanels &panels() const { return controls; }
    QAction *useAlphaChannelsAction() const { return UseAlphaChannels1; }
    QAction *undoAction() const { return UndoColorChange1; }
    QAction *redoAction() const { return RedoColorchange1; }

    bool alphaMode() const { return alphamode; }
    void setAlphaMode(bool alpha);

    // The alpha mode (the colour itself is the window's).
    void storeSettings(Settings &settings) const override;
    void restoreExtraKeys(const Settings &settings) override;

    // Command handlers.
    void btnInvertClick();
    void btnRandomClick();
    void btnDialogClick();
    void UseAlphaChannels1Click();

signals:
    void alphaModeChanged(bool alpha);
    // Invert with Ctrl held: the swatch's text is inverted too.
    void textInversionRequested();

private:
    void buildActions(QWidget *window);
    void connectRows();
    void connectCommands();
    void updateHistoryButtons();

    ColorState &state;
    platform::Dialogs &dialogs;
    ChannelPanels controls;
    ChannelRows *rows = nullptr;
    QAction *UseAlphaChannels1 = nullptr, *UndoColorChange1 = nullptr, *RedoColorchange1 = nullptr;
    bool alphamode = true;
    std::mt19937 randomColors;
};

} // namespace tintorello
