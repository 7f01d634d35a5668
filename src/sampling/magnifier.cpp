#include "sampling/magnifier.h"

#include "platform/color_portal.h"
#include "platform/dialogs.h"
#include "platform/pointer_position.h"
#include "platform/wayland_session.h"
#include "render/look.h"
#include "sampling/eyedropper_pictures.h"
#include "sampling/magnifier_widgets.h"
#include "sampling/pick_mode.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <utility>

namespace tintorello {
namespace {

constexpr int kTickMilliseconds = 100;
const QString kGrabHint = QStringLiteral("吸管工具");

// What the empty view says. Where the desktop's own picker takes the colour
// (Wayland), a press hands over to it, and there is no view to fill.
QString howToPick(bool desktopPicks)
{
    return desktopPicks ? QStringLiteral("点击吸管图标，再在屏幕上点击要取的颜色。（由桌面的取色工具取色，不能放大。）")
                        : QStringLiteral("按住拖动吸管图标至任意区域即可放大。");
}

QString zoomCaption(int index)
{
    return QStringLiteral("缩放 x %1").arg(index + 1);
}

} // namespace

TMagnifier::TMagnifier(QWidget *window, ColorState &colorState, platform::Dialogs &dialogsToUse)
    : QObject(window), state(colorState), dialogs(dialogsToUse)
{
    buildPanel(window);
    hintBlocker = new HintBlocker(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kTickMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TMagnifier::Timer1Timer);
    picking = new TPickMode(this);
    connect(picking, &TPickMode::taken, this, &TMagnifier::takePickModeColor);
    // Space on the focused dropper, and Enter, which the window turns into a click.
    connect(btnGrab, &QToolButton::clicked, this, &TMagnifier::startPickMode);
}

TMagnifier::~TMagnifier()
{
    endGrab(true);
    picking->cancel();
}

void TMagnifier::buildPanel(QWidget *window)
{
    pnlMagnifier = look::makePanel(window, "pnlMagnifier", QRect(311, 111, 172, 168));

    btnGrab = look::makeIconButton(pnlMagnifier, "btnGrab", eyedropperIcon(average), kGrabHint, QRect(4, 3, 26, 26));
    btnGrab->installEventFilter(this);

    cbxZoom = new QComboBox(pnlMagnifier);
    cbxZoom->setObjectName("cbxZoom");
    cbxZoom->setGeometry(31, 5, 84, 22);
    cbxZoom->setMaxVisibleItems(kMaxZoom);
    for (int i = 0; i < kMaxZoom; ++i)
        cbxZoom->addItem(zoomCaption(i));
    cbxZoom->setCurrentIndex(MagnifierSettings{}.zoomIndex);

    auto makeLabel = [this](const char *name, const QString &text, QRect geometry, Qt::Alignment alignment) {
        auto *label = new QLabel(text, pnlMagnifier);
        label->setObjectName(name);
        label->setGeometry(geometry);
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    };
    lblX = makeLabel("lblX", QStringLiteral("X :"), QRect(120, 1, 16, 14), Qt::AlignLeft);
    lblY = makeLabel("lblY", QStringLiteral("Y :"), QRect(121, 15, 16, 14), Qt::AlignLeft);
    lblXPos = makeLabel("lblXPos", QString(), QRect(136, 1, 30, 14), Qt::AlignRight);
    lblYPos = makeLabel("lblYPos", QString(), QRect(136, 15, 30, 14), Qt::AlignRight);

    pnlMagnifierArea = new MagnifierArea(pnlMagnifier);
    pnlMagnifierArea->setObjectName("pnlMagnifierArea");
    pnlMagnifierArea->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    areaCaption = new QLabel(howToPick(platform::waylandSession()), pnlMagnifierArea);
    areaCaption->setContentsMargins(6, 0, 6, 0);
    areaCaption->setAlignment(Qt::AlignCenter);
    areaCaption->setWordWrap(true);
    imgMagnifier = new MagnifierView(pnlMagnifierArea);
    imgMagnifier->setObjectName("imgMagnifier");
    imgMagnifier->installEventFilter(this);
    pnlMagnifierArea->setGeometry(3, 32, 167, 134); // places the caption and the view
}

// --- commands ---------------------------------------------------------------

void TMagnifier::connectMenu(const MagnifierMenu &items)
{
    menuItems = items;
    for (int tag = kMinZoom; tag <= kMaxZoom; ++tag)
        connect(items.zoom[static_cast<std::size_t>(tag - 1)], &QAction::triggered, this,
                [this, tag] { zoomItemClicked(tag); });

    // Each group unchecks its other items, as choosing one item does.
    auto connectGroup = [this](const std::array<QAction *, 3> &group, void (TMagnifier::*handler)(int)) {
        auto *exclusive = new QActionGroup(this);
        for (QAction *action : group) {
            exclusive->addAction(action);
            connect(action, &QAction::triggered, this,
                    [this, action, handler] { (this->*handler)(action->data().toInt()); });
        }
    };
    connectGroup(items.crosshair, &TMagnifier::crosshairItemClicked);
    connectGroup(items.averaging, &TMagnifier::averagingItemClicked);

    connect(items.setCoordinates, &QAction::triggered, this, &TMagnifier::SetCoordinates1Click);
    connect(items.resetCoordinates, &QAction::triggered, this, &TMagnifier::ResetCoordinates2Click);
    connect(items.clearZoomWindow, &QAction::triggered, this, &TMagnifier::ClearZoomWindow1Click);
}

void TMagnifier::zoomItemClicked(int tag)
{
    cbxZoom->setCurrentIndex(std::clamp(tag, kMinZoom, kMaxZoom) - 1);
}

void TMagnifier::crosshairItemClicked(int tag)
{
    setCrosshair(tag == int(Crosshair::None)        ? Crosshair::None
                 : tag == int(Crosshair::Rectangle) ? Crosshair::Rectangle
                                                    : Crosshair::Cross);
}

void TMagnifier::averagingItemClicked(int tag)
{
    setAverage(tag == int(Averaging::Block5)   ? Averaging::Block5
               : tag == int(Averaging::Block3) ? Averaging::Block3
                                               : Averaging::OnePixel);
    Timer1->setInterval(kTickMilliseconds);
}

// The menus' check marks follow the choice, however it was made.
void TMagnifier::setCrosshair(Crosshair style)
{
    crosshair = style;
    if (QAction *item = menuItems.crosshair[size_t(style)])
        item->setChecked(true);
}

void TMagnifier::setAverage(Averaging mode)
{
    average = mode;
    btnGrab->setIcon(eyedropperIcon(mode));
    if (QAction *item = menuItems.averaging[size_t(mode)])
        item->setChecked(true);
}

void TMagnifier::SetCoordinates1Click()
{
    ensureScreenAccess();
    if (!screen.reader)
        return;
    const QPoint pointer = screen.reader->pointerPosition();
    rootx = pointer.x();
    rooty = pointer.y();
}

void TMagnifier::ResetCoordinates2Click()
{
    rootx = 0;
    rooty = 0;
}

void TMagnifier::ClearZoomWindow1Click()
{
    QImage cleared = imgMagnifier->picture();
    if (!cleared.isNull())
        cleared.fill(look::kWindowBackground);
    imgMagnifier->setPicture(cleared);
    lblXPos->clear();
    lblYPos->clear();
}

MagnifierSettings TMagnifier::settings() const
{
    return {cbxZoom->currentIndex(), crosshair, average};
}

// A stored zoom outside the list falls back to the nearest item.
void TMagnifier::applySettings(const MagnifierSettings &stored)
{
    cbxZoom->setCurrentIndex(std::clamp(stored.zoomIndex, 0, kMaxZoom - 1));
    setCrosshair(stored.crosshair);
    setAverage(stored.average);
    Timer1->setInterval(kTickMilliseconds);
}

void TMagnifier::storeSettings(Settings &s) const
{
    const MagnifierSettings kept = settings();
    s.cross = kept.crosshair == Crosshair::Cross;
    s.rectangle = kept.crosshair == Crosshair::Rectangle;
    s.noCrosshair = kept.crosshair == Crosshair::None;
    s.averageOff = kept.average == Averaging::OnePixel;
    s.average3 = kept.average == Averaging::Block3;
    s.average5 = kept.average == Averaging::Block5;
    s.zoomIndex = kept.zoomIndex;
}

// The check marks read as the menu shows them: the first checked one wins.
void TMagnifier::restoreStoredProperties(const Settings &s)
{
    const Crosshair style = s.cross ? Crosshair::Cross : s.rectangle ? Crosshair::Rectangle : Crosshair::None;
    const Averaging mode = s.average5 ? Averaging::Block5 : s.average3 ? Averaging::Block3 : Averaging::OnePixel;
    applySettings({s.zoomIndex, style, mode});
}

int TMagnifier::zoom() const
{
    return cbxZoom->currentIndex() + 1;
}

const QImage &TMagnifier::enlargedView() const
{
    return imgMagnifier->picture();
}

// --- the grab ---------------------------------------------------------------

void TMagnifier::setScreenAccess(platform::ScreenAccess access, platform::ColorPortal *portalToUse)
{
    screen = std::move(access);
    screenChosen = true;
    if (portalToUse)
        portal = portalToUse;
    areaCaption->setText(howToPick(screen.usePortal));
}

void TMagnifier::ensureScreenAccess()
{
    if (!screenChosen)
        setScreenAccess(platform::openScreenAccess());
}

void TMagnifier::btnGrabMouseDown(Qt::MouseButton button)
{
    if (button != Qt::LeftButton || grabInProgress || picking->active())
        return;
    ensureScreenAccess();
    if (screen.usePortal) {
        pickWithPortal();
        return;
    }
    if (!screen.reader) {
        tellUnavailable(screen.unavailableReason);
        return;
    }
    colorBeforeGrab = state.color();
    undoBeforeGrab = state.undoStack();
    state.record();
    QApplication::setOverrideCursor(eyedropperCursor(btnGrab->devicePixelRatioF()));
    grabInProgress = true;
    emit grabbingChanged(true);
    // No hint pops up while the pointer passes over the window.
    qApp->installEventFilter(hintBlocker);
    // The pointer and the keys stay ours wherever the pointer goes.
    btnGrab->grabMouse();
    btnGrab->grabKeyboard();
    Timer1->start();
}

void TMagnifier::btnGrabMouseUp()
{
    endGrab(true);
}

// The one way out of a grab. A kept grab leaves its undo entry (the colour
// from before it); a cancelled one restores that colour and drops the entry.
void TMagnifier::endGrab(bool keepColor)
{
    if (!grabInProgress)
        return;
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(hintBlocker);
    btnGrab->releaseMouse();
    btnGrab->releaseKeyboard();
    Timer1->stop();
    grabInProgress = false;
    emit grabbingChanged(false);
    if (!keepColor) {
        state.setColor(colorBeforeGrab);
        state.restoreUndoStack(undoBeforeGrab);
    } else {
        emit colorTaken();
    }
}

// Arrow keys move the pointer by one physical pixel (ten with Shift), for
// the pixel that the hand cannot hit; Esc cancels.
bool TMagnifier::handleGrabKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        endGrab(false);
        return true;
    }
    const int step = (modifiers & Qt::ShiftModifier) ? 10 : 1;
    QPoint move;
    switch (key) {
    case Qt::Key_Left:
        move = {-step, 0};
        break;
    case Qt::Key_Right:
        move = {step, 0};
        break;
    case Qt::Key_Up:
        move = {0, -step};
        break;
    case Qt::Key_Down:
        move = {0, step};
        break;
    default:
        return false;
    }
    screen.reader->movePointer(screen.reader->pointerPosition() + move);
    Timer1Timer(); // shows the new pixel at once
    return true;
}

