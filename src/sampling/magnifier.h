#pragma once
// The magnifier panel and the screen eyedropper: press the dropper button,
// move anywhere on the desktop, and every tick the pixel (or block) under
// the pointer becomes the current colour while an enlarged view of the
// screen around it is drawn; release to keep the colour, Esc to cancel.
// Space or Enter on the dropper starts pick mode instead (pick_mode.h).

#include "core/color_state.h"
#include "model/colour.h"
#include "platform/screen.h"
#include "sampling/magnifier_settings.h"
#include "settings/settings_part.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;

namespace tintorello {

namespace platform {
class ColorPortal;
class Dialogs;
} // namespace platform
class MagnifierView;
class TPickMode;

// The magnifier's items of the main menu.
struct MagnifierMenu {
    std::array<QAction *, 20> zoom{};     // zoom 1 to 20
    std::array<QAction *, 3> crosshair{}; // by Crosshair: none, cross, rectangle
    std::array<QAction *, 3> averaging{}; // by Averaging: one pixel, 3 x 3, 5 x 5
    QAction *setCoordinates = nullptr;
    QAction *resetCoordinates = nullptr;
    QAction *clearZoomWindow = nullptr;
};

class TMagnifier : public QObject, public SettingsPart {
    Q_OBJECT
public:
    TMagnifier(QWidget *window, ColorState &state, platform::Dialogs &dialogs);
    ~TMagnifier() override;

    QFrame *panel() const { return pnlMagnifier; }
    // The panel and its labels: a press on one of them moves the window.
    std::vector<QWidget *> dragSurfaces() const;
    QFrame *area() const { return pnlMagnifierArea; }
    QToolButton *grabButton() const { return btnGrab; }
    // Whether the grab's timer is sampling the screen.
    bool ticking() const;
    QComboBox *zoomBox() const { return cbxZoom; }
    // The enlarged view.
    QWidget *view() const;
    // The coordinate display: X and Y captions and their values.
    std::array<QLabel *, 4> coordinateLabels() const { return {lblX, lblY, lblXPos, lblYPos}; }
    // Connects the zoom, crosshair, coordinate and averaging commands of the
    // main menu.
    void connectMenu(const MagnifierMenu &items);
    // How the screen is reached; chosen from the session at the first grab
    // unless set before. A portal given here is used instead of the
    // session's (tests talk to a private bus).
    void setScreenAccess(platform::ScreenAccess access, platform::ColorPortal *portal = nullptr);

    MagnifierSettings settings() const;
    void applySettings(const MagnifierSettings &settings);
    void storeSettings(Settings &settings) const override;
    void restoreStoredProperties(const Settings &settings) override;

    bool grabbing() const { return grabInProgress; }
    TPickMode &pickMode() const { return *picking; }
    // Pick mode where the screen can be read; the desktop's picker where it
    // cannot. Nothing while a pick runs.
    void startPickMode();
    int zoom() const;
    QPoint origin() const { return {rootx, rooty}; }
    const QImage &captureBuffer() const { return Image1; }
    const QImage &enlargedView() const;

    // Handlers.
    void btnGrabMouseDown(Qt::MouseButton button);
    void btnGrabMouseUp();
    void Timer1Timer();
    void imgMagnifierMouseDown(Qt::MouseButton button, QPoint position);
    void imgMagnifierMouseMove(QPoint position);
    void imgMagnifierMouseUp();
    void zoomItemClicked(int tag);
    void crosshairItemClicked(int tag);
    void averagingItemClicked(int tag);
    void SetCoordinates1Click();
    void ResetCoordinates2Click();
    void ClearZoomWindow1Click();

signals:
    // A grab or a portal pick has taken a colour (auto-copy follows).
    void colorTaken();
    // Pick mode has taken one; colorTaken came first.
    void pickModeTaken();
    // The palette slots keep their hints off while a grab runs.
    void grabbingChanged(bool grabbing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPanel(QWidget *window);
    void ensureScreenAccess();
    void endGrab(bool keepColor);
    bool handleGrabKey(int key, Qt::KeyboardModifiers modifiers);
    void pickWithPortal();
    void takePickedColor(const QColor &color);
    void takePickModeColor(TColor color);
    void tellUnavailable(const QString &reason);
    QSize viewPixels() const;
    void drawEnlargedView(const CaptureLayout &layout, int zoomOfLayout);
    void recentreView();
    void pickViewPixel(QPoint position);
    void setCrosshair(Crosshair style);
    void setAverage(Averaging mode);

    ColorState &state;
    platform::Dialogs &dialogs;
    platform::ScreenAccess screen;
    bool screenChosen = false;
    platform::ColorPortal *portal = nullptr;
    bool toldUnavailable = false;

    QFrame *pnlMagnifier = nullptr;
    QToolButton *btnGrab = nullptr;
    QComboBox *cbxZoom = nullptr;
    QLabel *lblX = nullptr, *lblY = nullptr, *lblXPos = nullptr, *lblYPos = nullptr;
    QFrame *pnlMagnifierArea = nullptr;
    QLabel *areaCaption = nullptr;
    MagnifierView *imgMagnifier = nullptr;
    QTimer *Timer1 = nullptr;
    TPickMode *picking = nullptr;
    bool portalForPickMode = false; // the portal's pick started as pick mode
    QObject *hintBlocker = nullptr;
    MagnifierMenu menuItems; // none until connected

    QImage Image1;                // the capture buffer: the raw screen rectangle of the last tick
    CaptureLayout capturedLayout; // how Image1 lies around the pointer
    int capturedZoom = 1;
    Crosshair crosshair = Crosshair::Cross;
    Averaging average = Averaging::OnePixel;
    int rootx = 0, rooty = 0;
    bool grabInProgress = false;
    bool mousedownflag = false;
    TColor colorBeforeGrab = 0;
    ColorStack undoBeforeGrab;
};

} // namespace tintorello
