// The window storing into the settings image and restoring from it: a first
// run's file, a hand-written file read and written back, the restore rules,
// a window never shown, and SIGTERM ending the program as Exit does.

#include "app/main_window.h"
#include "app/startup.h"
#include "core/code_box.h"
#include "core/editing_core.h"
#include "core/window_fixture.h"
#include "palette/palette_slots.h"
#include "platform/session_end.h"
#include "platform/settings_storage.h"
#include "render/picker_surface.h"
#include "render/swatch_panel.h"
#include "sampling/magnifier.h"
#include "settings/ini_file.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace tintorello {
namespace {

// A missing golden file fails the test but still returns an empty text, so the comparison that
// uses it runs and fails as well.
std::string Golden(const char *name)
{
    const std::string path = std::string(TINTORELLO_SETTINGS_GOLDEN_DIR) + "/" + name;
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes)
        ADD_FAILURE() << "missing golden file " << path;
    return bytes.value_or("");
}

// One run of the program over a settings image.
class ProgramRun {
public:
    // The window reads its settings from image and stores them back into it; dialogs is declared
    // before window, so it is built first and destroyed last.
    explicit ProgramRun(IniFile &image, StartupOptions options = {})
        : window(std::make_unique<TfrmColorPick>(options, dialogs, &image))
    {
    }
    TfrmColorPick &operator*() const { return *window; }
    TfrmColorPick *operator->() const { return window.get(); }

    void show()
    {
        window->show();
        // An ASSERT in a void helper returns only from show, not from the test calling it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Exit from the menu, then the window goes as the program ends.
    void exit()
    {
        // Exit1Click alone already stores the settings, as the SIGTERM test shows without
        // destroying the window.
        window->Exit1Click();
        // Destroying the window ends this run; tests read image only after this.
        window.reset();
    }

private:
    test::FakeDialogs dialogs;
    std::unique_ptr<TfrmColorPick> window;
};

// Where a window of the design's size is centred on the (offscreen) screen.
QPoint CentredPosition(const TfrmColorPick &window)
{
    // The frame geometry includes the decorations, so the outer frame is what gets centred.
    QRect frame = window.frameGeometry();
    frame.moveCenter(QGuiApplication::primaryScreen()->geometry().center());
    return frame.topLeft();
}

TEST(SettingsWindow, AFirstRunWritesEveryKeyWithItsDesignValue)
{
    IniFile image;
    ProgramRun run(image);
    run.show();
    // Without a stored placement the window opens centred.
    EXPECT_EQ(run->pos(), CentredPosition(*run));
    run.exit();
    // The whole file is compared byte for byte, so key order, line ends and every value format
    // count.
    EXPECT_EQ(image.Serialise(), Golden("first_run.ini"));
}

TEST(SettingsWindow, AHandWrittenFileIsRestoredAndWrittenBackWithEveryFormat)
{
    IniFile image = IniFile::Parse(Golden("hand_written.ini"));
    ProgramRun run(image);
    run.show();

    // The hand-written file uses other spellings (yes, 0, CLBLUE, clgreen, 2 for a boolean); the
    // saved file is compared with a separate golden copy below.
    EXPECT_TRUE(run->codeBox().useUpperCase()) << "uppercase=yes";
    EXPECT_FALSE(run->editingCore().alphaMode()) << "AlphaMode=0";
    EXPECT_EQ(run->pickerSurface().displayMode(), 2);
    EXPECT_EQ(run->palettePanel().paletteName(), QStringLiteral("秋天.plt"));
    const PaletteSlots &slotColors = run->palettePanel().slotColors();
    EXPECT_EQ(slotColors[0], RGBToColor(0, 0, 255)) << "mempan1_Color=CLBLUE";
    EXPECT_EQ(slotColors[1], 16711681u) << "mempan2_Color=16711681";
    EXPECT_EQ(slotColors[2], RGBToColor(0, 128, 0)) << "mempan3_Color=clgreen";
    EXPECT_EQ(run->colorState().color(), RGBToColor(18, 52, 86));
    EXPECT_EQ(run->swatchPanel().Caption(), QStringLiteral("颜色 Tintorello"));
    EXPECT_EQ(run->codeBox().notation(), NotationIndex::CSSRGBA);
    const MagnifierSettings magnifier = run->magnifier().settings();
    EXPECT_EQ(magnifier.zoomIndex, 7);
    EXPECT_EQ(magnifier.crosshair, Crosshair::Rectangle) << "Cross1_Checked=N, Rectangle1_Checked=Y";
    EXPECT_EQ(magnifier.average, Averaging::Block3) << "N3x3Average1_Checked=2";
    const QFont font = run->swatchPanel().Font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(run->swatchPanel().fontColor(), QColor(255, 255, 255));

    run.exit();
    EXPECT_EQ(image.Serialise(), Golden("hand_written_saved.ini"));
}

TEST(SettingsWindow, AStoredPlacementMovesTheWindowOnlyWhereItStillFits)
{
    // The desktop size as "WxH", the suffix a NormPos key for this desktop size carries.
    const QString screen = QStringLiteral("%1x%2")
                               .arg(QGuiApplication::primaryScreen()->virtualSize().width())
                               .arg(QGuiApplication::primaryScreen()->virtualSize().height());
    // The logical DPI times the device pixel ratio, rounded, gives the value a matching
    // PixelsPerInch must hold; the "another DPI" case writes twice that.
    const int ppi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch() *
                           QGuiApplication::primaryScreen()->devicePixelRatio());
    const struct {
        const char *what;
        QString keys;
        bool moved;
    } cases[] = {
        {"a position that fits", QStringLiteral("PixelsPerInch=%1\nNormPos=20,30,510,316").arg(ppi), true},
        {"for this desktop size", QStringLiteral("NormPos(%1)=20,30,510,316\nNormPos=5000,0,5490,286").arg(screen),
         true},
        {"saved at another DPI", QStringLiteral("PixelsPerInch=%1\nNormPos=20,30,510,316").arg(ppi * 2), false},
        {"off every monitor", QStringLiteral("NormPos=5000,30,5490,316"), false},
        {"restore switched off", QStringLiteral("FormVersion=-1\nNormPos=20,30,510,316"), false},
    };
    for (const auto &c : cases) {
        IniFile image = IniFile::Parse("[Tintorello]\n" + c.keys.toStdString());
        ProgramRun run(image);
        run.show();
        // A position that fits puts the top-left at 20,30; otherwise the window stays centred as
        // on a first run.
        EXPECT_EQ(run->pos(), c.moved ? QPoint(20, 30) : CentredPosition(*run)) << c.what;
    }
}

