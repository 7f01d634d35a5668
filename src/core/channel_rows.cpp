#include "core/channel_rows.h"

#include "core/edit_rules.h"
#include "render/channel_slider.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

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

void showNumber(QLineEdit *edit, int value)
{
    const QString text = QString::number(value);
    if (edit->text() == text)
        return;
    const QSignalBlocker fromState(edit);
    edit->setText(text);
}

void showNumbers(const std::array<QLineEdit *, 3> &edits, const Triple &values)
{
    for (size_t i = 0; i < edits.size(); ++i)
        showNumber(edits[i], values[i]);
}

void showValues(const std::array<ChannelSlider *, 3> &sliders, const Triple &values)
{
    for (size_t i = 0; i < sliders.size(); ++i)
        sliders[i]->setValue(values[i]);
}

// The brightness slider moves the three channels by the same amount. A
// channel that would pass a limit keeps its value, so the resulting mean may
// differ from the target; at either end every channel takes the target.
Triple spreadBrightness(Triple rgb, int target)
{
    const int mean = (rgb[0] + rgb[1] + rgb[2]) / 3;
    // n cannot be 0: a mean below the target implies a channel below 255,
    // a mean above it a channel above 0.
    const auto spread = [&rgb](int distance, int direction, auto movable) {
        const auto n = std::count_if(rgb.begin(), rgb.end(), movable);
        const int step = static_cast<int>(distance * (3.0 / static_cast<double>(n)));
        for (int &channel : rgb)
            if (const int moved = channel + direction * step; movable(channel) && moved >= 0 && moved <= 255)
                channel = moved;
    };
    if (mean < target)
        spread(target - mean, +1, [](int c) { return c < 255; });
    else if (mean > target)
        spread(mean - target, -1, [](int c) { return c > 0; });
    if (target == 0 || target == 255)
        rgb = {target, target, target};
    return rgb;
}

Triple rgbOf(TColor color)
{
    return {redOf(color), greenOf(color), blueOf(color)};
}

} // namespace

// A number past the edit's limits (possible while typing, or pasted) counts
// as the limit, so the colour never leaves its range; the edit itself is
// corrected when it is left.
int ChannelRows::editNumber(const QLineEdit *edit) const
{
    return clampToLimit(channelNumber(edit->text()), rows.limitOf(edit));
}

Triple ChannelRows::editNumbers(const std::array<QLineEdit *, 3> &edits) const
{
    return {editNumber(edits[0]), editNumber(edits[1]), editNumber(edits[2])};
}

ChannelRows::ChannelRows(const ChannelPanels &widgets, const ColorState &colorState, QObject *parent)
    : QObject(parent), rows(widgets), state(colorState)
{
    connectEdits();
    connectSliders();
    connect(&state, &ColorState::changed, this, &ChannelRows::showState);
}

void ChannelRows::connectEdits()
{
    for (QLineEdit *edit : rows.channelEdits())
        edit->installEventFilter(this);
    for (QLineEdit *edit : rows.rgbEdits())
        connect(edit, &QLineEdit::textChanged, this,
                [this] { report(Typing::RGB, [this] { emit rgbChosen(editNumbers(rows.rgbEdits())); }); });
    for (QLineEdit *edit : rows.hsvEdits())
        connect(edit, &QLineEdit::textChanged, this,
                [this] { report(Typing::HSV, [this] { emit hsvChosen(editNumbers(rows.hsvEdits())); }); });
    // Alpha outside 0..255 (an edit emptied) is refused by the state.
    connect(rows.edtAlpha, &QLineEdit::textChanged, this,
            [this] { report(Typing::Alpha, [this] { emit alphaChosen(channelNumber(rows.edtAlpha->text())); }); });
}

// A slider already shows the value it reports.
void ChannelRows::connectSliders()
{
    const auto chosen = [](ChannelSlider *slider, int index, Triple values) {
        values[static_cast<size_t>(index)] = slider->value();
        return values;
    };
    const auto rgbSliders = rows.rgbSliders();
    for (int i = 0; i < 3; ++i)
        connect(rgbSliders[i], &ChannelSlider::valueChosen, this,
                [=, this] { emit rgbChosen(chosen(rgbSliders[i], i, rgbOf(state.color()))); });
    const auto hsvSliders = rows.hsvSliders();
    for (int i = 0; i < 3; ++i)
        connect(hsvSliders[i], &ChannelSlider::valueChosen, this,
                [=, this] { emit hsvChosen(chosen(hsvSliders[i], i, state.hsv())); });
    connect(rows.brightnessSlider, &ChannelSlider::valueChosen, this, &ChannelRows::brightnessChosen);
    connect(rows.alphaSlider, &ChannelSlider::valueChosen, this, &ChannelRows::alphaChosen);
}

void ChannelRows::report(Typing edits, auto &&emitChange)
{
    const QScopedValueRollback reporting(typing, edits);
    emitChange();
}

void ChannelRows::brightnessChosen(int target)
{
    emit rgbChosen(spreadBrightness(rgbOf(state.color()), target));
}

void ChannelRows::showState()
{
    const Triple rgb = rgbOf(state.color());
    if (typing != Typing::RGB)
        showNumbers(rows.rgbEdits(), rgb);
    if (typing != Typing::HSV)
        showNumbers(rows.hsvEdits(), state.hsv());
    if (typing != Typing::Alpha)
        showNumber(rows.edtAlpha, state.alpha());
    showValues(rows.rgbSliders(), rgb);
    showValues(rows.hsvSliders(), state.hsv());
    rows.brightnessSlider->setValue(state.brightness());
    rows.alphaSlider->setValue(state.alpha());
    showTracks();
}

// Every track's gradient shows the colour it would make; a slider repaints
// only when what its own track shows has changed.
void ChannelRows::showTracks()
{
    const TColor c = state.color();
    const Triple &hsv = state.hsv();
    const TrackBases bases{static_cast<std::uint8_t>(redOf(c)),  static_cast<std::uint8_t>(greenOf(c)),
                           static_cast<std::uint8_t>(blueOf(c)), static_cast<std::uint16_t>(hsv[0]),
                           static_cast<std::uint8_t>(hsv[1]),    static_cast<std::uint8_t>(hsv[2])};
    for (ChannelSlider *slider : rows.sliders())
        slider->setBases(bases);
}

void ChannelRows::setAlphaMode(bool alpha)
{
    rows.brightnessSlider->setVisible(!alpha);
    rows.alphaSlider->setVisible(alpha);
    rows.edtAlpha->setVisible(alpha);
    rows.lblAlpha->setText(alpha ? QStringLiteral("Alpha") : QStringLiteral("Brightness"));
}

bool ChannelRows::eventFilter(QObject *watched, QEvent *event)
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
    // Leaving corrects the text, which reports the corrected number.
    if (event->type() == QEvent::FocusOut && leavesTheEdit(static_cast<QFocusEvent *>(event)->reason()))
        edit->setText(QString::number(editNumber(edit)));
    return false;
}

} // namespace tintorello
