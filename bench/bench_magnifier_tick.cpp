// One tick of the eyedropper on the real X server, as it runs 10 times a
// second while the dropper is held: capture of the screen around the
// pointer, enlargement, crosshair, and the synchronisation of every control
// with the painting it causes. Capture alone is measured beside it, for its
// share of the tick. Needs QT_QPA_PLATFORM=xcb and a display.

#include "app/main_window.h"
#include "bench_window.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "sampling/magnifier.h"
#include "sampling/magnifier_math.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace tintorello;

const QSize kView(165, 132);

// The pointer rests in the middle of the screen, away from the window.
QPoint restingPointer()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return screen.center() + QPoint(screen.width() / 4, screen.height() / 4);
}

bool onX11(benchmark::State &state)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return true;
    state.SkipWithError("needs the X server: QT_QPA_PLATFORM=xcb");
    return false;
}

// Arguments: zoom factor, sampling mode (0 one pixel, 2 a 5 × 5 mean).
void Tick(benchmark::State &state)
{
    if (!onX11(state))
        return;
    TfrmColorPick window(StartupOptions{}, platform::standardDialogs()); // none opens during a grab
    if (!bench::ShowWindow(window, state))
        return;
    TMagnifier &magnifier = window.magnifier();
    magnifier.applySettings({int(state.range(0)) - 1, Crosshair::Cross, Averaging(state.range(1))});
    platform::ScreenAccess access = platform::openScreenAccess();
    access.reader->movePointer(restingPointer());
    magnifier.setScreenAccess(std::move(access));
    magnifier.btnGrabMouseDown(Qt::LeftButton);
    QApplication::processEvents();
    for (auto _ : state) {
        magnifier.Timer1Timer();
        QApplication::processEvents(); // the repaints the tick asked for
    }
    magnifier.btnGrabMouseUp();
}
BENCHMARK(Tick)->Args({4, 2})->Args({1, 2})->Unit(benchmark::kMicrosecond);

// The capture of one tick alone: the view's rectangle joined with the block.
void Capture(benchmark::State &state)
{
    if (!onX11(state))
        return;
    auto reader = platform::openScreenAccess().reader;
    const QPoint pointer = restingPointer();
    const CaptureLayout layout = captureLayout(kView, int(state.range(0)));
    const QRect area = layout.around(pointer).united(QRect(pointer - QPoint(2, 2), QSize(5, 5)));
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->capture(area));
    state.SetLabel(std::to_string(area.width()) + "x" + std::to_string(area.height()) + " pixels");
}
BENCHMARK(Capture)->Arg(4)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
