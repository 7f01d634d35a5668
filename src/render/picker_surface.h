#pragma once
// The picker surface: the image `imgColorWheel` in the panel `pnlCircle`
// showing the colour wheel, the SV square or the HSV rectangle. Pressing and
// dragging on it writes hue, saturation and value into the colour state,
// which derives the colour from them. The picture is drawn in device pixels
// and regenerated only when what it shows has changed: the wheel shows one
// value, the SV square one hue, the HSV rectangle depends on its size alone.

#include "core/color_state.h"
#include "render/surface_pixels.h"
#include "settings/settings_part.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <array>

class QAction;
class QFrame;
class QWidget;

namespace tintorello {

class TSurfaceImage;

class TPickerSurface : public QObject, public SettingsPart {
    Q_OBJECT
public:
    // pnlCircle becomes a child of window at panelGeometry, the image filling
    // it. A pick writes hue, saturation and value through state.
    TPickerSurface(QWidget *window, const QRect &panelGeometry, ColorState &state);
    ~TPickerSurface() override;

    QFrame *pnlCircle() const { return m_pnlCircle; }
    QWidget *imgColorWheel() const;
    // The picture as UpdateCircle last asked for it, in device pixels. It is
    // generated when next needed (painted or asked for), so colour changes
    // before the window is on screen or between two paints generate nothing.
    const QImage &picture() const;

    // The surface mode kept for the settings. Setting it checks the matching
    // menu item (none for a number other than 1, 2 or 3) and draws nothing:
    // it is meant for restoring the settings before the first show.
    int displayMode() const { return odisplaymode; }
    void setDisplayMode(int mode);
    void storeSettings(Settings &settings) const override { settings.displaymode = odisplaymode; }
    void restoreExtraKeys(const Settings &settings) override { setDisplayMode(settings.displaymode); }
    // The three items of the display mode submenu, tagged 1, 2 and 3.
    void attachModeItems(QAction *colorWheel, QAction *hueRange, QAction *hsvRectangle);

    // The value and hue the picture was last asked for; -1 before the first request.
    int drawnValue() const { return cVal; }
    int drawnHue() const { return cHue; }

    // Regenerates the picture of the current mode from the state's hue and value.
    void UpdateCircle();
    void displayModeItemClicked(QAction *sender);

    // Pointer positions in device pixels of the image.
    void imgColorWheelMouseDown(Qt::MouseButton button, int X, int Y);
    void imgColorWheelMouseMove(int X, int Y);
    void imgColorWheelMouseUp();

private:
    friend class TSurfaceImage; // redraws the picture while painting

    // UpdateCircle without asking for a repaint.
    void redrawPicture();
    void generatePicture() const;
    void applyPoint(int X, int Y);
    void UpdateHueSaturationfromMouse(int X, int Y, int height);
    void UpdateSaturationValuefromMouse(int X, int Y, int height);
    void UpdateHSVfromMouse(int X, int Y, int height);
    // After a change of the state: the wheel follows the value, the SV square
    // the hue; other modes wait for a mode change.
    void followState();
    void pick(const Triple &hueSaturationValue);
    void checkModeItem();
    SurfaceBitmap generate(int Size) const; // for the mode, value and hue last asked for

    ColorState &m_state;
    QFrame *m_pnlCircle = nullptr;
    TSurfaceImage *m_image = nullptr;
    std::array<QAction *, 3> m_modeItems{};
    mutable QImage m_picture;
    mutable bool m_pictureStale = false;
    int m_pictureMode = SurfaceMode::ColorWheel;

    int odisplaymode = SurfaceMode::ColorWheel;
    int cVal = -1;
    int cHue = -1;
    bool mousedownflag = false;
};

} // namespace tintorello
