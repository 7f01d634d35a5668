/*
 * Builds the main window's channel controls as three fixed-geometry panels. The RGB panel has
 * edits and sliders for red, green, blue and alpha, plus a brightness slider; the HSV panel has
 * hue, saturation and value; the third panel holds the command and undo/redo buttons. Every widget
 * is created with its panel as Qt parent, and the pointers are stored in a ChannelPanels value
 * that buildChannelPanels fills in one call. The accessors then hand callers fixed groups of those
 * pointers: the eight sliders, the surfaces that are not controls, and the seven number edits.
 */
#include "core/channel_panels.h"

#include "core/edit_rules.h"
#include "platform/icons.h"
#include "render/channel_slider.h"
#include "render/edit_frame.h"
#include "render/look.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace tintorello {
namespace {

// Edits sit at x 36 and are 32 wide, ending at 68, so sliders start at 71, just past them.
constexpr int kEditWidth = 32;
constexpr int kRowHeight = 21;
constexpr int kSliderLeft = 71;
constexpr int kSliderWidth = 136;
constexpr int kBrightnessWidth = 133;

// Labels are 30 wide unless a caller asks for more, as the "Alpha" label does with 66.
QLabel *makeLabel(QWidget *panel, const char *name, const QString &caption, int y, int width = 30)
{
    auto *label = new QLabel(caption, panel);
    label->setObjectName(name);
    label->setGeometry(4, y, width, kRowHeight);
    return label;
}

QLineEdit *makeChannelEdit(QWidget *panel, const char *name, int y)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(name);
    edit->setGeometry(36, y, kEditWidth, kRowHeight);
    // Three characters hold every channel range here, up to hue's 360.
    edit->setMaxLength(3);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new ChannelNumberOnly(edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // Each edit gets its frame from drawFrameFromPicture right after it is created, before it is
    // returned to the panel builder.
    drawFrameFromPicture(edit);
    return edit;
}

// The name assistive technology reads out.
QString channelName(TRGBChannel channel)
{
    // Indexed by the channel's numeric value, so this order has to follow TRGBChannel. It matches
    // the order sliders() returns.
    static const char *const kNames[] = {"Red", "Green", "Blue", "Brightness", "Alpha", "Hue", "Saturation", "Value"};
    return QString::fromLatin1(kNames[static_cast<int>(channel)]);
}

// Sets the maximum before the channel, and names the slider for assistive technology from its
// channel.
ChannelSlider *makeSlider(QWidget *panel, const char *name, TRGBChannel channel, int maximum, int y, int width)
{
    auto *slider = new ChannelSlider(panel);
    slider->setObjectName(name);
    slider->setAccessibleName(channelName(channel));
    slider->setGeometry(kSliderLeft, y, width, kRowHeight);
    slider->setMaximum(maximum);
    slider->setChannel(channel);
    return slider;
}

void buildRGBPanel(QWidget *window, ChannelPanels &p)
{
    p.pnlRGB = look::makePanel(window, "pnlRGB", QRect(101, 3, 208, 106));
    p.lblRed = makeLabel(p.pnlRGB, "lblRed", "R", 8);
    p.lblGreen = makeLabel(p.pnlRGB, "lblGreen", "G", 32);
    p.lblBlue = makeLabel(p.pnlRGB, "lblBlue", "B", 57);
    p.lblAlpha = makeLabel(p.pnlRGB, "lblAlpha", "Alpha", 81, 66);
    p.edtRed = makeChannelEdit(p.pnlRGB, "edtRed", 8);
    p.edtGreen = makeChannelEdit(p.pnlRGB, "edtGreen", 32);
    p.edtBlue = makeChannelEdit(p.pnlRGB, "edtBlue", 57);
    p.edtAlpha = makeChannelEdit(p.pnlRGB, "edtAlpha", 81);
    // The alpha edit and alpha slider both start at 255, fully opaque.
    p.edtAlpha->setText("255");
    p.redSlider = makeSlider(p.pnlRGB, "redSlider", TRGBChannel::rcRed, 255, 8, kSliderWidth);
    p.greenSlider = makeSlider(p.pnlRGB, "greenSlider", TRGBChannel::rcGreen, 255, 32, kSliderWidth);
    p.blueSlider = makeSlider(p.pnlRGB, "blueSlider", TRGBChannel::rcBlue, 255, 57, kSliderWidth);
    // The brightness and alpha sliders share the row at y 81 and the same left edge; brightness is
    // 133 wide against 136.
    p.brightnessSlider =
        makeSlider(p.pnlRGB, "brightnessSlider", TRGBChannel::rcBrightness, 255, 81, kBrightnessWidth);
    // Brightness starts at 40, unlike the channel sliders, which keep the slider's own default.
    p.brightnessSlider->setValue(40);
    p.alphaSlider = makeSlider(p.pnlRGB, "alphaSlider", TRGBChannel::rcAlpha, 255, 81, kSliderWidth);
    p.alphaSlider->setValue(255);
}

void buildHSVPanel(QWidget *window, ChannelPanels &p)
{
    p.pnlHSV = look::makePanel(window, "pnlHSV", QRect(101, 111, 208, 81));
    p.lblHue = makeLabel(p.pnlHSV, "lblHue", "H", 7);
    p.lblSaturation = makeLabel(p.pnlHSV, "lblSaturation", "S", 32);
    p.lblValue = makeLabel(p.pnlHSV, "lblValue", "V", 57);
    p.edtHue = makeChannelEdit(p.pnlHSV, "edtHue", 7);
    p.edtSaturation = makeChannelEdit(p.pnlHSV, "edtSaturation", 32);
    p.edtValue = makeChannelEdit(p.pnlHSV, "edtValue", 57);
    // Hue runs 0..360; saturation and value run 0..255.
    p.hueSlider = makeSlider(p.pnlHSV, "hueSlider", TRGBChannel::rcHue, 360, 7, kSliderWidth);
    p.saturationSlider = makeSlider(p.pnlHSV, "saturationSlider", TRGBChannel::rcSaturation, 255, 32, kSliderWidth);
    p.valueSlider = makeSlider(p.pnlHSV, "valueSlider", TRGBChannel::rcValue, 255, 57, kSliderWidth);
}

// Every text button here is 57 by 23 at x 4, so the y value alone places it in the column.
QPushButton *makeCommandButton(QWidget *panel, const char *name, const char *caption, const char *hint, int y)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), panel);
    button->setObjectName(name);
    button->setToolTip(QString::fromUtf8(hint));
    button->setGeometry(4, y, 57, 23);
    return button;
}

