#pragma once
// The three arrangements of the main window (small, medium, large) and the
// rebuilding of its pictures when the window moves to a screen of another
// density.
//
// Sizes of the whole window are the design's outer sizes. The window is
// given its client size: outer minus a frame of kOuterFrameWidth pixels in
// each direction and, in height, a caption of kOuterCaptionHeight pixels
// (the design's 3-pixel border on each side and its platform's caption at
// 96 DPI). The window manager draws its own frame around that client area,
// so every panel lands where the design puts it whatever the frame's size.
// Qt measures in logical pixels, which the screen's device pixel ratio
// scales, so the design's DPI scale is 1 on every screen.

#include "settings/settings_part.h"

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWindow>
#include <array>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace tintorello {

class ColorState;
class TPickerSurface;

inline constexpr int kOuterFrameWidth = 6;
inline constexpr int kOuterCaptionHeight = 23;

// The client size for a design outer size, and back.
QSize clientSizeFor(QSize outer);
QSize outerSizeOf(QSize client);

// The controls a layout change arranges.
struct LayoutControls {
    QWidget *pnlRGB = nullptr;
    QWidget *pnlHSV = nullptr;
    QWidget *pnlButtons = nullptr;
    QWidget *pnlColorCode = nullptr;
    QWidget *pnlPalette = nullptr;
    QWidget *pnlMagnifier = nullptr;
    QWidget *pnlMagnifierArea = nullptr;
    QWidget *pnlCircle = nullptr;
    std::vector<QWidget *> rowLabelsAndSliders; // hidden in the small and medium layouts
    std::vector<QWidget *> shiftedRowControls;  // the rows' edits and labels, 2 pixels higher there
};

class TWindowLayout : public QObject, public SettingsPart {
    Q_OBJECT
public:
    enum Layout { Small = 0, Medium = 1, Large = 2 };

    // Records the designed sizes: call once every panel of the window exists.
    // The layout items of the main menu (Small1, Medium1, Large1), by layout.
    using LayoutItems = std::array<QAction *, 3>;
    // The layout items run layoutItemClicked.
    TWindowLayout(QWidget *window, const LayoutItems &items, LayoutControls controls, ColorState &state,
                  TPickerSurface &surface);

    // The layout in force (`oLayout`), as stored in the settings.
    int layout() const { return oLayout; }
    // The stored layout applied at start: 2 (the design) checks Large1 only,
    // 0 and 1 arrange the window, any other number keeps the design with no
    // item checked and is kept as the layout in force.
    void applyStoredLayout(int stored);
    void storeSettings(Settings &settings) const override { settings.layout = oLayout; }
    void restoreExtraKeys(const Settings &settings) override { applyStoredLayout(settings.layout); }

    void ChangeLayout(int L);
    void layoutItemClicked(QAction *sender);

    float scaleFactor() const { return myscalefactor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setOuterSize(int width, int height);
    void recomputeScaleFactor();
    void setRowControlsVisible(bool visible);
    void compactRows(int gap);
    void compactMagnifier(int gap);
    void moveRows(int dy);
    void checkOnly(QAction *item);
    bool isChecked(int layout) const;
    void watchScreenChanges();
    void rebuildPictures();

    QWidget *window;
    LayoutItems layoutItems;
    LayoutControls arranged;
    ColorState &state;
    TPickerSurface &surface;

    // Recorded from the designed arrangement.
    int hFrm, wFrm, hRGB, wRGB, hmag, wmag, hcir, wcir, lcir, hMagAr, wMagAr;
    float scale;
    float myscalefactor;
    // The outer width the layout in force asked for, in logical pixels. On a
    // fractional scale the window system may round the window a pixel off,
    // and a scale read back from that would drift at every layout change.
    int outerWidthSet;
    int oLayout = Large;
    QPointer<QWindow> watchedWindow;
};

} // namespace tintorello
