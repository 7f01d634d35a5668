#pragma once
// The main window's own mouse handling: dragging the window by its panels
// and labels (`FormMouseDown`) and the mouse wheel over its controls
// (`FormMouseWheel`).

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <vector>

class QComboBox;
class QMouseEvent;
class QLineEdit;
class QWidget;

namespace tintorello {

class TNamedColorList;

class TWindowMouse : public QObject {
    Q_OBJECT
public:
    TWindowMouse(QWidget *window, TNamedColorList &namedColors);
    ~TWindowMouse() override;

    // A press on one of these (or on the window between them) moves the
    // window; every other control keeps its own mouse handling.
    void addDragSurfaces(const std::vector<QWidget *> &surfaces);
    // Edits whose number the wheel steps.
    void addWheelEdits(const std::vector<QLineEdit *> &edits);

    // Asks for the window to move with the pointer, for any mouse button.
    void FormMouseDown(Qt::MouseButton button, QPointF pressInWindow);
    // One wheel turn over `target` (the widget under the pointer), up when
    // delta is positive.
    void FormMouseWheel(QWidget *target, int delta);

signals:
    // A press asks to move the window with the pointer while button is held.
    // pressInWindow: where the press was, in the window's logical coordinates.
    void moveRequested(Qt::MouseButton button, QPointF pressInWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void swallowMenuOfThisPress();
    QWidget *widgetAt(QPoint windowPixel) const;
    // `exact` and `under`: the widget the press lies in, found at its exact position.
    bool handOverMisplacedPress(QObject *watched, const QMouseEvent &press, QWidget *exact);
    bool dragsTheWindow(QObject *watched, const QWidget *under) const;
    bool handlesWheel(QObject *watched) const;
    static void wheelEdit(QLineEdit *edit, bool up);
    void wheelNamedColors(bool up);

    QWidget *window;
    TNamedColorList &namedColors;
    std::vector<const QWidget *> dragSurfaces;
    std::vector<const QLineEdit *> wheelEdits;
    QPointer<QWidget> pressTaker; // holds the pointer after a handed-over press
    bool handingOver = false;
    bool menuOfPressSwallowed = false;
};

} // namespace tintorello
