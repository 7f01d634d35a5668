#include "app/main_window.h"

#include "app/form_storage.h"
#include "app/main_menu.h"
#include "app/title_bar.h"
#include "app/tray_closing.h"
#include "app/window_layout.h"
#include "app/window_mouse.h"
#include "core/code_box.h"
#include "core/editing_core.h"
#include "palette/named_color_list.h"
#include "palette/palette_slots.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/window_frame.h"
#include "platform/window_stacking.h"
#include "render/channel_slider.h"
#include "render/look.h"
#include "render/picker_surface.h"
#include "render/swatch_panel.h"
#include "sampling/magnifier.h"
#include "sampling/pick_history_menu.h"
#include "sampling/pick_key.h"
#include "sampling/pick_mode.h"
#include "settings/ini_file.h"
#include "update/info_commands.h"
#include "update/logo.h"
#include "update/update_check.h"
#include "version.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace tintorello {
namespace {

constexpr QSize kDesignClientSize{486, 282};

// The window's command keys work wherever the focus is. An edit would
// otherwise claim the keys of its own bindings first, Ctrl+Z (undo the
// typing) above all, and the colour history would not be reached from it.
// Keys in the window's edits and buttons, seen before the control takes
// them: a command's shortcut wins over an edit's own use of the key, and
// Enter on a focused button presses it, as Space does.
class WindowKeys final : public QObject {
public:
    explicit WindowKeys(QWidget *owner) : QObject(owner), window(owner) { qApp->installEventFilter(this); }

protected:
    // Every event of the program passes here: the type is looked at first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        if (!widget || widget->window() != window)
            return false;
        if (event->type() == QEvent::ShortcutOverride && qobject_cast<const QLineEdit *>(widget))
            return leaveToCommand(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyPress &&
            (qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget)))
            return enterPresses(static_cast<QAbstractButton *>(watched), *static_cast<QKeyEvent *>(event));
        return false;
    }

private:
    bool leaveToCommand(QKeyEvent *event) const
    {
        const QKeySequence pressed(event->keyCombination());
        for (const QAction *action : window->actions()) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                event->ignore(); // leaves the key to the command
                return true;
            }
        }
        return false;
    }

    static bool enterPresses(QAbstractButton *button, const QKeyEvent &key)
    {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        if (!enter || (key.modifiers() & ~Qt::KeypadModifier) || key.isAutoRepeat())
            return false;
        button->click();
        return true;
    }

    QWidget *window;
};

} // namespace

TfrmColorPick::TfrmColorPick(const StartupOptions &startup, platform::Dialogs &dialogsToUse, IniFile *settings)
    : options(startup), dialogs(dialogsToUse)
{
    setObjectName("frmColorPick");
    // A fixed, single border with only a close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kDesignClientSize);
    setFont(look::uiFont(12));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, look::kWindowBackground);
    setPalette(palette);

    // The views follow the state in the order they are made.
    swatch = std::make_unique<TSwatchPanel>(this, state, dialogs);
    swatch->pnlColor()->setGeometry(3, 3, kDesignSwatchWidth, kDesignSwatchHeight);
    core = new EditingCore(this, state, dialogs);
    namedColors = new TNamedColorList(this, state, core->panels().btnUndo);
    surface = new TPickerSurface(this, QRect(378, 3, 105, 106), state);
    colorCode = new TCodeBox(this, state, dialogs);
    paletteSlots = new TPalettePanel(this, state, *colorCode, *namedColors, dialogs);
    magnifierTool = new TMagnifier(this, state, dialogs);
    connectViews();
    buildBottomButtons();

    menuItems = buildMainMenu(this, {core->useAlphaChannelsAction(), colorCode->notationMenu(),
                                     colorCode->upperCaseAction(), swatch->UseText(), swatch->ChangeFont1(),
                                     colorCode->autoCopyAction(), core->undoAction(), core->redoAction()});
    magnifierTool->connectMenu(menuItems.magnifier);
    buildPicking();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { menuItems.pupMain->popup(mapToGlobal(pos)); });
    surface->attachModeItems(menuItems.displayModes[0], menuItems.displayModes[1], menuItems.displayModes[2]);
    connect(menuItems.AlwaysonTop1, &QAction::toggled, this, &TfrmColorPick::SetStayOnTop);
    layout = new TWindowLayout(this, menuItems.layouts, layoutControls(), state, *surface);
    caption = new TTitleBar(this, menuItems.ShowHideTitlebar1);
    connectMouse();
    trayCloser = new TTrayClosing(this, menuItems.tray, options, TTrayClosing::systemTray());
    new WindowKeys(this);

    if (!settings)
        settings = (unsavedSettings = std::make_unique<IniFile>()).get();
    formStorage = std::make_unique<TFormStorage>(*this, *settings);
    FormCreate();
}

