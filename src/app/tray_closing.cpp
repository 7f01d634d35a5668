/*
 * Keeps the main window reachable through a tray icon and decides whether a close ends the program
 * or only hides it. The constructor wires the menu items and installs this object as an event
 * filter on the window. The icon is made lazily, after the first paint or in startUp for
 * /autostart, through the injected TrayMaker, so a maker other than the system tray can be
 * supplied. AllowClose is worked out from the startup options and the stay-in-tray mark, and
 * FormCloseQuery reads it; Exit1Click sets it before closing so that close goes ahead.
 */
#include "app/tray_closing.h"

#include "platform/autostart.h"
#include "platform/icons.h"
#include "platform/tray_icon.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace tintorello {
namespace {

// The autostart entry's name is read in the constructor and written or deleted by
// RunonStartup1Click. The entry passes /autostart, which is the option that makes startUp leave
// the program in the tray.
const QString kAutostartName = QStringLiteral("Tintorello");
const QString kAutostartArgument = QStringLiteral("/autostart");

} // namespace

TTrayClosing::TrayMaker TTrayClosing::systemTray()
{
    return [](QMenu *menu, std::function<void()> leftClick) -> std::unique_ptr<platform::Tray> {
        return std::make_unique<platform::SystemTray>(platform::trayIcon(), QStringLiteral("Tintorello"), menu,
                                                      std::move(leftClick), nullptr);
    };
}

TTrayClosing::TTrayClosing(QWidget *mainWindow, const TrayMenu &items, const StartupOptions &startup, TrayMaker maker)
    : QObject(mainWindow), window(mainWindow), options(startup), makeTray(std::move(maker)), pupMain(items.menu),
      StayinSystemTray1(items.StayinSystemTray1), RunonStartup1(items.RunonStartup1)
{
    AllowClose = options.allowClose; // /allowclose and /notray
    RunonStartup1->setChecked(platform::autostartEntryExists(kAutostartName));
    connect(StayinSystemTray1, &QAction::triggered, this, &TTrayClosing::StayinSystemTray1Click);
    connect(RunonStartup1, &QAction::triggered, this, &TTrayClosing::RunonStartup1Click);
    connect(items.Exit1, &QAction::triggered, this, &TTrayClosing::Exit1Click);
    window->installEventFilter(this);
}

TTrayClosing::~TTrayClosing() = default;

void TTrayClosing::startUp()
{
    // With /notray the tray is never made and the window is always shown. With /autostart the icon
    // is made at once, and the window stays hidden only if a tray host is available.
    if (!options.noTray && options.startHidden) {
        showTrayIcon();
        if (hasTray())
            return;
    }
    window->show();
}

void TTrayClosing::showTrayIcon()
{
    // Once made, the tray is kept for this object's life, so repeated paints make only one icon.
    if (tray || options.noTray)
        return;
    tray = makeTray(pupMain, [this] { trayIconClick(); });
    tray->showIcon();
}

bool TTrayClosing::hasTray() const
{
    return tray && tray->available();
}

bool TTrayClosing::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // Asking the desktop for a tray waits until the window is on screen.
        if (!tray && !options.noTray)
            QTimer::singleShot(0, this, &TTrayClosing::showTrayIcon);
        break;
    case QEvent::WindowStateChange:
        // A minimised program goes to the tray.
        if (window->isMinimized() && hasTray())
            QTimer::singleShot(0, this, [this] {
                // The minimised state is cleared before hiding, so a later show brings back a
                // normal window. This work waits one loop turn and runs outside the state-change
                // event being delivered.
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                HideApplication();
            });
        break;
    default:
        break;
    }
    // The window still gets every event; the filter only watches.
    return false;
}

void TTrayClosing::trayIconClick()
{
    // A left click on the icon toggles: a window on screen and not minimised hides, and any other
    // window is shown.
    if (window->isVisible() && !window->isMinimized())
        HideApplication();
    else
        ShowApplication();
}

void TTrayClosing::HideApplication()
{
    window->hide();
}

void TTrayClosing::ShowApplication()
{
    // A minimised window is restored before it is raised and activated.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

bool TTrayClosing::stayInTray() const
{
    return StayinSystemTray1->isChecked();
}

void TTrayClosing::setStayInTray(bool stay)
{
    StayinSystemTray1->setChecked(stay);
    recomputeAllowClose();
}

void TTrayClosing::recomputeAllowClose()
{
    // With /allowclose or /notray a close always goes ahead; otherwise it goes ahead only while
    // Stay in system tray is unchecked.
    AllowClose = options.allowClose || !StayinSystemTray1->isChecked();
}

void TTrayClosing::FormShow()
{
    recomputeAllowClose();
}

// Without a tray to go to, a close must end the program rather than hide
// the window beyond reach.
bool TTrayClosing::FormCloseQuery()
{
    if (AllowClose || !hasTray())
        return true;
    HideApplication();
    return false;
}

void TTrayClosing::Exit1Click()
{
    // Set first, so FormCloseQuery lets this close go ahead even while stay-in-tray would hide the
    // window.
    AllowClose = true;
    window->close();
}

// Qt has already flipped the mark.
void TTrayClosing::StayinSystemTray1Click()
{
    recomputeAllowClose();
}

// Qt has already flipped the mark, which stays flipped whether or not the
// entry could be written.
void TTrayClosing::RunonStartup1Click(bool checkedNow)
{
    // The entry starts this executable with /autostart.
    if (checkedNow)
        platform::writeAutostartEntry(kAutostartName, QCoreApplication::applicationFilePath(), kAutostartArgument);
    else
        platform::deleteAutostartEntry(kAutostartName);
}

} // namespace tintorello
