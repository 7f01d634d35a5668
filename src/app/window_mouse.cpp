#include "app/window_mouse.h"

#include "model/colour.h"
#include "palette/named_color_list.h"
#include "platform/pointer_position.h"
#include "render/channel_slider.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace tintorello {
namespace {

constexpr int kWheelEditLimit = 254; // also for the hue edit, although its slider reaches 360

bool isOneOf(const QObject *object, const auto &objects)
{
    return std::ranges::find(objects, object) != objects.end();
}

} // namespace

TWindowMouse::TWindowMouse(QWidget *mainWindow, TNamedColorList &colors)
    : QObject(mainWindow), window(mainWindow), namedColors(colors)
{
    // Every control takes its presses and wheel turns first; only an
    // application-wide filter sees them before the control does.
    qApp->installEventFilter(this);
}

TWindowMouse::~TWindowMouse()
{
    qApp->removeEventFilter(this);
}

void TWindowMouse::addDragSurfaces(const std::vector<QWidget *> &surfaces)
{
    dragSurfaces.insert(dragSurfaces.end(), surfaces.begin(), surfaces.end());
}

void TWindowMouse::addWheelEdits(const std::vector<QLineEdit *> &edits)
{
    wheelEdits.insert(wheelEdits.end(), edits.begin(), edits.end());
}

bool TWindowMouse::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        QWidget *under = widgetAt(platform::logicalPixel(window->mapFromGlobal(platform::exactGlobalPosition(*press))));
        if (handOverMisplacedPress(watched, *press, under))
            return true;
        if (dragsTheWindow(watched, under)) {
            FormMouseDown(press->button(), press->scenePosition());
            if (press->button() == Qt::RightButton)
                swallowMenuOfThisPress();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // The right press that moves the window asks for the menu too (on
        // X11 at once): the menu would take the pointer from the move.
        return menuOfPressSwallowed && static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    case QEvent::MouseButtonRelease:
        if (pressTaker && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
            pressTaker->releaseMouse();
            pressTaker = nullptr;
        }
        break;
    case QEvent::Wheel:
        if (!handlesWheel(watched) || qobject_cast<ChannelSlider *>(watched))
            break; // sliders take their own turns
        FormMouseWheel(static_cast<QWidget *>(watched), static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true; // the other controls do not scroll by their own wheel handling
    default:
        break;
    }
    return false;
}

// Qt asks for the menu while it delivers the press, so the press's own
// request is the only one before the event loop turns.
void TWindowMouse::swallowMenuOfThisPress()
{
    menuOfPressSwallowed = true;
    QTimer::singleShot(0, this, [this] { menuOfPressSwallowed = false; });
}

QWidget *TWindowMouse::widgetAt(QPoint windowPixel) const
{
    QWidget *under = window->childAt(windowPixel);
    return under ? under : window;
}

// Qt chooses the widget for a press by the position rounded to whole logical
// pixels: at a device pixel ratio of 2 a press on a widget's last device
// column or row lands on whatever lies beside it. Such a press goes to the
// widget it lies in, which keeps the pointer until the buttons are released.
bool TWindowMouse::handOverMisplacedPress(QObject *watched, const QMouseEvent &press, QWidget *exact)
{
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (handingOver || !receiver || receiver->window() != window)
        return false;
    const QPoint rounded = window->mapFromGlobal(press.globalPosition().toPoint());
    if (exact == widgetAt(rounded))
        return false;
    // As Qt itself maps a press into a widget: the rounded position, with the
    // fraction kept in the position in the window.
    QMouseEvent handed(press.type(), exact->mapFrom(window, rounded), press.scenePosition(), press.globalPosition(),
                       press.button(), press.buttons(), press.modifiers());
    handingOver = true;
    QCoreApplication::sendEvent(exact, &handed);
    handingOver = false;
    if (exact->isVisible() && !QApplication::activePopupWidget()) {
        exact->grabMouse();
        pressTaker = exact;
    }
    return true;
}

// Only a press aimed at the surface itself: a press that a child (the
// magnifier's area, a disabled button) passed on to its panel does not move
// the window.
bool TWindowMouse::dragsTheWindow(QObject *watched, const QWidget *under) const
{
    return (watched == window || isOneOf(watched, dragSurfaces)) && watched == under;
}

bool TWindowMouse::handlesWheel(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && (widget == window || window->isAncestorOf(widget));
}

void TWindowMouse::FormMouseDown(Qt::MouseButton button, QPointF pressInWindow)
{
    emit moveRequested(button, pressInWindow);
}

void TWindowMouse::FormMouseWheel(QWidget *target, int delta)
{
    if (delta == 0)
        return; // a sideways turn
    const bool up = delta > 0;
    for (QWidget *w = target; w && w != window; w = w->parentWidget()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && isOneOf(edit, wheelEdits)) {
            wheelEdit(edit, up);
            return;
        }
        // The notation and zoom lists ignore the wheel.
        if (auto *list = qobject_cast<QComboBox *>(w); list && list == namedColors.list()) {
            wheelNamedColors(up);
            return;
        }
    }
}

// Setting the text runs the edit's change handler, where it has one.
void TWindowMouse::wheelEdit(QLineEdit *edit, bool up)
{
    const auto number = StrToInt(edit->text().toStdString());
    if (!number)
        return;
    if (up && *number <= kWheelEditLimit)
        edit->setText(QString::number(*number + 1));
    else if (!up && *number > 0)
        edit->setText(QString::number(*number - 1));
}

void TWindowMouse::wheelNamedColors(bool up)
{
    QComboBox *list = namedColors.list();
    const int row = list->currentIndex();
    if (up && row > 0)
        list->setCurrentIndex(row - 1);
    else if (!up && row < list->count() - 1)
        list->setCurrentIndex(row + 1);
    if (list->currentIndex() >= 0)
        namedColors.cbxColorsChange();
}

} // namespace tintorello