TfrmColorPick::~TfrmColorPick()
{
    formStorage->SaveIfUnsaved();
}

// What one view asks of another goes through the window.
void TfrmColorPick::connectViews()
{
    connect(&state, &ColorState::changed, namedColors, [this] { namedColors->selectNamedColor(state.color()); });
    connect(colorCode, &TCodeBox::notationChanged, paletteSlots, &TPalettePanel::setAllHints);
    connect(magnifierTool, &TMagnifier::colorTaken, colorCode, [this] {
        if (colorCode->autoCopyAction()->isChecked())
            colorCode->btnCopyClick();
    });
    connect(core, &EditingCore::alphaModeChanged, swatch.get(), &TSwatchPanel::setAlphaMode);
    connect(core, &EditingCore::textInversionRequested, swatch.get(), &TSwatchPanel::invertTextColor);
    connect(paletteSlots, &TPalettePanel::textColorChosen, swatch.get(), &TSwatchPanel::setTextColor);
    connect(swatch.get(), &TSwatchPanel::useTextChanged, paletteSlots, &TPalettePanel::offerTextColor);
}

void TfrmColorPick::buildPicking()
{
    const auto codeOf = [this](TColor color) { return QString::fromStdString(colorCode->pickCode(color)); };
    picks = new TPickHistoryMenu(menuItems.PickHistory1, state, codeOf);
    connect(magnifierTool, &TMagnifier::colorTaken, picks, &TPickHistoryMenu::takeCurrentColor);
    magnifierTool->pickMode().setCodeOf(codeOf);
    connect(magnifierTool, &TMagnifier::pickModeTaken, this, &TfrmColorPick::takePickModeColor);
    connect(menuItems.PickColor1, &QAction::triggered, this, &TfrmColorPick::pickFromScreen);
    pickKeyHolder = new TPickKey(menuItems.PickKey1, this);
    connect(pickKeyHolder, &TPickKey::pressed, this, &TfrmColorPick::pickFromScreen);
}

void TfrmColorPick::openBesideAnotherCopy()
{
    formStorage->placeBesideAnotherWindow();
}

void TfrmColorPick::pickFromScreen()
{
    magnifierTool->startPickMode();
}

// The code goes to the clipboard whatever auto-copy says: that is what a
// pick from anywhere is for.
void TfrmColorPick::takePickModeColor()
{
    colorCode->copyPickCode(state.color());
    bringToFront();
}

// Each view says which of its widgets move the window and which edits the wheel steps.
void TfrmColorPick::connectMouse()
{
    mouse = new TWindowMouse(this, *namedColors);
    for (const auto &surfaces : {core->panels().dragSurfaces(), colorCode->dragSurfaces(), paletteSlots->dragSurfaces(),
                                 namedColors->dragSurfaces(), magnifierTool->dragSurfaces(),
                                 std::vector<QWidget *>{surface->pnlCircle(), bottomButtons}})
        mouse->addDragSurfaces(surfaces);
    mouse->addWheelEdits(core->panels().channelEdits());
    mouse->addWheelEdits({colorCode->codeEdit()});
    connect(mouse, &TWindowMouse::moveRequested, this,
            [this](Qt::MouseButton button, QPointF press) { platform::startWindowMove(this, button, press); });
}

std::vector<SettingsPart *> TfrmColorPick::settingsParts()
{
    return {colorCode,   core,          surface,      updateChecker, layout, caption,       paletteSlots,
            namedColors, magnifierTool, swatch.get(), this,          picks,  pickKeyHolder, trayCloser};
}

void TfrmColorPick::storeSettings(Settings &settings) const
{
    settings.color = state.color();
    settings.alwaysOnTop = menuItems.AlwaysonTop1->isChecked();
}

// The views show the colour at the first show. Only the mark: the show
// sequence that follows puts the window on top.
void TfrmColorPick::restoreStoredProperties(const Settings &settings)
{
    state.restoreColor(settings.color);
    const QSignalBlocker quiet(menuItems.AlwaysonTop1);
    menuItems.AlwaysonTop1->setChecked(settings.alwaysOnTop);
}

