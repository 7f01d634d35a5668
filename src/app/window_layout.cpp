/*
 * Rearranges the main window's panels into one of three layouts, scaling them from sizes recorded
 * at construction in the designed large arrangement. The constructor records those sizes and
 * `scale`, the ratio of the window's outer width to the large design width. ChangeLayout
 * recomputes myscalefactor from the width last asked for, sizes the window, moves the panels and
 * redraws the picker surface. Menu clicks undo Qt's check flip so ChangeLayout can still see which
 * layout was in force. An event filter connects to the native window's screen changes once that
 * window exists.
 */
#include "app/window_layout.h"

#include "core/color_state.h"
#include "model/colour.h"
#include "render/picker_surface.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tintorello {
namespace {

// The design's outer widths of the three layouts, small to large.
constexpr int kDesignWidths[] = {251, 316, 492};
// The small layout's design outer height, the top of the magnifier's picture area inside its
// panel, and how far the rows move up when leaving the large layout.
constexpr int kSmallHeight = 223;
constexpr int kMagnifierAreaTop = 32;
constexpr int kRowShift = 2;

int rounded(double x)
{
    return RoundHalfEven(x);
}

} // namespace

QSize clientSizeFor(QSize outer)
{
    // Example: an outer size of 251×223 gives a client size of 245×194, which is 6 less in width
    // and 6+23 less in height.
    return outer - QSize(kOuterFrameWidth, kOuterFrameWidth + kOuterCaptionHeight);
}

QSize outerSizeOf(QSize client)
{
    return client + QSize(kOuterFrameWidth, kOuterFrameWidth + kOuterCaptionHeight);
}

TWindowLayout::TWindowLayout(QWidget *mainWindow, const LayoutItems &items, LayoutControls controls,
                             ColorState &colorState, TPickerSurface &picker)
    : QObject(mainWindow), window(mainWindow), layoutItems(items), arranged(std::move(controls)), state(colorState),
      surface(picker)
{
    // The window is measured as built. A window built 492 wide gives scale 1.
    const QSize outer = outerSizeOf(window->size());
    hFrm = outer.height();
    wFrm = outer.width();
    hRGB = arranged.pnlRGB->height();
    wRGB = arranged.pnlRGB->width();
    hmag = arranged.pnlMagnifier->height();
    wmag = arranged.pnlMagnifier->width();
    hcir = arranged.pnlCircle->height();
    wcir = arranged.pnlCircle->width();
    lcir = arranged.pnlCircle->x();
    hMagAr = arranged.pnlMagnifierArea->height();
    wMagAr = arranged.pnlMagnifierArea->width();
    scale = float(wFrm) / float(kDesignWidths[Large]);
    // For the unchanged large window recomputeScaleFactor later gives 1, since outerWidthSet
    // equals wFrm.
    myscalefactor = scale;
    outerWidthSet = wFrm;

    for (QAction *item : layoutItems) {
        // Qt flips a check item before it reports the click; the layout
        // reads the marks as they were, so the flip is undone first.
        connect(item, &QAction::triggered, this, [this, item](bool checked) {
            item->setChecked(!checked);
            layoutItemClicked(item);
        });
    }
    window->installEventFilter(this);
}

bool TWindowLayout::isChecked(int layout) const
{
    return layoutItems[static_cast<std::size_t>(layout)]->isChecked();
}

void TWindowLayout::checkOnly(QAction *item)
{
    // Passing nullptr clears every mark.
    for (QAction *other : layoutItems)
        other->setChecked(other == item);
}

void TWindowLayout::applyStoredLayout(int stored)
{
    if (stored == Large) {
        checkOnly(layoutItems[Large]);
        oLayout = Large;
    } else if (stored == Small || stored == Medium) {
        ChangeLayout(stored);
    } else {
        checkOnly(nullptr);
        oLayout = stored;
    }
}

void TWindowLayout::setOuterSize(int width, int height)
{
    outerWidthSet = width;
    // Fixing the client size stops the user from resizing the window out of the arranged layout.
    window->setFixedSize(clientSizeFor(QSize(width, height)));
}

