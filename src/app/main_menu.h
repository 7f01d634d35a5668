#pragma once
// The window's context menu `pupMain`, also opened by the options button
// (and later by the tray icon).

#include "app/tray_closing.h"
#include "sampling/magnifier.h"
#include "update/info_commands.h"
#include "update/update_check.h"

#include <array>

class QAction;
class QMenu;
class QWidget;

namespace tintorello {

// The items that subsystems own and the menu shows.
struct MainMenuParts {
    QAction *useAlphaChannels;
    QMenu *colorDisplay;
    QAction *upperCase;
    QAction *useText;
    QAction *changeFont;
    QAction *autoCopy;
    QAction *undo;
    QAction *redo;
};

// The menu and its items, grouped by the subsystem that acts on them. Each
// item also carries its name as object name.
struct MainMenu {
    QMenu *pupMain = nullptr;
    QAction *AlwaysonTop1 = nullptr;
    QAction *ShowHideTitlebar1 = nullptr;
    std::array<QAction *, 3> layouts{};      // Small1, Medium1, Large1
    std::array<QAction *, 3> displayModes{}; // ColorWheel1, HueRange1, HSVRectangle1: modes 1, 2, 3
    QMenu *ColorList1 = nullptr;             // filled with the named colour list's commands
    QMenu *PickHistory1 = nullptr;           // the colours last taken from the screen
    QAction *PickColor1 = nullptr;           // pick mode
    QAction *PickKey1 = nullptr;             // the system-wide key for pick mode
    MagnifierMenu magnifier;
    TrayMenu tray;
    update::UpdateMenu update;
    update::InfoMenu info;
};

// Builds the whole menu. Every item with a shortcut is also added to the
// window, so its key works wherever the focus is.
MainMenu buildMainMenu(QWidget *window, const MainMenuParts &parts);

} // namespace tintorello
