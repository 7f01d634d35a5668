#include "core/color_state.h"

namespace tintorello {

int ColorState::brightness() const
{
    return (redOf(current) + greenOf(current) + blueOf(current)) / 3;
}

bool ColorState::writes(ChannelEdits edits, ChangeSource source)
{
    if (edits == ChannelEdits::RGB)
        return source != ChangeSource::RGBEdits;
    return source != ChangeSource::HSVEdits;
}

void ColorState::becomes(TColor color, const Triple &hueSaturationValue, ChangeSource source)
{
    lastcolor = current;
    current = color;
    shownHSV = hueSaturationValue;
    emit changed(source);
}

Triple ColorState::shownHSVOf(TColor color)
{
    const HSV hsv = RGBToHSV(redOf(color), greenOf(color), blueOf(color));
    return {RoundHalfEven(hsv.H), RoundHalfEven(hsv.S), RoundHalfEven(hsv.V)};
}

void ColorState::setColor(TColor color, ChangeSource source)
{
    becomes(color, shownHSVOf(color), source);
}

void ColorState::resynchronise()
{
    shownHSV = shownHSVOf(current);
    emit changed(ChangeSource::Direct);
}

void ColorState::setRGB(const Triple &rgb, ChangeSource source)
{
    setColor(RGBToColor(rgb[0], rgb[1], rgb[2]), source);
}

void ColorState::setHSV(const Triple &hueSaturationValue, ChangeSource source)
{
    const auto rgb = HSVToRGB(hueSaturationValue[0], hueSaturationValue[1], hueSaturationValue[2]);
    if (rgb)
        becomes(RGBToColor(rgb->R, rgb->G, rgb->B), hueSaturationValue, source);
}

bool ColorState::setAlpha(int value)
{
    if (value < 0 || value > 255)
        return false;
    alphaValue = value;
    emit alphaChanged(value);
    return true;
}

void ColorState::record()
{
    undoColors.pushIfDifferent(current);
    emit historyChanged();
}

void ColorState::restoreUndoStack(const ColorStack &saved)
{
    undoColors = saved;
    emit historyChanged();
}

// Undo and redo: record the current colour on the other side, then go to
// the newest colour of this side.
void ColorState::moveThroughHistory(ColorStack &from, ColorStack &recordIn)
{
    if (from.empty())
        return;
    recordIn.pushIfDifferent(current);
    const TColor target = from.pop();
    emit historyChanged();
    setColor(target, ChangeSource::Direct);
}

void ColorState::undo()
{
    moveThroughHistory(undoColors, redoColors);
}

void ColorState::redo()
{
    moveThroughHistory(redoColors, undoColors);
}

} // namespace tintorello
