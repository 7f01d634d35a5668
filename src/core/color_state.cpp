/*
 * Holds the current colour, the HSV triple shown for it and the alpha, and passes each setter
 * through becomes, which emits changed only when one of the three differs. An HSV set keeps the
 * triple exactly as given, while each RGB or colour set derives the triple again from the colour
 * by rounding. Undo and redo move colours between two ColorStacks and emit historyChanged before
 * the colour itself changes.
 */
#include "core/color_state.h"

#include <optional>

namespace tintorello {
namespace {

std::optional<TColor> colorOfHSV(const Triple &hueSaturationValue)
{
    const auto rgb = HSVToRGB(hueSaturationValue[0], hueSaturationValue[1], hueSaturationValue[2]);
    if (!rgb)
        return std::nullopt;
    return RGBToColor(rgb->R, rgb->G, rgb->B);
}

bool isAlpha(int value)
{
    return value >= 0 && value <= 255;
}

} // namespace

int ColorState::brightness() const
{
    return (redOf(current) + greenOf(current) + blueOf(current)) / 3;
}

void ColorState::becomes(TColor color, const Triple &hueSaturationValue, int alpha)
{
    if (color == current && hueSaturationValue == shownHSV && alpha == alphaValue)
        return;
    current = color;
    shownHSV = hueSaturationValue;
    alphaValue = alpha;
    emit changed();
}

Triple ColorState::shownHSVOf(TColor color)
{
    const HSV hsv = RGBToHSV(redOf(color), greenOf(color), blueOf(color));
    // Half-even rounding sends a hue of 2.5 to 2 and 3.5 to 4.
    return {RoundHalfEven(hsv.H), RoundHalfEven(hsv.S), RoundHalfEven(hsv.V)};
}

void ColorState::setColor(TColor color)
{
    becomes(color, shownHSVOf(color), alphaValue);
}

void ColorState::resynchronise()
{
    // Emits changed even when the triple already matched, so views are always redrawn.
    shownHSV = shownHSVOf(current);
    emit changed();
}

void ColorState::setRGB(const Triple &rgb)
{
    setColor(RGBToColor(rgb[0], rgb[1], rgb[2]));
}

void ColorState::setHSV(const Triple &hueSaturationValue)
{
    if (const auto color = colorOfHSV(hueSaturationValue))
        becomes(*color, hueSaturationValue, alphaValue);
}

bool ColorState::setAlpha(int value)
{
    if (!isAlpha(value))
        return false;
    becomes(current, shownHSV, value);
    return true;
}

void ColorState::setColorAndAlpha(TColor color, int alpha)
{
    // An out-of-range alpha keeps the current one instead of refusing the colour, unlike setAlpha.
    becomes(color, shownHSVOf(color), isAlpha(alpha) ? alpha : alphaValue);
}

void ColorState::makeOpaqueFromHSV()
{
    // Rebuilds the colour from the shown HSV where it converts and otherwise keeps the current
    // colour; the alpha always becomes 255.
    becomes(colorOfHSV(shownHSV).value_or(current), shownHSV, 255);
}

void ColorState::choose(TColor color)
{
    record();
    setColor(color);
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
    // Recorded before the pop; pushIfDifferent skips the push when the current colour is already
    // on top of the other stack.
    recordIn.pushIfDifferent(current);
    const TColor target = from.pop();
    emit historyChanged();
    setColor(target);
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
