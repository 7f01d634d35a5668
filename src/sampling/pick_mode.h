#pragma once
// Pick mode: a small loupe follows the pointer anywhere on the screen and
// shows the enlarged pixels around it, the crosshair and the code of the
// colour under it. A click, Enter or Space takes that colour; Esc or a
// right click cancels; the arrow keys move the pointer one pixel (ten with
// Shift). Unlike the dropper's press and drag, nothing changes until the
// colour is taken.

#include "model/colour.h"
#include "platform/pointer_hold.h"
#include "platform/screen.h"
#include "sampling/magnifier_math.h"

#include <QColor>
#include <QObject>
#include <QTimer>

#include <functional>

namespace tintorello {

class PickLoupe;

class TPickMode : public QObject {
    Q_OBJECT
public:
    // The code shown for a colour: the notation the user chose.
    using CodeOf = std::function<QString(TColor)>;

    explicit TPickMode(QObject *parent);
    ~TPickMode() override;

    void setCodeOf(CodeOf code) { codeOf = std::move(code); }
    // Follows the pointer until a colour is taken or the pick is cancelled.
    // The reader stays the caller's and must outlive the pick.
    void start(platform::ScreenReader &reader, Crosshair style, Averaging mode);
    void cancel();
    bool active() const { return reader != nullptr; }
    // The loupe window (none before the first pick).
    QWidget *loupe() const;

signals:
    void taken(TColor color);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void holdInput();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void handlePress(Qt::MouseButton button);
    void take();
    void end();

    CodeOf codeOf;
    platform::ScreenReader *reader = nullptr;
    Crosshair crosshair = Crosshair::Cross;
    Averaging average = Averaging::OnePixel;
    PickLoupe *window = nullptr; // a window of its own, made at the first pick
    QTimer ticks;
    platform::PointerHold input;
    bool inputHeld = false;
    int ticksWithoutInput = 0;
    QColor sample;
};

} // namespace tintorello
