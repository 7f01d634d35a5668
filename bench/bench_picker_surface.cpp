// The picker surface: generating each picture at the design size and larger,
// and one drag step on the colour wheel in the real window (the mapping,
// UpdateColor, and one pass of the event loop that repaints what changed;
// the wheel itself is not regenerated while the value stays). Offscreen
// unless QT_QPA_PLATFORM says otherwise; run it with QT_SCALE_FACTOR=2 for a
// high-density screen.

#include "app/main_window.h"
#include "bench_window.h"
#include "platform/dialogs.h"
#include "render/picker_surface.h"
#include "render/surface_pixels.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tintorello;

const RGBTriple kBackground = MakeRGBTriple(200, 200, 200);

void BuildWheel(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildWheelBitmap(size, 200, kBackground));
}
void BuildSVSquare(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildSVSquareBitmap(size, 200, kBackground));
}
void BuildHSVRect(benchmark::State &state)
{
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildHSVRectBitmap(size, kBackground));
}
BENCHMARK(BuildWheel)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildSVSquare)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildHSVRect)->Arg(106)->Arg(212)->Arg(512)->Unit(benchmark::kMicrosecond);

void WheelDragStep(benchmark::State &state)
{
    TfrmColorPick window(StartupOptions{}, platform::standardDialogs()); // none opens during a drag
    if (!bench::ShowWindow(window, state))
        return;
    TPickerSurface &surface = window.pickerSurface();
    QWidget *wheel = surface.imgColorWheel();
    const QPointF centre(wheel->height() / 2.0, wheel->height() / 2.0);
    bench::SendMouse(wheel, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    QApplication::processEvents();
    const int drawnValue = surface.drawnValue();

    // Round the wheel at two thirds of its radius, a little further each step.
    const double radius = wheel->height() / 3.0;
    int step = 0;
    for (auto _ : state) {
        const double angle = step++ * 0.05;
        bench::SendMouse(wheel, QEvent::MouseMove, centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)),
                         Qt::LeftButton);
        QApplication::processEvents();
    }
    bench::SendMouse(wheel, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    if (surface.drawnValue() != drawnValue)
        state.SkipWithError("the wheel was regenerated during its own drag");
    state.SetLabel(QApplication::platformName().toStdString() + ", device pixel ratio " +
                   std::to_string(window.devicePixelRatioF()).substr(0, 4));
}
BENCHMARK(WheelDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
