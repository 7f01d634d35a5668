#include "app/form_storage.h"

#include "app/main_window.h"
#include "platform/window_frame.h"
#include "settings/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace tintorello {
namespace {

ScreenRect ToScreenRect(const QRect &r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

ScreenFacts CurrentScreens()
{
    ScreenFacts facts;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return facts;
    facts.desktopWidth = primary->virtualSize().width();
    facts.desktopHeight = primary->virtualSize().height();
    // Positions are kept in the toolkit's logical pixels; a stored one means
    // the same place only at the same scale, which this figure stands for.
    facts.pixelsPerInch = qRound(primary->logicalDotsPerInch() * primary->devicePixelRatio());
    for (const QScreen *screen : QGuiApplication::screens())
        facts.monitors.push_back(ToScreenRect(screen->geometry()));
    return facts;
}

} // namespace

TFormStorage::TFormStorage(TfrmColorPick &owner, IniFile &settingsImage) : window(owner), image(settingsImage) {}

void TFormStorage::ReadExtraKeys()
{
    Settings values = Gather();
    ReadSettings(image, Owner::FormClose, values);
    for (SettingsPart *part : window.settingsParts())
        part->restoreExtraKeys(values);
}

// Positions are saved as the frame's top-left corner (frameGeometry). A
// window moved before it exists has its frame put there by the window
// system, whatever frame the window manager adds; moved later, before the
// frame is known, its client would go there instead.
void TFormStorage::PlaceWindow()
{
    if (!RestoreAllowed(image))
        return;
    const QPoint current = window.pos();
    const auto position = StoredPosition(image, CurrentScreens(), {current.x(), current.y()});
    if (position)
        window.move(position->x, position->y);
    placedFromFile = position.has_value();
}

void TFormStorage::Restore()
{
    shown = true;
    savedSinceRestore = false;
    if (!placedFromFile)
        centreOnScreen();
    if (besideAnother)
        stepAside();
    if (!RestoreAllowed(image))
        return;
    Settings values = Gather();
    ReadSettings(image, Owner::FormStorage, values);
    for (SettingsPart *part : window.settingsParts())
        part->restoreStoredProperties(values);
}

// Down and right by a title bar's height, or up and left where the screen
// ends.
void TFormStorage::stepAside()
{
    constexpr int kStep = 32;
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int dx = frame.right() + kStep <= room.right() ? kStep : -kStep;
    const int dy = frame.bottom() + kStep <= room.bottom() ? kStep : -kStep;
    window.move(window.pos() + QPoint(dx, dy));
}

void TFormStorage::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->geometry().center());
        window.move(frame.topLeft());
    }
}

void TFormStorage::Save()
{
    WriteFormVersion(image);
    savedSinceRestore = true;
    if (!shown)
        return;
    WindowPlacement placement;
    placement.normPos = ToScreenRect(platform::frameGeometry(&window));
    WritePlacement(image, placement, CurrentScreens());
    WriteSettings(image, Owner::FormStorage, Gather());
}

void TFormStorage::FormClose()
{
    WriteSettings(image, Owner::FormClose, Gather());
}

void TFormStorage::SaveIfUnsaved()
{
    if (!savedSinceRestore)
        Save();
}

Settings TFormStorage::Gather() const
{
    Settings s;
    for (const SettingsPart *part : window.settingsParts())
        part->storeSettings(s);
    return s;
}

} // namespace tintorello
