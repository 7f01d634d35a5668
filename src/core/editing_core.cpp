#include "core/editing_core.h"

#include "core/edit_rules.h"
#include "platform/actions.h"
#include "platform/dialogs.h"
#include "render/swatch_panel.h"
#include "render/tracker.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

namespace tintorello {
namespace {

int clampToLimit(int value, int limit)
{
    return std::clamp(value, 0, limit);
}

// A menu opening over the window, or another window becoming active, takes
// the focus only for a while: the user has not left the edit, and a text
// being typed (or about to be pasted from that menu) must stay as it is.
bool leavesTheEdit(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Reads three channel edits. A number past the edit's limits (possible
// while typing, or pasted) counts as the limit, so the colour never leaves
// 0..255; the edit itself is corrected when it is left.
Triple readEditNumbers(const std::array<QLineEdit *, 3> &edits)
{
    Triple values{};
    for (size_t i = 0; i < edits.size(); ++i)
        values[i] = clampToLimit(channelNumber(edits[i]->text()), edits[i]->property("limit").toInt());
    return values;
}

Triple sliderValues(const std::array<TJvTracker *, 3> &sliders)
{
    return {sliders[0]->Value(), sliders[1]->Value(), sliders[2]->Value()};
}

// Written from code: the edit's own change handler must not run.
void writeEdits(const std::array<QLineEdit *, 3> &edits, const Triple &values)
{
    for (size_t i = 0; i < edits.size(); ++i) {
        const QSignalBlocker fromCode(edits[i]);
        edits[i]->setText(QString::number(values[i]));
    }
}

void writeSliders(const std::array<TJvTracker *, 3> &sliders, const Triple &values)
{
    for (size_t i = 0; i < sliders.size(); ++i)
        sliders[i]->setValue(values[i]);
}

Triple bytesOf(TColor color)
{
    return {redOf(color), greenOf(color), blueOf(color)};
}

} // namespace

EditingCore::EditingCore(QWidget *window, TSwatchPanel &swatchPanel, platform::Dialogs &dialogsToUse)
    : QObject(window), swatch(swatchPanel), dialogs(dialogsToUse), controls(buildChannelPanels(window, this)),
      randomColors(std::random_device{}())
{
    buildActions(window);
    connectControls();
    // Connected first: the core's own views are in step before any other
    // subsystem hears of a change.
    connect(&colorState, &ColorState::changed, this, &EditingCore::updatevalues);
    connect(&colorState, &ColorState::alphaChanged, this,
            [this](int value) { controls.scrollbarAlpha->setValue(value); });
    connect(&colorState, &ColorState::historyChanged, this, &EditingCore::updateHistoryButtons);
}

EditingCore::~EditingCore() = default;

void EditingCore::buildActions(QWidget *window)
{
    using platform::Check;
    UseAlphaChannels1 = platform::makeAction(this, "UseAlphaChannels1", QStringLiteral("使用 Alpha 通道"),
                                             alphamode ? Check::On : Check::Off);
    UndoColorChange1 = platform::makeAction(this, "UndoColorChange1", QStringLiteral("撤销颜色更改"), Check::None,
                                            QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoColorchange1 = platform::makeAction(this, "RedoColorchange1", QStringLiteral("重做颜色更改"));
    // The desktop's usual redo keys work too; the menu shows the first.
    RedoColorchange1->setShortcuts({QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(UseAlphaChannels1, &QAction::triggered, this, &EditingCore::UseAlphaChannels1Click);
    connect(UndoColorChange1, &QAction::triggered, &colorState, &ColorState::undo);
    connect(RedoColorchange1, &QAction::triggered, &colorState, &ColorState::redo);

    // Shortcuts work wherever the focus is while the window is active.
    window->addAction(UndoColorChange1);
    window->addAction(RedoColorchange1);
}

// The handlers stay attached: the views write the edits with their signals
// blocked, and a slider reports only what the user does with it.
void EditingCore::connectControls()
{
    for (QLineEdit *edit : controls.rgbEdits())
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateColor(ChangeSource::RGBEdits); });
    for (QLineEdit *edit : controls.hsvEdits())
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateColor(ChangeSource::HSVEdits); });
    connect(controls.edtAlpha, &QLineEdit::textChanged, this, &EditingCore::edtAlphaChange);

    for (TJvTracker *slider : controls.rgbSliders())
        connect(slider, &TJvTracker::changedValue, this, [this] { UpdateColor(ChangeSource::RGBSliders); });
    connect(controls.scrollbarBrightness, &TJvTracker::changedValue, this, &EditingCore::ScrollBarBrightnessChange);
    connect(controls.scrollbarAlpha, &TJvTracker::changedValue, this, &EditingCore::ScrollBarAlphaChange);
    for (TJvTracker *slider : {controls.scrollbarHue, controls.scrollbarSaturation})
        connect(slider, &TJvTracker::changedValue, this, [this] { UpdateColor(ChangeSource::HueSaturationSliders); });
    connect(controls.scrollbarValue, &TJvTracker::changedValue, this,
            [this] { UpdateColor(ChangeSource::ValueSlider); });