// The scale relative to the DPI at creation, from the window's width in the
// layout in force. Qt keeps logical sizes across screens of other
// densities, so the width asked for is the width in force.
void TWindowLayout::recomputeScaleFactor()
{
    // A layout read from the settings that is out of range keeps the previous factor rather than
    // indexing past kDesignWidths.
    if (oLayout < Small || oLayout > Large)
        return;
    // Example: with scale 1, a small layout last asked at width 251 gives 251/(1×251) = 1.
    myscalefactor = float(outerWidthSet) / (scale * float(kDesignWidths[oLayout]));
}

void TWindowLayout::setRowControlsVisible(bool visible)
{
    for (QWidget *w : arranged.rowLabelsAndSliders)
        w->setVisible(visible);
}

void TWindowLayout::compactRows(int gap)
{
    const double s = double(myscalefactor) * scale;
    QWidget *rgb = arranged.pnlRGB;
    QWidget *hsv = arranged.pnlHSV;
    const int rowTop = arranged.pnlColorCode->y();
    // Both panels move onto the colour-code row, side by side with a gap of `gap`, at the design
    // widths 70 and 69.
    rgb->setGeometry(rgb->x(), rowTop, rounded(70 * s), hsv->height());
    hsv->setGeometry(rgb->x() + rgb->width() + gap, rowTop, rounded(69 * s), hsv->height());
}

void TWindowLayout::compactMagnifier(int gap)
{
    const double s = double(myscalefactor) * scale;
    const double m = myscalefactor;
    QWidget *rgb = arranged.pnlRGB;
    const int height = rounded(hRGB * m);
    // The magnifier takes the circle's place: at the RGB panel's x, as wide as both panels plus
    // the gap, and with the recorded RGB height.
    arranged.pnlMagnifier->setGeometry(rgb->x(), arranged.pnlCircle->y(), rgb->width() + arranged.pnlHSV->width() + gap,
                                       height);
    // The picture area sits below the panel's header, kept 2 pixels inside the panel's width and
    // height.
    arranged.pnlMagnifierArea->setGeometry(rounded(2 * s), rounded(kMagnifierAreaTop * s) + 1,
                                           arranged.pnlMagnifier->width() - 2,
                                           height - rounded(kMagnifierAreaTop * m) - 2);
}

void TWindowLayout::moveRows(int dy)
{
    for (QWidget *w : arranged.shiftedRowControls)
        w->move(w->x(), w->y() + dy);
}

