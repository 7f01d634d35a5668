#pragma once
// The current colour and everything that travels with it: alpha, the hue,
// saturation and value the HSV controls show (a grey set through them keeps
// its hue), and the undo and redo history. Controls are views: the values a
// user chooses are written through the set* and choose calls, and every view
// follows changed(). Needs no widgets and no application object.

#include "core/color_history.h"
#include "model/colour.h"

#include <QObject>
#include <array>

namespace tintorello {

using Triple = std::array<int, 3>;

class ColorState : public QObject {
    Q_OBJECT
public:
    static constexpr TColor kDesignColor = 14772545; // RGB 65, 105, 225

    TColor color() const { return current; }
    int alpha() const { return alphaValue; }
    // Hue (0..360), saturation and value (0..255) as the HSV controls show them.
    const Triple &hsv() const { return shownHSV; }
    // The mean of the three channels, truncated: the brightness slider.
    int brightness() const;

    // A step of a drag or of typing: no undo entry.
    void setRGB(const Triple &rgb);
    // Hue, saturation and value from the HSV controls; they stay as given.
    // A triple outside the HSV ranges is refused.
    void setHSV(const Triple &hueSaturationValue);
    void setColor(TColor color);
    // Alpha outside 0..255 is refused; the state is unchanged then.
    bool setAlpha(int value);
    // Both in one change: a colour code that carries alpha.
    void setColorAndAlpha(TColor color, int alpha);
    // The colour the HSV controls show, made opaque, in one change.
    void makeOpaqueFromHSV();
    // A colour chosen as a whole (a command, a palette slot, a named colour):
    // the current colour is recorded for undo first.
    void choose(TColor color);

    // A colour given before the first show (the settings, the command line):
    // the views are brought into step together by resynchronise.
    void restoreColor(TColor color) { current = color; }
    // Every view shows the state again, as a set of the same colour would
    // leave it: the HSV controls show the colour's own hue.
    void resynchronise();

    // History. record is `setnewcolor`: the current colour becomes the
    // newest undo entry (unless it is that already); undo and redo move to
    // the newest colour of their side and record the current one on the other.
    void record();
    void undo();
    void redo();
    const ColorStack &undoStack() const { return undoColors; }
    const ColorStack &redoStack() const { return redoColors; }
    // Puts the undo history back as it was before a cancelled action.
    void restoreUndoStack(const ColorStack &saved);

signals:
    // The colour, alpha or the shown hue, saturation or value changed: one
    // signal per change, never one for a set that changes nothing.
    void changed();
    void historyChanged();

private:
    static Triple shownHSVOf(TColor color);
    void becomes(TColor color, const Triple &hueSaturationValue, int alpha);
    void moveThroughHistory(ColorStack &from, ColorStack &recordIn);

    TColor current = kDesignColor;
    int alphaValue = 255;
    Triple shownHSV{0, 0, 0}; // the HSV controls' design values
    ColorStack undoColors;
    ColorStack redoColors;
};

} // namespace tintorello
