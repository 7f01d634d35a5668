#pragma once
// The current colour and everything that travels with it: alpha, the hue,
// saturation and value the HSV controls show (a grey set through them keeps
// its hue), the colour before the latest change, and the undo and redo
// history. Controls are views: they write through set* and follow changed().
// Needs no widgets and no application object.

#include "core/color_history.h"
#include "model/colour.h"

#include <QObject>
#include <array>

namespace tintorello {

// Where a change of the current colour came from (`ctype`).
enum class ChangeSource {
    Direct = 0, // set as a whole: a command, a palette slot, a named colour, the code box
    RGBEdits = 2,
    RGBSliders = 3,
    HSVEdits = 4,
    HueSaturationSliders = 5,
    Magnifier = 6, // a pick on the enlarged view
    ValueSlider = 9,
};

// The two rows of channel edits.
enum class ChannelEdits { RGB, HSV };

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
    // The colour before the latest change.
    TColor previous() const { return lastcolor; }
    // The slider gradients and the picker surface follow a change of colour,
    // and any change while saturation is 0 (the hue may have moved).
    bool gradientsStale() const { return lastcolor != current || shownHSV[1] == 0; }

    // Whether a change from source writes the edits: the edits the change
    // came from keep the text the user is typing. Sliders always show the
    // state; the source's own sliders hold its values already.
    static bool writes(ChannelEdits edits, ChangeSource source);

    void setRGB(const Triple &rgb, ChangeSource source);
    // Hue, saturation and value from the HSV controls; they stay as given.
    void setHSV(const Triple &hueSaturationValue, ChangeSource source);
    void setColor(TColor color, ChangeSource source);
    // The colour read from the settings, before any control is shown: the
    // views are brought into step together at the first show.
    void restoreColor(TColor color) { current = color; }
    // Every view shows the state again, as a direct set of the same colour
    // would leave it; the colour before stays as it was.
    void resynchronise();
    // Alpha outside 0..255 is refused; the state is unchanged then.
    bool setAlpha(int value);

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
    void changed(tintorello::ChangeSource source);
    void alphaChanged(int alpha);
    void historyChanged();

private:
    static Triple shownHSVOf(TColor color);
    void becomes(TColor color, const Triple &hueSaturationValue, ChangeSource source);
    void moveThroughHistory(ColorStack &from, ColorStack &recordIn);

    TColor current = kDesignColor;
    TColor lastcolor = 0;
    int alphaValue = 255;
    Triple shownHSV{0, 0, 0}; // the HSV controls' design values
    ColorStack undoColors;
    ColorStack redoColors;
};

} // namespace tintorello