void TMagnifier::Timer1Timer()
{
    if (!grabInProgress)
        return;
    const QPoint pointer = screen.reader->pointerPosition();
    const CaptureLayout layout = captureLayout(viewPixels(), zoom());
    const int block = blockSize(average);
    const QRect viewArea = layout.around(pointer);
    const QRect blockArea(pointer - QPoint(block / 2, block / 2), QSize(block, block));
    // One capture per tick serves both the sample and the view.
    const QRect area = viewArea.isEmpty() ? blockArea : viewArea.united(blockArea);
    const QImage shot = screen.reader->capture(area);
    const QColor sample = averageColor(shot, pointer - area.topLeft(), block);
    state.setColor(RGBToColor(sample.red(), sample.green(), sample.blue()));
    if (!grabInProgress)
        return;

    lblXPos->setText(QString::number(pointer.x() - rootx));
    lblYPos->setText(QString::number(pointer.y() - rooty));
    Image1 = area == viewArea ? shot : shot.copy(viewArea.translated(-area.topLeft()));
    drawEnlargedView(layout, zoom());
}

// The view's size in device pixels: the screen's pixels are shown Z × Z
// device pixels each, whatever the scale.
QSize TMagnifier::viewPixels() const
{
    return (QSizeF(imgMagnifier->size()) * imgMagnifier->devicePixelRatioF()).toSize();
}

