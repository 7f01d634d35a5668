#pragma once
// What the window benchmarks share: the real window, shown and exposed, and
// mouse events delivered to it as the platform would.

#include "app/main_window.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>

namespace tintorello::bench {

// Shows the window; false (with the benchmark marked skipped) when it never
// appears on screen.
inline bool ShowWindow(TfrmColorPick &window, benchmark::State &state)
{
    window.show();
    if (QTest::qWaitForWindowExposed(&window))
        return true;
    state.SkipWithError("window not exposed");
    return false;
}

// A left-button mouse event at a point of the target, with the buttons held.
inline void SendMouse(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace tintorello::bench
