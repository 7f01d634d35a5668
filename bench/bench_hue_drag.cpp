// One drag step of the hue slider in the real window: UpdateColor, the
// synchronisation of every control, and the repaint of the eight sliders and
// the swatch. Runs offscreen; run it again with QT_SCALE_FACTOR=2 for a
// high-density screen.

#include "app/fmColor.h"
#include "core/editing_core.h"
#include "platform/dialogs.h"
#include "render/swatch_panel.h"
#include "render/tracker.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace tintorello;

class NoDialogs final : public platform::Dialogs {
public:
    std::optional<QColor> askColor(QWidget *, const QColor &) override { return std::nullopt; }
    std::optional<QFont> askFont(QWidget *, const QFont &) override { return std::nullopt; }
    std::optional<QString> askText(QWidget *, const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    void showMessage(QWidget *, const QString &) override {}
};

void HueDragStep(benchmark::State &state)
{
    NoDialogs dialogs;
    TfrmColorPick window(StartupOptions{}, dialogs);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    EditingCore &core = window.editingCore();
    TJvTracker *hue = window.findChild<TJvTracker *>("scrollbarHue");
    const auto sliders = core.sliders();
    QWidget *swatch = window.swatchPanel().imgPanel();
    int step = 0;
    for (auto _ : state) {
        hue->setValue(step++ % 360);
        core.UpdateColor(ChangeSource::HueSaturationSliders);
        for (TJvTracker *slider : sliders)
            if (slider->isVisible())
                slider->repaint();
        swatch->repaint();
    }
    state.SetLabel("device pixel ratio " + std::to_string(window.devicePixelRatioF()));
}
BENCHMARK(HueDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