void TMagnifier::drawEnlargedView(const CaptureLayout &layout, int zoomOfLayout)
{
    if (Image1.isNull())
        return;
    capturedLayout = layout;
    capturedZoom = zoomOfLayout;
    const QSize pixels = viewPixels();
    QImage view = enlarge(Image1, pixels);
    invertSegments(view, crosshairSegments(crosshair, shownBlock(layout.size, layout.pointer, pixels)));
    view.setDevicePixelRatio(imgMagnifier->devicePixelRatioF());
    imgMagnifier->setPicture(std::move(view));
    areaCaption->hide();
}

// After a layout change the last capture is shown at the same zoom around the
// same pixel, cut or padded (black) to the new size.
void TMagnifier::recentreView()
{
    if (Image1.isNull())
        return;
    const CaptureLayout layout = captureLayout(viewPixels(), capturedZoom);
    Image1 = Image1.copy(QRect(capturedLayout.pointer - layout.pointer, layout.size));
    drawEnlargedView(layout, capturedZoom);
}

// --- pick mode ----------------------------------------------------------------

// A dialog waiting for an answer keeps every other window's input, the
// loupe's too; pick mode waits until it is answered. An open menu closes.
void TMagnifier::startPickMode()
{
    if (grabInProgress || picking->active() || QApplication::activeModalWidget())
        return;
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    ensureScreenAccess();
    if (screen.usePortal) {
        pickWithPortal();
        portalForPickMode = true;
        return;
    }
    if (!screen.reader) {
        tellUnavailable(screen.unavailableReason);
        return;
    }
    picking->start(*screen.reader, crosshair, average);
}

