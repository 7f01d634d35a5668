#pragma once
// The widgets of the editing core's three panels, built at their design
// places: the RGB and alpha/brightness rows, the HSV rows, and the column of
// command buttons with undo and redo.

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace tintorello {

class ChannelSlider;

struct ChannelPanels {
    QFrame *pnlRGB = nullptr;
    QFrame *pnlHSV = nullptr;
    QFrame *pnlButtons = nullptr;
    QLabel *lblAlpha = nullptr;
    QLabel *lblRed = nullptr, *lblGreen = nullptr, *lblBlue = nullptr;
    QLabel *lblHue = nullptr, *lblSaturation = nullptr, *lblValue = nullptr;
    QLineEdit *edtRed = nullptr, *edtGreen = nullptr, *edtBlue = nullptr, *edtAlpha = nullptr;
    QLineEdit *edtHue = nullptr, *edtSaturation = nullptr, *edtValue = nullptr;
    ChannelSlider *redSlider = nullptr, *greenSlider = nullptr, *blueSlider = nullptr;
    ChannelSlider *brightnessSlider = nullptr, *alphaSlider = nullptr;
    ChannelSlider *hueSlider = nullptr, *saturationSlider = nullptr, *valueSlider = nullptr;
    QPushButton *btnInvert = nullptr, *btnRandom = nullptr, *btnDialog = nullptr;
    QToolButton *btnUndo = nullptr, *btnRedo = nullptr;

    std::array<QLineEdit *, 3> rgbEdits() const { return {edtRed, edtGreen, edtBlue}; }
    std::array<QLineEdit *, 3> hsvEdits() const { return {edtHue, edtSaturation, edtValue}; }
    std::array<ChannelSlider *, 3> rgbSliders() const { return {redSlider, greenSlider, blueSlider}; }
    std::array<ChannelSlider *, 3> hsvSliders() const { return {hueSlider, saturationSlider, valueSlider}; }
    // All eight, in channel order (red, green, blue, brightness, alpha, hue,
    // saturation, value).
    std::array<ChannelSlider *, 8> sliders() const;
    // The panels and labels: a press on one of them moves the window.
    std::vector<QWidget *> dragSurfaces() const;
    // The channel edits, whose number the mouse wheel steps.
    std::vector<QLineEdit *> channelEdits() const;
    // The largest number a channel edit takes: 360 for the hue, else 255.
    int limitOf(const QLineEdit *edit) const { return edit == edtHue ? 360 : 255; }
};

// Builds the panels into window.
ChannelPanels buildChannelPanels(QWidget *window);

} // namespace tintorello
