#pragma once
// The widgets of the editing core's three panels, built at their design
// places: the RGB and alpha/brightness rows, the HSV rows, and the column of
// command buttons with undo and redo.

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace tintorello {

class TJvTracker;

struct ChannelPanels {
    QFrame *pnlRGB = nullptr;
    QFrame *pnlHSV = nullptr;
    QFrame *pnlButtons = nullptr;
    QLabel *lblAlpha = nullptr;
    QLabel *lblRed = nullptr, *lblGreen = nullptr, *lblBlue = nullptr;
    QLabel *lblHue = nullptr, *lblSaturation = nullptr, *lblValue = nullptr;
    QLineEdit *edtRed = nullptr, *edtGreen = nullptr, *edtBlue = nullptr, *edtAlpha = nullptr;
    QLineEdit *edtHue = nullptr, *edtSaturation = nullptr, *edtValue = nullptr;
    TJvTracker *scrollbarred = nullptr, *scrollbarGreen = nullptr, *scrollbarBlue = nullptr;
    TJvTracker *scrollbarBrightness = nullptr, *scrollbarAlpha = nullptr;
    TJvTracker *scrollbarHue = nullptr, *scrollbarSaturation = nullptr, *scrollbarValue = nullptr;
    QPushButton *btnInvert = nullptr, *btnRandom = nullptr, *btnDialog = nullptr;
    QToolButton *btnUndo = nullptr, *btnRedo = nullptr;

    std::array<QLineEdit *, 3> rgbEdits() const { return {edtRed, edtGreen, edtBlue}; }
    std::array<QLineEdit *, 3> hsvEdits() const { return {edtHue, edtSaturation, edtValue}; }
    std::array<TJvTracker *, 3> rgbSliders() const { return {scrollbarred, scrollbarGreen, scrollbarBlue}; }
    std::array<TJvTracker *, 3> hsvSliders() const { return {scrollbarHue, scrollbarSaturation, scrollbarValue}; }
    // All eight, in channel order (red, green, blue, brightness, alpha, hue,
    // saturation, value).
    std::array<TJvTracker *, 8> sliders() const;
};

// Builds the panels into window. Every channel edit gets editFilter as its
// event filter (key filter and normalising on leaving).
ChannelPanels buildChannelPanels(QWidget *window, QObject *editFilter);

} // namespace tintorello