// One undo entry, as any colour chosen at once.
void TMagnifier::takePickModeColor(TColor color)
{
    state.choose(color);
    emit colorTaken();
    emit pickModeTaken();
}

// --- the desktop's colour picker --------------------------------------------

// One pick at a time: a press, a menu item or a request from a later copy
// while the desktop's picker is open starts nothing; the pick under way
// answers (and a pick-mode request makes it copy its code).
void TMagnifier::pickWithPortal()
{
    if (portal && portal->waiting())
        return;
    portalForPickMode = false;
    if (!portal) {
        portal = new platform::ColorPortal(this);
    }
    disconnect(portal, nullptr, this, nullptr);
    connect(portal, &platform::ColorPortal::picked, this, &TMagnifier::takePickedColor);
    connect(portal, &platform::ColorPortal::failed, this, &TMagnifier::tellUnavailable);
    const QWidget *window = pnlMagnifier->window();
    const QString parent = QGuiApplication::platformName() == QLatin1String("xcb")
                               ? QStringLiteral("x11:") + QString::number(window->winId(), 16)
                               : QString();
    portal->pickColor(parent);
}

// The same set-colour sequence as any discrete change: one undo entry.
void TMagnifier::takePickedColor(const QColor &color)
{
    state.choose(RGBToColor(color.red(), color.green(), color.blue()));
    emit colorTaken();
    if (std::exchange(portalForPickMode, false))
        emit pickModeTaken();
}