void buildButtonsPanel(QWidget *window, ChannelPanels &p)
{
    p.pnlButtons = look::makePanel(window, "pnlButtons", QRect(311, 3, 65, 106));
    p.btnInvert = makeCommandButton(p.pnlButtons, "btnInvert", "反转", "反转颜色", 4);
    p.btnRandom = makeCommandButton(p.pnlButtons, "btnRandom", "随机", "随机颜色", 30);
    p.btnDialog = makeCommandButton(p.pnlButtons, "btnDialog", "颜色", "显示颜色对话框", 56);
    // The two icon buttons split the bottom row of the 65-wide panel, 27 pixels each, at x 4 and x
    // 34.
    p.btnUndo = look::makeIconButton(p.pnlButtons, "btnUndo", platform::undoIcon(), QStringLiteral("撤销颜色更改"),
                                     QRect(4, 80, 27, 23));
    p.btnRedo = look::makeIconButton(p.pnlButtons, "btnRedo", platform::redoIcon(), QStringLiteral("重做颜色更改"),
                                     QRect(34, 80, 27, 23));
    p.btnUndo->setEnabled(false); // nothing to undo or redo yet
    p.btnRedo->setEnabled(false);
}

} // namespace

// Returned in the same order as channelName's table: red, green, blue, brightness, alpha, hue,
// saturation, value.
std::array<ChannelSlider *, 8> ChannelPanels::sliders() const
{
    return {redSlider,   greenSlider, blueSlider,       brightnessSlider,
            alphaSlider, hueSlider,   saturationSlider, valueSlider};
}

// Only the three panels and seven labels are included; edits, sliders and buttons are left out.
std::vector<QWidget *> ChannelPanels::dragSurfaces() const
{
    return {pnlRGB, pnlHSV, pnlButtons, lblRed, lblGreen, lblBlue, lblAlpha, lblHue, lblSaturation, lblValue};
}

std::vector<QLineEdit *> ChannelPanels::channelEdits() const
{
    // The RGB edits come first, alpha included, then the HSV edits.
    return {edtRed, edtGreen, edtBlue, edtAlpha, edtHue, edtSaturation, edtValue};
}

ChannelPanels buildChannelPanels(QWidget *window)
{
    ChannelPanels panels;
    // The panels are built in this order: RGB, then HSV, then buttons. Each is parented to the
    // window at fixed positions.
    buildRGBPanel(window, panels);
    buildHSVPanel(window, panels);
    buildButtonsPanel(window, panels);
    return panels;
}

} // namespace tintorello
