/*
 * Builds the channel panels and rows and the alpha, undo and redo actions, and wires them to the
 * shared ColorState. Row drags and typing reach the state through setRGB, setHSV and setAlpha,
 * while invert, random and the dialog go through choose, which records undo first. The state's
 * historyChanged keeps the undo and redo buttons enabled only while their stacks hold colours.
 */
#include "core/editing_core.h"

#include "core/channel_rows.h"
#include "platform/actions.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

namespace tintorello {

// Members initialise in declaration order, which builds controls before rows; ChannelRows is given
// controls, so reordering those header fields would hand it unbuilt panels.
EditingCore::EditingCore(QWidget *window, ColorState &colorState, platform::Dialogs &dialogsToUse)
    : QObject(window), state(colorState), dialogs(dialogsToUse), controls(buildChannelPanels(window)),
      rows(new ChannelRows(controls, colorState, this)), randomColors(std::random_device{}())
{
    buildActions(window);
    connectRows();
    connectCommands();
}

EditingCore::~EditingCore() = default;

void EditingCore::buildActions(QWidget *window)
{
    using platform::Check;
    // The initial check mark follows alphamode, which stays true until setAlphaMode or restored
    // settings change it.
    UseAlphaChannels1 = platform::makeAction(this, "UseAlphaChannels1", QStringLiteral("使用 Alpha 通道"),
                                             alphamode ? Check::On : Check::Off);
    UndoColorChange1 = platform::makeAction(this, "UndoColorChange1", QStringLiteral("撤销颜色更改"), Check::None,
                                            QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoColorchange1 = platform::makeAction(this, "RedoColorchange1", QStringLiteral("重做颜色更改"));
    // The desktop's usual redo keys work too; the menu shows the first.
    RedoColorchange1->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Shortcuts work wherever the focus is while the window is active.
    window->addAction(UndoColorChange1);
    window->addAction(RedoColorchange1);
}

// A drag or typing changes the colour without an undo entry.
void EditingCore::connectRows()
{
    connect(rows, &ChannelRows::rgbChosen, &state, &ColorState::setRGB);
    connect(rows, &ChannelRows::hsvChosen, &state, &ColorState::setHSV);
    connect(rows, &ChannelRows::alphaChosen, &state, &ColorState::setAlpha);
}

void EditingCore::connectCommands()
{
    connect(UseAlphaChannels1, &QAction::triggered, this, &EditingCore::UseAlphaChannels1Click);
    connect(UndoColorChange1, &QAction::triggered, &state, &ColorState::undo);
    connect(RedoColorchange1, &QAction::triggered, &state, &ColorState::redo);
    connect(controls.btnInvert, &QPushButton::clicked, this, &EditingCore::btnInvertClick);
    connect(controls.btnRandom, &QPushButton::clicked, this, &EditingCore::btnRandomClick);
    connect(controls.btnDialog, &QPushButton::clicked, this, &EditingCore::btnDialogClick);
    connect(controls.btnUndo, &QToolButton::clicked, &state, &ColorState::undo);
    connect(controls.btnRedo, &QToolButton::clicked, &state, &ColorState::redo);
    connect(&state, &ColorState::historyChanged, this, &EditingCore::updateHistoryButtons);
}

void EditingCore::setAlphaMode(bool alpha)
{
    // The flag, check mark and rows are updated before the signal, so listeners see one mode;
    // setChecked does not fire triggered, so this does not re-enter UseAlphaChannels1Click.
    alphamode = alpha;
    UseAlphaChannels1->setChecked(alpha);
    rows->setAlphaMode(alpha);
    emit alphaModeChanged(alpha);
}

// Runs after the action has toggled its own check mark. Either way the
// colour is taken again from the HSV row; without alpha it is opaque.
void EditingCore::UseAlphaChannels1Click()
{
    setAlphaMode(UseAlphaChannels1->isChecked());
    // Handing the state its own shown HSV triple rebuilds the colour from the HSV row rather than
    // from the RGB values.
    if (alphamode)
        state.setHSV(state.hsv());
    else
        state.makeOpaqueFromHSV();
}

void EditingCore::btnInvertClick()
{
    state.choose(InvertColor(state.color()));
    // The modifier is read after the colour has been chosen, so a Ctrl-click both inverts the
    // colour and asks for the text inversion.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        emit textInversionRequested();
}

void EditingCore::btnRandomClick()
{
    std::uniform_int_distribution<int> channel(0, 254);
    // Three draws from the one seeded generator, red then green then blue; choose makes the result
    // undoable.
    const int r = channel(randomColors), g = channel(randomColors), b = channel(randomColors);
    state.choose(RGBToColor(r, g, b));
}

void EditingCore::btnDialogClick()
{
    const TColor c = state.color();
    const auto chosen = dialogs.askColor(controls.pnlButtons->window(), QColor(redOf(c), greenOf(c), blueOf(c)));
    // A cancelled dialog gives no value and leaves colour and history untouched; only the returned
    // red, green and blue are used.
    if (chosen)
        state.choose(RGBToColor(chosen->red(), chosen->green(), chosen->blue()));
}

void EditingCore::updateHistoryButtons()
{
    // Both buttons are re-evaluated on every historyChanged, whichever stack changed.
    controls.btnUndo->setEnabled(!state.undoStack().empty());
    controls.btnRedo->setEnabled(!state.redoStack().empty());
}

void EditingCore::storeSettings(Settings &settings) const
{
    settings.alphaMode = alphamode;
}

void EditingCore::restoreExtraKeys(const Settings &settings)
{
    setAlphaMode(settings.alphaMode);
}

} // namespace tintorello