// Said once; the dropper's hint keeps the reason afterwards.
void TMagnifier::tellUnavailable(const QString &reason)
{
    btnGrab->setToolTip(Qt::convertFromPlainText(kGrabHint + QLatin1Char('\n') + reason, Qt::WhiteSpaceNoWrap));
    if (toldUnavailable)
        return;
    toldUnavailable = true;
    dialogs.showMessage(pnlMagnifier->window(), reason);
}

// --- picking from the enlarged view -----------------------------------------

void TMagnifier::imgMagnifierMouseDown(Qt::MouseButton button, QPoint position)
{
    if (button != Qt::LeftButton)
        return;
    mousedownflag = true;
    state.record();
    pickViewPixel(position);
}

void TMagnifier::imgMagnifierMouseMove(QPoint position)
{
    if (mousedownflag)
        pickViewPixel(position);
}

void TMagnifier::imgMagnifierMouseUp()
{
    state.record();
    mousedownflag = false;
}

// Where the view has no pixel (nothing captured yet, or the drag left the
// view) the colour stays.
void TMagnifier::pickViewPixel(QPoint position)
{
    const QImage &view = imgMagnifier->picture();
    if (!view.valid(position))
        return;
    const QRgb pixel = view.pixel(position);
    state.setColor(RGBToColor(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}

// --- input ------------------------------------------------------------------

bool TMagnifier::eventFilter(QObject *watched, QEvent *event)
{
    const auto mouse = [event] { return static_cast<const QMouseEvent *>(event); };
    switch (event->type()) {
    // A quick second press comes as a double click; it is a press all the same.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
        if (watched == btnGrab)
            btnGrabMouseDown(mouse()->button());
        else
            imgMagnifierMouseDown(mouse()->button(),
                                  platform::devicePixel(*mouse(), imgMagnifier->devicePixelRatioF()));
        break;
    case QEvent::MouseMove:
        if (watched == imgMagnifier)
            imgMagnifierMouseMove(platform::devicePixel(*mouse(), imgMagnifier->devicePixelRatioF()));
        break;
    case QEvent::Resize:
        if (watched == imgMagnifier)
            recentreView();
        break;
    case QEvent::MouseButtonRelease:
        if (watched == btnGrab) {
            btnGrabMouseUp();
            // The button takes its release, but the end of a grab is no
            // click that would start pick mode.
            const QSignalBlocker noClick(btnGrab);
            static_cast<QObject *>(btnGrab)->event(event);
            return true;
        }
        imgMagnifierMouseUp();
        break;
    case QEvent::KeyPress:
        if (watched == btnGrab && grabInProgress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            return handleGrabKey(key->key(), key->modifiers());
        }
        break;
    default:
        break;
    }
    return false;
}

bool TMagnifier::ticking() const
{
    return Timer1->isActive();
}

QWidget *TMagnifier::view() const
{
    return imgMagnifier;
}

std::vector<QWidget *> TMagnifier::dragSurfaces() const
{
    return {pnlMagnifier, lblX, lblY, lblXPos, lblYPos};
}

} // namespace tintorello