    connect(controls.btnInvert, &QPushButton::clicked, this, &EditingCore::btnInvertClick);
    connect(controls.btnRandom, &QPushButton::clicked, this, &EditingCore::btnRandomClick);
    connect(controls.btnDialog, &QPushButton::clicked, this, &EditingCore::btnDialogClick);
    connect(controls.btnUndo, &QToolButton::clicked, &colorState, &ColorState::undo);
    connect(controls.btnRedo, &QToolButton::clicked, &colorState, &ColorState::redo);
}

QWidget *EditingCore::undoButton() const
{
    return controls.btnUndo;
}

std::array<QString, 3> EditingCore::rgbEditTexts() const
{
    return {controls.edtRed->text(), controls.edtGreen->text(), controls.edtBlue->text()};
}

void EditingCore::setAlphaFromCode(int value)
{
    colorState.setAlpha(value);
    const QSignalBlocker keepColor(controls.edtAlpha);
    controls.edtAlpha->setText(QString::number(colorState.alpha()));
}

// --- synchronisation ------------------------------------------------------

void EditingCore::UpdateColor(ChangeSource source)
{
    switch (source) {
    case ChangeSource::RGBEdits:
        colorState.setRGB(readEditNumbers(controls.rgbEdits()), source);
        break;
    case ChangeSource::RGBSliders:
        colorState.setRGB(sliderValues(controls.rgbSliders()), source);
        break;
    case ChangeSource::HSVEdits:
        colorState.setHSV(readEditNumbers(controls.hsvEdits()), source);
        break;
    case ChangeSource::HueSaturationSliders:
    case ChangeSource::ValueSlider:
        colorState.setHSV(sliderValues(controls.hsvSliders()), source);
        break;
    case ChangeSource::Direct:
    case ChangeSource::Magnifier:
        break; // set as a whole through the state: there are no controls to read
    }
}

void EditingCore::renderSwatch()
{
    const TColor c = colorState.color();
    swatch.setColor(c);
    swatch.UpdatePanel(redOf(c), greenOf(c), blueOf(c), colorState.alpha());
}

void EditingCore::updatevalues(ChangeSource source)
{
    renderSwatch();
    const Triple rgb = bytesOf(colorState.color());
    if (ColorState::writes(ChannelEdits::RGB, source))
        writeEdits(controls.rgbEdits(), rgb);
    writeSliders(controls.rgbSliders(), rgb);
    controls.scrollbarBrightness->setValue(colorState.brightness());
    if (ColorState::writes(ChannelEdits::HSV, source))
        writeEdits(controls.hsvEdits(), colorState.hsv());
    writeSliders(controls.hsvSliders(), colorState.hsv());
    if (colorState.gradientsStale())
        recolourTracks();
}

// Every track's gradient shows the colour it would make.
void EditingCore::recolourTracks()
{
    const Triple rgb = sliderValues(controls.rgbSliders());
    for (TJvTracker *slider : {controls.scrollbarred, controls.scrollbarGreen, controls.scrollbarBlue,
                               controls.scrollbarBrightness, controls.scrollbarAlpha}) {
        slider->setBaseR(static_cast<std::uint8_t>(rgb[0]));
        slider->setBaseG(static_cast<std::uint8_t>(rgb[1]));
        slider->setBaseB(static_cast<std::uint8_t>(rgb[2]));
        slider->update();
    }
    const Triple hsv = sliderValues(controls.hsvSliders());
    for (TJvTracker *slider : controls.hsvSliders()) {
        slider->setBaseH(static_cast<std::uint16_t>(hsv[0]));
        slider->setBaseS(static_cast<std::uint8_t>(hsv[1]));
        slider->setBaseV(static_cast<std::uint8_t>(hsv[2]));
        slider->update();
    }
}

// --- channel handlers -----------------------------------------------------

void EditingCore::ScrollBarBrightnessChange()
{
    const std::array<TJvTracker *, 3> channels = controls.rgbSliders();
    const int target = controls.scrollbarBrightness->Value();
    const int avg = (channels[0]->Value() + channels[1]->Value() + channels[2]->Value()) / 3;
    // Channels that would pass a limit are refused by their slider and keep
    // their value, so the resulting mean may differ from the target.
    // n cannot be 0: a mean below the target implies a channel below 255,
    // a mean above it a channel above 0.
    auto spread = [&channels](int distance, int direction, auto movable) {
        const auto n = std::count_if(channels.begin(), channels.end(), movable);
        const int step = static_cast<int>(distance * (3.0 / static_cast<double>(n)));
        for (TJvTracker *channel : channels)
            if (movable(channel))
                channel->setValue(channel->Value() + direction * step);
    };
    if (avg < target)
        spread(target - avg, +1, [](TJvTracker *c) { return c->Value() < 255; });
    else if (avg > target)
        spread(avg - target, -1, [](TJvTracker *c) { return c->Value() > 0; });
    if (target == 0 || target == 255)
        for (TJvTracker *channel : channels)
            channel->setValue(target);
    UpdateColor(ChangeSource::RGBSliders);
}

void EditingCore::ScrollBarAlphaChange()
{
    controls.edtAlpha->setText(QString::number(controls.scrollbarAlpha->Value())); // runs edtAlphaChange
    UpdateColor(ChangeSource::RGBSliders);
}

void EditingCore::edtAlphaChange()
{
    colorState.setAlpha(channelNumber(controls.edtAlpha->text())); // refused outside 0..255
    UpdateColor(ChangeSource::RGBEdits);
}

void EditingCore::normaliseEdit(QLineEdit *edit)
{
    const int limit = edit->property("limit").toInt();
    edit->setText(QString::number(clampToLimit(channelNumber(edit->text()), limit)));
}

bool EditingCore::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return false;
    // Only the digits 0-9 are typed into a channel edit, by keys or by an
    // input method; control keys (backspace, navigation) and shortcuts
    // (Ctrl+V pastes) pass.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        return !shortcut && !onlyDigitsTyped(key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        const auto *input = static_cast<QInputMethodEvent *>(event);
        if (onlyDigitsTyped(input->commitString()))
            return false;
        // The text being composed still has to be cleared from the edit.
        QInputMethodEvent withoutCommit(input->preeditString(), input->attributes());
        QCoreApplication::sendEvent(edit, &withoutCommit);
        return true;
    }
    if (event->type() == QEvent::FocusOut && leavesTheEdit(static_cast<QFocusEvent *>(event)->reason()))
        normaliseEdit(edit);
    return false;
}

