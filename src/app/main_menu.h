#pragma once
// The window's context menu `pupMain`, also opened by the options button
// (and later by the tray icon).

#include <QString>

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

// Builds the whole menu. Items are found by object name
// (`pupMain->findChild<QAction *>("Exit1")`); every item with a shortcut is
// also added to the window, so its key works wherever the focus is.
QMenu *buildMainMenu(QWidget *window, const MainMenuParts &parts);

} // namespace tintorello