LayoutControls TfrmColorPick::layoutControls() const
{
    const ChannelPanels &rows = core->panels();
    const auto [lblX, lblY, lblXPos, lblYPos] = magnifierTool->coordinateLabels();
    return {.pnlRGB = rows.pnlRGB,
            .pnlHSV = rows.pnlHSV,
            .pnlButtons = rows.pnlButtons,
            .pnlColorCode = colorCode->panel(),
            .pnlPalette = paletteSlots->panel(),
            .pnlMagnifier = magnifierTool->panel(),
            .pnlMagnifierArea = magnifierTool->area(),
            .pnlCircle = surface->pnlCircle(),
            .rowLabelsAndSliders = {lblX, lblY, lblXPos, lblYPos, rows.redSlider, rows.greenSlider, rows.blueSlider,
                                    rows.hueSlider, rows.saturationSlider, rows.valueSlider},
            .shiftedRowControls = {rows.edtRed, rows.edtGreen, rows.edtBlue, rows.lblRed, rows.lblGreen, rows.lblBlue,
                                   rows.edtHue, rows.edtSaturation, rows.edtValue, rows.lblHue, rows.lblSaturation,
                                   rows.lblValue}};
}

void TfrmColorPick::buildBottomButtons()
{
    bottomButtons = look::makePanel(this, "pnlButtonsBottom", QRect(257, 249, 52, 30), look::kPanel);
    btnOptions2 =
        look::makeIconButton(bottomButtons, "btnOptions2", platform::settingsIcon(), QString(), QRect(2, 4, 23, 23));
    btnClose = look::makeIconButton(bottomButtons, "btnClose", platform::closeIcon(), QStringLiteral("关闭"),
                                    QRect(27, 4, 23, 23));
    connect(btnOptions2, &QToolButton::clicked, this, &TfrmColorPick::btnOptionsClick);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);
}

void TfrmColorPick::FormCreate()
{
    paramcolor.clear();
    version = QStringLiteral(TINTORELLO_VERSION);
    setWindowTitle(QStringLiteral("Tintorello ") + version);
    // Drawn at every size the window manager may ask for; it is no part of
    // the window's own first picture, so it waits until the window is up.
    QTimer::singleShot(0, this, [this] { setWindowIcon(update::logoIcon()); });
    information = new update::TInfoCommands(this, menuItems.info, version);
    updateChecker = new update::TUpdateCheck(this, menuItems.update, version, information->links());
    formStorage->ReadExtraKeys();
    // The main menu shows the named list's own commands.
    menuItems.ColorList1->addActions(namedColors->menu()->actions());

    paramcolor = QString::fromStdString(options.colour);
}

void TfrmColorPick::setVisible(bool visible)
{
    if (visible && firstShow && !testAttribute(Qt::WA_WState_Created))
        formStorage->PlaceWindow();
    QWidget::setVisible(visible);
}

void TfrmColorPick::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (firstShow)
        formStorage->Restore();
    FormShow();
}

void TfrmColorPick::FormShow()
{
    trayCloser->FormShow();
    if (firstShow)
        showFirstTime();
    SetStayOnTop(menuItems.AlwaysonTop1->isChecked());
    updateChecker->scheduleStartupCheck();
    firstShow = false;
}

// Later shows find the views in step: they follow the state while hidden,
// and a window coming back must keep the user's colour.
void TfrmColorPick::showFirstTime()
{
    // Filled and sorted once the window is up: until the list is opened
    // it shows only the current colour's name, chosen as it fills.
    QTimer::singleShot(0, namedColors, [this] {
        namedColors->FormShow();
        namedColors->selectNamedColor(state.color());
    });
    if (!paramcolor.isEmpty())
        applyParamColor();
    state.resynchronise(); // every view shows the colour, in one change
    paletteSlots->setAllHints();
    colorCode->copyButton()->setFocus();
    if (options.pick)
        QTimer::singleShot(0, this, &TfrmColorPick::pickFromScreen);
}

// A colour from the command line replaces the stored one and records no undo
// entry. A malformed one is reported once the window is on screen, so the
// message has its window behind it.
void TfrmColorPick::applyParamColor()
{
    const auto colour = ParseParamColor(paramcolor.toStdString());
    if (!colour) {
        QTimer::singleShot(0, this,
                           [this] { dialogs.showMessage(this, QStringLiteral("Incorrect Color Parameter Format")); });
        return;
    }
    state.restoreColor(*colour);
}

void TfrmColorPick::btnOptionsClick()
{
    menuItems.pupMain->popup(QCursor::pos());
}

void TfrmColorPick::Exit1Click()
{
    trayCloser->Exit1Click();
}

void TfrmColorPick::SetStayOnTop(bool onTop)
{
    platform::setStaysOnTop(this, onTop);
}

void TfrmColorPick::bringToFront()
{
    trayCloser->ShowApplication();
}

void TfrmColorPick::closeEvent(QCloseEvent *event)
{
    if (!trayCloser->FormCloseQuery()) {
        event->ignore(); // the program went to the tray
        return;
    }
    event->accept();
    formStorage->Save();
    formStorage->FormClose();
    emit closedForGood();
}

} // namespace tintorello