void TWindowLayout::ChangeLayout(int L)
{
    recomputeScaleFactor();
    // The recorded sizes already include `scale`, so they are multiplied by m alone. The design's
    // own numbers (70, 2, 32, 251 and so on) are multiplied by s, which is m times scale.
    const double s = double(myscalefactor) * scale;
    const double m = myscalefactor;
    QWidget *rgb = arranged.pnlRGB;
    QWidget *hsv = arranged.pnlHSV;
    QWidget *buttons = arranged.pnlButtons;
    QWidget *circle = arranged.pnlCircle;
    QWidget *palette = arranged.pnlPalette;
    QWidget *magnifier = arranged.pnlMagnifier;
    QWidget *image = surface.imgColorWheel();
    // G is the gap between the colour-code panel and the RGB panel. No branch changes the RGB
    // panel's x, so G stays the designed gap at every change.
    const int G = rgb->x() - arranged.pnlColorCode->x() - arranged.pnlColorCode->width();
    // When no item is checked (an unknown stored layout), the window still has the design's large
    // arrangement. The rows shift only when leaving that arrangement, so going from Small to
    // Medium does not move them twice.
    const bool fromLarge = isChecked(Large) || !(isChecked(Small) || isChecked(Medium));

    if (L == Small) {
        // Example: with s = 1 the outer size is 251×223.
        setOuterSize(rounded(kDesignWidths[Small] * s), rounded(kSmallHeight * s));
        setRowControlsVisible(false);
        compactRows(G);
        buttons->hide();
        compactMagnifier(G);
        circle->hide();
        palette->hide();
        // The circle panel is hidden, so the wheel image keeps only a 2-pixel-high strip.
        image->resize(wcir, 2);
        if (fromLarge)
            moveRows(-kRowShift);
        layoutItems[Small]->setChecked(true);
    } else if (L == Medium) {
        // Medium is as wide as the palette plus 10 design pixels, with the height of the large
        // layout.
        setOuterSize(rounded(palette->width() + 10 * s), rounded(hFrm * m));
        setRowControlsVisible(false);
        compactRows(G);
        buttons->show();
        // The buttons align with the palette's right edge and the HSV panel's bottom.
        buttons->move(palette->x() + palette->width() - buttons->width(), hsv->y() + hsv->height() - buttons->height());
        compactMagnifier(G);
        circle->show();
        circle->setGeometry(buttons->x(), circle->y(), buttons->width(),
                            magnifier->height() + rgb->height() - buttons->height() - 1);
        palette->show();
        // The image is square, as wide as the circle panel.
        image->resize(circle->width(), circle->width());
        if (fromLarge)
            moveRows(-kRowShift);
        layoutItems[Medium]->setChecked(true);
    } else if (L == Large) {
        // Large restores every recorded size, scaled by m.
        setOuterSize(rounded(wFrm * m), rounded(hFrm * m));
        setRowControlsVisible(true);
        rgb->setGeometry(rgb->x(), circle->y(), palette->width() - arranged.pnlColorCode->width() - G,
                         rounded(hRGB * m));
        hsv->setGeometry(rgb->x(), arranged.pnlColorCode->y(), rgb->width(), hsv->height());
        buttons->show();
        buttons->setGeometry(palette->x() + palette->width() + G, circle->y(), buttons->width(), rgb->height());
        magnifier->setGeometry(buttons->x(), arranged.pnlColorCode->y(), rounded(wmag * m), rounded(hmag * m));
        arranged.pnlMagnifierArea->setGeometry(rounded(3 * s), rounded(kMagnifierAreaTop * s), rounded(wMagAr * m),
                                               rounded(hMagAr * m));
        circle->show();
        circle->setGeometry(rounded(lcir * m), circle->y(), rounded(wcir * m), rounded(hcir * m));
        palette->show();
        image->resize(circle->size());
        // The rows move back down only when Small or Medium was in force; this reverses the shift
        // made when leaving Large.
        if (isChecked(Small) || isChecked(Medium))
            moveRows(kRowShift);
        layoutItems[Large]->setChecked(true);
    }
    // The surface is redrawn for the new sizes.
    surface.UpdateCircle();
    // Set last: the next recomputeScaleFactor pairs this layout with the width it asked for.
    oLayout = L;
}

// A layout chosen from the menu always leaves the colour opaque.
void TWindowLayout::layoutItemClicked(QAction *sender)
{
    ChangeLayout(sender->data().toInt());
    if (state.alpha() != 255)
        state.makeOpaqueFromHSV();
    // ChangeLayout only sets the new item's mark, so the old mark is cleared here.
    checkOnly(sender);
}

// --- screens of another density ---------------------------------------------

bool TWindowLayout::eventFilter(QObject *, QEvent *event)
{
    // Show arrives at every showing; watchScreenChanges skips a native window that is already
    // connected.
    if (event->type() == QEvent::Show)
        watchScreenChanges();
    return false;
}

// The native window exists only once the window is shown, and a change of
// the frame (the title bar) replaces it.
void TWindowLayout::watchScreenChanges()
{
    QWindow *native = window->windowHandle();
    // A QPointer reads as null once its window is destroyed, so a replacement window is connected.
    if (!native || native == watchedWindow)
        return;
    watchedWindow = native;
    connect(native, &QWindow::screenChanged, this, &TWindowLayout::rebuildPictures);
}

// Qt rescales the window itself and keeps its logical size; the surface is
// redrawn at the new screen's device pixels instead of being stretched (the
// swatch composes its picture for the screen it is painted on).
void TWindowLayout::rebuildPictures()
{
    surface.UpdateCircle();
}

} // namespace tintorello