TEST(SettingsWindow, FormVersionBelowZeroRestoresNoStoredProperty)
{
    // The stored properties would make the swatch red and the zoom 9; with FormVersion=-1 both
    // stay at their design values.
    IniFile image = IniFile::Parse("[Tintorello]\nFormVersion=-1\npnlColor_Color=clRed\ncbxZoom_ItemIndex=9\n"
                                   "uppercase=FALSE\n");
    ProgramRun run(image);
    run.show();
    EXPECT_EQ(run->colorState().color(), kDesignSwatchColor);
    EXPECT_EQ(run->magnifier().settings().zoomIndex, MagnifierSettings{}.zoomIndex);
    EXPECT_FALSE(run->codeBox().useUpperCase()) << "the extra keys are read all the same";
}

// Started in the tray and ended from there: only FormVersion and the extra
// keys are written; the position and stored properties stay as they were.
TEST(SettingsWindow, AWindowNeverShownKeepsThePreviousPositionAndStoredProperties)
{
    // The window is never shown, so exit writes only FormVersion and the extra keys; the old
    // NormPos, stored properties and uppercase are expected to stay as they were.
    const std::string previous = "[Tintorello]\r\nFormVersion=-1\r\nNormPos=20,30,510,316\r\n"
                                 "pnlColor_Color=clRed\r\nmempan1_Color=clLime\r\nuppercase=FALSE\r\n\r\n";
    IniFile image = IniFile::Parse(previous);
    ProgramRun run(image);
    run.exit();
    const IniFile expected = IniFile::Parse(previous);
    for (const char *key : {"NormPos", "pnlColor_Color", "mempan1_Color", "uppercase"})
        EXPECT_EQ(image.Value("Tintorello", key), expected.Value("Tintorello", key)) << key;
    // FormVersion goes back to 0, so the next run restores again.
    EXPECT_EQ(image.Value("Tintorello", "FormVersion"), "0");
    // displaymode, an extra key absent from the previous file, is written with 1.
    EXPECT_EQ(image.Value("Tintorello", "displaymode"), "1");
    EXPECT_EQ(image.Value("Tintorello", "Flags"), std::nullopt);
    EXPECT_EQ(image.Value("pnlColor_Font", "Name"), std::nullopt);
}

TEST(SettingsWindow, SigtermEndsTheProgramAsExitDoesWithTheSettingsSaved)
{
    IniFile image;
    ProgramRun run(image);
    run.show();
    run->colorState().setColor(RGBToColor(255, 0, 0));
    // endRequested is connected to the same slot the Exit menu item uses, so SIGTERM takes the
    // menu's path.
    platform::EndRequests endRequests;
    QObject::connect(&endRequests, &platform::EndRequests::endRequested, &*run, &TfrmColorPick::Exit1Click);
    // ended.wait runs the event loop until the signal arrives or 5000 ms pass.
    QSignalSpy ended(&endRequests, &platform::EndRequests::endRequested);

    std::raise(SIGTERM);
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(run->isVisible());
    // The red set before SIGTERM is saved by name, and uppercase, absent from the empty image, is
    // written as TRUE.
    EXPECT_EQ(image.Value("Tintorello", "pnlColor_Color"), "clRed");
    EXPECT_EQ(image.Value("Tintorello", "uppercase"), "TRUE");
}

} // namespace
} // namespace tintorello