void EditingCore::ChangeAlphaMode(bool isAlpha)
{
    alphamode = isAlpha;
    UseAlphaChannels1->setChecked(isAlpha);
    swatch.setAlphaMode(isAlpha);
    controls.scrollbarBrightness->setVisible(!isAlpha);
    controls.scrollbarAlpha->setVisible(isAlpha);
    controls.edtAlpha->setVisible(isAlpha);
    controls.lblAlpha->setText(isAlpha ? QStringLiteral("Alpha") : QStringLiteral("Brightness"));
    if (isAlpha)
        recolourTracks();
}

// Runs after the action has toggled its own check mark.
void EditingCore::UseAlphaChannels1Click()
{
    ChangeAlphaMode(UseAlphaChannels1->isChecked());
    if (!alphamode)
        setAlphaFromCode(255);
    UpdateColor(ChangeSource::HueSaturationSliders);
}

// --- colour commands --------------------------------------------------------

void EditingCore::setnewcolorAndApply(TColor color)
{
    colorState.record();
    colorState.setColor(color, ChangeSource::Direct);
}

void EditingCore::btnInvertClick()
{
    setnewcolorAndApply(InvertColor(currentColor()));
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        const QColor text = swatch.fontColor();
        swatch.setFontColor(QColor(255 - text.red(), 255 - text.green(), 255 - text.blue()));
        renderSwatch();
    }
}

void EditingCore::btnRandomClick()
{
    std::uniform_int_distribution<int> channel(0, 254);
    const int r = channel(randomColors), g = channel(randomColors), b = channel(randomColors);
    setnewcolorAndApply(RGBToColor(r, g, b));
}

void EditingCore::btnDialogClick()
{
    const TColor c = currentColor();
    const auto chosen =
        dialogs.askColor(controls.pnlButtons->window(), QColor(redOf(c), greenOf(c), blueOf(c)));
    if (chosen)
        setnewcolorAndApply(RGBToColor(chosen->red(), chosen->green(), chosen->blue()));
}

void EditingCore::updateHistoryButtons()
{
    controls.btnUndo->setEnabled(!colorState.undoStack().empty());
    controls.btnRedo->setEnabled(!colorState.redoStack().empty());
}

void EditingCore::storeSettings(Settings &settings) const
{
    settings.color = colorState.color();
    settings.alphaMode = alphamode;
}

void EditingCore::restoreExtraKeys(const Settings &settings)
{
    ChangeAlphaMode(settings.alphaMode);
}

// The controls follow at the first show.
void EditingCore::restoreStoredProperties(const Settings &settings)
{
    swatch.setColor(settings.color);
    colorState.restoreColor(settings.color);
}

} // namespace tintorello
