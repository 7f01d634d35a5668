#pragma once
// The main window. It owns the colour state, composes one view per
// subsystem (swatch, editing core, code box, ...) around it and owns the
// start-up and show sequences.

#include "app/main_menu.h"
#include "app/startup.h"
#include "core/color_state.h"
#include "settings/settings_part.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QFrame;
class QMenu;
class QToolButton;

namespace tintorello {

namespace platform {
class Dialogs;
}
class EditingCore;
class IniFile;
struct LayoutControls;
class TCodeBox;
class TFormStorage;
class TMagnifier;
class TNamedColorList;
class TPalettePanel;
class TPickHistoryMenu;
class TPickKey;
class TPickerSurface;
class TSwatchPanel;
class TTitleBar;
class TTrayClosing;
class TWindowLayout;
class TWindowMouse;
namespace update {
class TInfoCommands;
class TUpdateCheck;
} // namespace update

class TfrmColorPick : public QWidget, public SettingsPart {
    Q_OBJECT
public:
    // settings: the settings file's memory image; without one the window
    // starts from the defaults and keeps what it would store to itself.
    TfrmColorPick(const StartupOptions &options, platform::Dialogs &dialogs, IniFile *settings = nullptr);
    ~TfrmColorPick() override;

    ColorState &colorState() { return state; }
    EditingCore &editingCore() const { return *core; }
    TCodeBox &codeBox() const { return *colorCode; }
    TSwatchPanel &swatchPanel() const { return *swatch; }
    TMagnifier &magnifier() const { return *magnifierTool; }
    TPickerSurface &pickerSurface() const { return *surface; }
    TNamedColorList &namedColorList() const { return *namedColors; }
    TPalettePanel &palettePanel() const { return *paletteSlots; }
    TPickHistoryMenu &pickHistory() const { return *picks; }
    TPickKey &pickKey() const { return *pickKeyHolder; }
    QMenu *mainMenu() const { return menuItems.pupMain; }
    const MainMenu &mainMenuItems() const { return menuItems; }
    const QString &versionText() const { return version; }
    TWindowLayout &windowLayout() const { return *layout; }
    TTitleBar &titleBar() const { return *caption; }
    TTrayClosing &trayClosing() const { return *trayCloser; }
    QFrame *bottomPanel() const { return bottomButtons; }
    QToolButton *optionsButton() const { return btnOptions2; }
    QToolButton *closeButton() const { return btnClose; }

    // Every part that keeps settings, in the order they are restored.
    std::vector<SettingsPart *> settingsParts();
    // The window's own: the colour and always on top.
    void storeSettings(Settings &settings) const override;
    void restoreStoredProperties(const Settings &settings) override;
    TWindowMouse &windowMouse() const { return *mouse; }
    update::TUpdateCheck &updateCheck() const { return *updateChecker; }
    update::TInfoCommands &infoCommands() const { return *information; }

    void btnOptionsClick();
    // Ends the program, settings saved (also on SIGTERM and at session end).
    void Exit1Click();
    void SetStayOnTop(bool onTop);
    // Brings the window to the front (a second start asked for it).
    void bringToFront();
    // Another copy's window is open: the first show places this one beside it.
    void openBesideAnotherCopy();
    // Pick mode: a colour from anywhere on the screen (a second start, the
    // system-wide key or the menu asked for it).
    void pickFromScreen();
    // The first show places the window before it exists (see PlaceWindow).
    void setVisible(bool visible) override;

signals:
    // The window closed for good (not into the tray), its settings saved:
    // the program ends, whether or not the window was on screen.
    void closedForGood();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void showFirstTime();
    void applyParamColor();
    void connectViews();
    void connectMouse();
    void buildPicking();
    void takePickModeColor();
    LayoutControls layoutControls() const;
    void buildBottomButtons();

    const StartupOptions options;
    platform::Dialogs &dialogs;
    ColorState state;                         // before every view of it
    std::unique_ptr<IniFile> unsavedSettings; // the image of a window started without a settings file
    std::unique_ptr<TFormStorage> formStorage;
    std::unique_ptr<TSwatchPanel> swatch; // owns the swatch frame, a child of this window
    EditingCore *core = nullptr;
    TCodeBox *colorCode = nullptr;
    TMagnifier *magnifierTool = nullptr;
    TPickerSurface *surface = nullptr;
    TNamedColorList *namedColors = nullptr;
    TPalettePanel *paletteSlots = nullptr;
    TPickHistoryMenu *picks = nullptr;
    TPickKey *pickKeyHolder = nullptr;
    MainMenu menuItems;
    update::TInfoCommands *information = nullptr;
    update::TUpdateCheck *updateChecker = nullptr;
    TWindowLayout *layout = nullptr;
    TTitleBar *caption = nullptr;
    TWindowMouse *mouse = nullptr;
    TTrayClosing *trayCloser = nullptr;
    QFrame *bottomButtons = nullptr;
    QToolButton *btnOptions2 = nullptr;
    QToolButton *btnClose = nullptr;

    QString paramcolor;
    QString version;
    bool firstShow = true;
};

} // namespace tintorello
