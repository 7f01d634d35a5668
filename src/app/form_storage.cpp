#include "app/form_storage.h"

#include "app/main_window.h"
#include "app/title_bar.h"
#include "app/tray_closing.h"
#include "app/window_layout.h"
#include "core/code_box.h"
#include "core/editing_core.h"
#include "palette/palette_slots.h"
#include "render/picker_surface.h"
#include "render/swatch_panel.h"
#include "sampling/magnifier.h"
#include "settings/window_placement.h"
#include "update/update_check.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <cmath>

namespace tintorello {
namespace {

constexpr int kPointsPerInch = 72;
// Larger fonts than these (or heights that do not fit a negation) are taken
// for damaged entries, which the swatch does not try to draw.
constexpr int kLargestFontPixels = 1000;
constexpr int kLargestFontPoints = 750;

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

QAction *AlwaysonTop1(const TfrmColorPick &window)
{
    return window.mainMenuItems().AlwaysonTop1;
}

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

// The font in the file's terms; a font kept in pixels is stored by its
// height, one kept in points by its size, each with the other derived.
SwatchFontRecord ToFontRecord(const QFont &font, const QColor &color, SwatchFontRecord record, int dpi)
{
    if (font.pixelSize() > 0) {
        record.height = -font.pixelSize();
        record.size = MulDiv(font.pixelSize(), kPointsPerInch, dpi);
    } else {
        record.size = qRound(font.pointSizeF());
        record.height = -MulDiv(record.size, dpi, kPointsPerInch);
    }
    record.color = RGBToColor(color.red(), color.green(), color.blue());
    record.name = font.family().toStdString();
    record.bold = font.bold();
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    return record;
}

// Height and size that agree give back the font in whole pixels; otherwise
// the size wins (set after the height, as the file lists them).
QFont FromFontRecord(const SwatchFontRecord &record, QFont font, int dpi)
{
    const QString name = QString::fromStdString(record.name);
    if (!name.isEmpty() && name != font.family()) {
        // The caption fonts stay behind the stored family for Chinese text.
        QStringList families = font.families();
        families.removeAll(name);
        families.prepend(name);
        font.setFamilies(families);
    }
    const bool usableHeight = record.height < 0 && record.height >= -kLargestFontPixels;
    const bool usableSize = record.size > 0 && record.size <= kLargestFontPoints;
    const bool heightMatchesSize = usableHeight && MulDiv(-record.height, kPointsPerInch, dpi) == record.size;
    if (heightMatchesSize || (usableHeight && !usableSize))
        font.setPixelSize(-record.height);
    else if (usableSize)
        font.setPointSize(record.size);
    font.setBold(record.bold);
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    return font;
}

QColor ToQColor(TColor c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The show sequence's reading of the check marks: the first checked one wins.
Crosshair CrosshairOf(const Settings &s)
{
    return s.cross ? Crosshair::Cross : s.rectangle ? Crosshair::Rectangle : Crosshair::None;
}
Averaging AveragingOf(const Settings &s)
{
    return s.average5 ? Averaging::Block5 : s.average3 ? Averaging::Block3 : Averaging::OnePixel;
}

} // namespace

TFormStorage::TFormStorage(TfrmColorPick &owner, IniFile &settingsImage) : window(owner), image(settingsImage) {}

void TFormStorage::ReadExtraKeys()
{
    Settings values = Gather();
    ReadSettings(image, Owner::FormClose, values);
    window.codeBox().setUseUpperCase(values.uppercase);
    window.editingCore().ChangeAlphaMode(values.alphaMode);
    window.pickerSurface().setDisplayMode(values.displaymode);
    window.updateCheck().setCheckAtStartup(values.checkNewVersion);
    window.windowLayout().applyStoredLayout(values.layout);
    window.titleBar().restoreShowTitle(values.showtitle);
    PaletteSettings palette = window.palettePanel().storedSettings();
    palette.name = QString::fromStdString(values.palettename);
    window.palettePanel().restoreSettings(palette);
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
    if (!RestoreAllowed(image))
        return;
    Settings values = Gather();
    const SwatchFontRecord designFont = values.font;
    ReadSettings(image, Owner::FormStorage, values);
    fontAsRead = values.font;
    ApplyStoredProperties(values);
    if (values.font != designFont)
        fontShownAsRead = ShownFont{window.swatchPanel().Font(), window.swatchPanel().fontColor()};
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
    placement.normPos = ToScreenRect(window.frameGeometry());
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
    const PaletteSettings palette = window.palettePanel().storedSettings();
    s.slotColors = palette.slotColors;
    s.htmlOnly = palette.htmlOnly;
    s.sortTag = palette.sortKey;
    s.palettename = palette.name.toStdString();

    const MagnifierSettings magnifier = window.magnifier().settings();
    s.cross = magnifier.crosshair == Crosshair::Cross;
    s.rectangle = magnifier.crosshair == Crosshair::Rectangle;
    s.noCrosshair = magnifier.crosshair == Crosshair::None;
    s.averageOff = magnifier.average == Averaging::OnePixel;
    s.average3 = magnifier.average == Averaging::Block3;
    s.average5 = magnifier.average == Averaging::Block5;
    s.zoomIndex = magnifier.zoomIndex;

    const TSwatchPanel &swatch = window.swatchPanel();
    s.useText = swatch.useText();
    const bool unchanged = fontShownAsRead && fontShownAsRead->font == swatch.Font() &&
                            fontShownAsRead->color == swatch.fontColor();
    s.font = unchanged ? fontAsRead
                        : ToFontRecord(swatch.Font(), swatch.fontColor(), fontAsRead, swatch.pnlColor()->logicalDpiY());
    s.caption = swatch.Caption().toStdString();
    s.color = window.editingCore().currentColor();

    const TCodeBox &codeBox = window.codeBox();
    s.notation = static_cast<int>(codeBox.notation());
    s.autoCopy = codeBox.autoCopyAction()->isChecked();
    s.uppercase = codeBox.useUpperCase();

    s.alwaysOnTop = AlwaysonTop1(window)->isChecked();
    s.stayInTray = window.trayClosing().stayInTray();
    s.showtitle = window.titleBar().showTitle();
    s.checkNewVersion = window.updateCheck().checkAtStartup();
    s.alphaMode = window.editingCore().alphaMode();
    s.layout = window.windowLayout().layout();
    s.displaymode = window.pickerSurface().displayMode();
    return s;
}

void TFormStorage::ApplyStoredProperties(const Settings &s)
{
    TPalettePanel &palettePanel = window.palettePanel();
    palettePanel.restoreSettings({s.slotColors, palettePanel.paletteName(), s.sortTag, s.htmlOnly});
    window.magnifier().applySettings({s.zoomIndex, CrosshairOf(s), AveragingOf(s)});

    TSwatchPanel &swatch = window.swatchPanel();
    swatch.setUseText(s.useText);
    swatch.setFont(FromFontRecord(s.font, swatch.Font(), swatch.pnlColor()->logicalDpiY()));
    swatch.setFontColor(ToQColor(s.font.color));
    swatch.setCaption(QString::fromStdString(s.caption));
    swatch.setColor(s.color);
    window.editingCore().state().restoreColor(s.color);

    window.codeBox().setNotation(NotationFromIndex(s.notation));
    window.codeBox().autoCopyAction()->setChecked(s.autoCopy);
    {
        // Only the mark: the show sequence that follows puts the window on top.
        const QSignalBlocker quiet(AlwaysonTop1(window));
        AlwaysonTop1(window)->setChecked(s.alwaysOnTop);
    }
    window.trayClosing().setStayInTray(s.stayInTray);
}

} // namespace tintorello
