// Drag steps on the real window as a user makes them, one kind at a time: the
// hue slider, the red slider, the alpha slider and the colour wheel. Each
// step is one mouse move delivered to the control, one pass of the event
// loop that paints what changed, and a round trip to the X server, so the
// server has drawn the step before the next one starts.
//
// Prints per kind the program's CPU time per step, the X server's (when
// XSERVER_PID names it) and the paint events per step by widget class. The
// idle kind moves over a label, which changes nothing: its figures are what
// the harness itself costs a step (the event and the round trip).
// With --callgrind KIND only that drag runs, with callgrind's
// instrumentation on for its steps alone (valgrind --instr-atstart=no).
//
// Usage: bench_steps [--steps N] [--callgrind idle|hue|red|alpha|wheel]

#include "app/main_window.h"
#include "core/editing_core.h"
#include "platform/dialogs.h"
#include "render/channel_slider.h"
#include "render/picker_surface.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>
#include <valgrind/callgrind.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace tintorello;

// Counts the paint events the application delivers, by widget class.
class PaintCounter final : public QObject {
public:
    std::map<std::string, long long> paints;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched->metaObject()->className()];
        return false;
    }
};

double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The X server's CPU time from /proc, or a negative number without one.
double serverSeconds()
{
    const char *pid = std::getenv("XSERVER_PID");
    if (!pid)
        return -1;
    std::ifstream stat(std::string("/proc/") + pid + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i == 14 || i == 15) // utime, stime
            ticks += std::stod(field);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// A left-button mouse event at a point of the target, with the buttons held.
void sendMouse(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Waits until the X server has handled every request sent so far.
void syncWithServer()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) // offscreen
        return;
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

struct Drag {
    QWidget *target;
    std::function<QPointF(int step)> pointAt;
};

Drag dragOf(const std::string &kind, TfrmColorPick &window)
{
    if (kind == "wheel") {
        QWidget *wheel = window.pickerSurface().imgColorWheel();
        const QPointF centre(wheel->height() / 2.0, wheel->height() / 2.0);
        const double radius = wheel->height() / 3.0;
        return {wheel, [centre, radius](int step) {
                    const double angle = step * 0.05;
                    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
                }};
    }
    const ChannelPanels &rows = window.editingCore().panels();
    if (kind == "idle") // a move over a label: what a step costs before anything changes
        return {static_cast<QWidget *>(rows.lblRed), [](int step) { return QPointF(1 + step % 5, 5); }};
    QWidget *slider = kind == "red" ? rows.redSlider : kind == "alpha" ? rows.alphaSlider : rows.hueSlider;
    const int span = slider->width() * 8 / 10;
    const int left = slider->width() / 10;
    const double middle = slider->height() / 2.0;
    // To and fro across the track, three pixels a step: every step moves the value.
    return {slider, [span, left, middle](int step) {
                const int along = (step * 3) % (2 * span);
                return QPointF(left + (along < span ? along : 2 * span - along), middle);
            }};
}

void runDrag(const std::string &kind, int steps, bool underCallgrind)
{
    TfrmColorPick window(StartupOptions{}, platform::standardDialogs());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::printf("%-6s window not exposed\n", kind.c_str());
        return;
    }
    const Drag drag = dragOf(kind, window);
    sendMouse(drag.target, QEvent::MouseButtonPress, drag.pointAt(0), Qt::LeftButton);
    QApplication::processEvents();
    syncWithServer();

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const double program0 = processSeconds(), server0 = serverSeconds();
    if (underCallgrind)
        CALLGRIND_START_INSTRUMENTATION;
    for (int step = 1; step <= steps; ++step) {
        sendMouse(drag.target, QEvent::MouseMove, drag.pointAt(step), Qt::LeftButton);
        QApplication::processEvents();
        syncWithServer();
    }
    if (underCallgrind)
        CALLGRIND_STOP_INSTRUMENTATION;
    const double program = processSeconds() - program0, server = serverSeconds() - server0;
    qApp->removeEventFilter(&counter);
    sendMouse(drag.target, QEvent::MouseButtonRelease, drag.pointAt(steps), Qt::NoButton);

    std::printf("%-6s program %6.3f ms/step", kind.c_str(), program * 1e3 / steps);
    if (server0 >= 0)
        std::printf("  X server %6.3f ms/step", server * 1e3 / steps);
    std::printf("  paints/step:");
    for (const auto &[widgetClass, count] : counter.paints)
        std::printf(" %s %.2f", widgetClass.c_str(), double(count) / steps);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int steps = 400;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--steps")
            steps = std::atoi(argv[i + 1]);
        else if (option == "--callgrind")
            only = argv[i + 1];
    }
    if (!only.empty()) {
        runDrag(only, steps, true);
        return 0;
    }
    for (const char *kind : {"idle", "hue", "red", "alpha", "wheel"})
        runDrag(kind, steps, false);
    return 0;
}
