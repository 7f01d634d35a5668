// One drag step of the hue slider in the real window, as a user makes it: one
// mouse move delivered to the slider (which sets the hue, synchronises every
// control and asks for repaints), then one pass of the event loop that paints
// what changed. Runs offscreen unless QT_QPA_PLATFORM says otherwise; run it
// with QT_SCALE_FACTOR=2 for a high-density screen and with
// QT_QPA_PLATFORM=xcb for a real X server.

#include "app/main_window.h"
#include "bench_window.h"
#include "platform/dialogs.h"
#include "render/channel_slider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace tintorello;

// Counts the paint events the application delivers.
class PaintCounter final : public QObject {
public:
    long long paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void HueDragStep(benchmark::State &state)
{
    TfrmColorPick window(StartupOptions{}, platform::standardDialogs()); // none opens during a drag
    if (!bench::ShowWindow(window, state))
        return;
    auto *hue = window.findChild<ChannelSlider *>("scrollbarHue");
    const QPointF middle(hue->width() / 2.0, hue->height() / 2.0);
    bench::SendMouse(hue, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    QApplication::processEvents();

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    const int span = hue->width() * 8 / 10;
    int step = 0;
    for (auto _ : state) {
        const double x = hue->width() / 10.0 + (step++ * 7) % span;
        bench::SendMouse(hue, QEvent::MouseMove, QPointF(x, middle.y()), Qt::LeftButton);
        QApplication::processEvents();
    }
    qApp->removeEventFilter(&counter);
    bench::SendMouse(hue, QEvent::MouseButtonRelease, middle, Qt::NoButton);

    state.counters["paints/step"] = benchmark::Counter(static_cast<double>(counter.paints) / step);
    state.SetLabel(QApplication::platformName().toStdString() + ", device pixel ratio " +
                   std::to_string(window.devicePixelRatioF()).substr(0, 4));
}
BENCHMARK(HueDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
