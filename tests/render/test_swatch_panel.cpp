// The swatch picture (checkerboard, blend, text placement) and the swatch
// panel's text commands, with dialogs answered by a fake and once by Qt's own.

#include "platform/dialogs.h"
#include "render/swatch_panel.h"
#include "support/modal_dialog.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QInputDialog>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <vector>

namespace tintorello {
namespace {

// The swatch's design size; a fresh panel and the plain looks all use it.
const QSize kDesignSize(kDesignSwatchWidth, kDesignSwatchHeight);
const TColor kRoyalBlue = RGBToColor(65, 105, 225);

// A look without text at the design size, so the pixels depend only on colour, alpha and the
// checkerboard.
SwatchLook PlainLook(TColor color, int alpha)
{
    SwatchLook look;
    look.size = kDesignSize;
    look.color = color;
    look.alpha = alpha;
    look.useText = false;
    return look;
}

// ---------------------------------------------------------------------------
// Pixels

TEST(ComposeSwatch, TransparentColourShowsOnlyTheCheckerboard)
{
    const QImage picture = ComposeSwatch(PlainLook(RGBToColor(200, 10, 30), 0));
    ASSERT_EQ(picture.size(), kDesignSize);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The checkerboard cells are 10 pixels. A cell whose column and row indices add up to
            // an odd number is light 255, otherwise dark 192. For example, (15, 3) gives 1 + 0,
            // which is odd, so 255.
            const int level = (x / 10 + y / 10) % 2 != 0 ? 255 : 192;
            ASSERT_EQ(picture.pixel(x, y), qRgb(level, level, level)) << "at " << x << "," << y;
        }
}

TEST(ComposeSwatch, OpaqueColourIsAPlainFill)
{
    // At alpha 255 no checkerboard shows through anywhere.
    const QImage picture = ComposeSwatch(PlainLook(kRoyalBlue, 255));
    ASSERT_EQ(picture.size(), kDesignSize);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), qRgb(65, 105, 225)) << "at " << x << "," << y;
}

// Royal blue over the checkerboard. The dark cells are already faded before
// the blend (alpha 128: 192 - Round(96.38) = 96, alpha 64: 144); a blend of
// plain grey 192 would give 128, 148, 188 for the alpha 128 dark cell.
// A platform blend may round either way (tolerance 1); ComposeSwatch rounds
// the exact value to nearest, so the table holds exact values.
constexpr int kBlendTolerance = 0;

struct BlendCase {
    int alpha;
    QPoint at;
    int r, g, b;
};

TEST(ComposeSwatch, TranslucentColourIsBlendedOverTheFadedCheckerboard)
{
    // Worked alpha 128 dark case: red is (65 * 128 + 96 * 127) / 255 = 80.44 → 80, and blue is
    // (225 * 128 + 96 * 127) / 255 = 160.75 → 161. Light case: red is (65 * 128 + 255 * 127) / 255
    // = 159.63 → 160.
    const BlendCase cases[] = {
        {128, {0, 0}, 80, 101, 161},    // dark cell enters at 96
        {128, {10, 0}, 160, 180, 240},  // light cell enters at 255
        {64, {95, 95}, 124, 134, 164},  // bottom-right: dark cell (9 + 9 even), enters at 144
        {64, {95, 105}, 207, 217, 247}, // light cell (9 + 10 odd)
    };
    for (const BlendCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " at " << c.at.x() << "," << c.at.y());
        const QRgb pixel = ComposeSwatch(PlainLook(kRoyalBlue, c.alpha)).pixel(c.at);
        EXPECT_NEAR(qRed(pixel), c.r, kBlendTolerance);
        EXPECT_NEAR(qGreen(pixel), c.g, kBlendTolerance);
        EXPECT_NEAR(qBlue(pixel), c.b, kBlendTolerance);
    }
}

// ---------------------------------------------------------------------------
// Text placement: red text on white, found as the non-grey pixels (the
// checkerboard and the white swatch are grey).

struct InkBand {
    int top, bottom, left, right;
};

// Any pixel with unequal channels counts as ink, so the red text and its anti-aliased edges count,
// while the grey checkerboard and the white fill do not.
bool IsInk(QRgb pixel)
{
    return qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
}

// Bounding boxes of the runs of consecutive rows holding ink.
std::vector<InkBand> InkBands(const QImage &picture)
{
    // A row with no ink closes the current band. The first ink row after such a gap opens a new
    // band, and each further ink row extends the band's bottom and widens its left and right
    // edges.
    std::vector<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < picture.height(); ++y) {
        // Starting at left = width and right = -1 means right < 0 after the scan exactly when the
        // row held no ink.
        int left = picture.width(), right = -1;
        for (int x = 0; x < picture.width(); ++x)
            if (IsInk(picture.pixel(x, y))) {
                left = std::min(left, x);
                right = x;
            }
        if (right < 0) {
            inBand = false;
            continue;
        }
        if (!inBand)
            bands.push_back({y, y, left, right});
        InkBand &band = bands.back();
        band = {band.top, y, std::min(band.left, left), std::max(band.right, right)};
        inBand = true;
    }
    return bands;
}

struct PlacementCase {
    const char *name;
    bool alphaMode;
    int alpha;
    std::vector<int> textTops; // top edges of the text copies, top to bottom
};

TEST(ComposeSwatch, TextCopiesSitAtFractionsOfTheWidth)
{
    // Alpha mode puts the opaque text in the upper third. When the colour is not opaque a lower
    // copy shows as well, and without alpha mode a single copy sits in the middle.
    const PlacementCase cases[] = {
        {"alpha mode, opaque: upper third", true, 255, {27}},
        {"no alpha mode: middle", false, 255, {43}},
        {"alpha mode, transparent: upper and lower copy", true, 0, {27, 58}},
        {"alpha mode, translucent: lower copy shows through", true, 128, {27, 58}},
    };
    SwatchLook look;
    look.size = kDesignSize;
    // A white fill keeps every non-text pixel grey, so IsInk finds only the red text.
    look.color = RGBToColor(255, 255, 255);
    look.caption = QStringLiteral("Tintorello");
    look.font = DefaultSwatchFont();
    look.textColor = QColor(255, 0, 0);
    const QFontMetrics metrics(look.font);
    const int textWidth = metrics.horizontalAdvance(look.caption);
    // The text is centred with halves rounded to even; a free width of 45 gives 22.5, which
    // becomes 22.
    const int textLeft = RoundHalfEven((kDesignSize.width() - textWidth) / 2.0);

    for (const PlacementCase &c : cases) {
        SCOPED_TRACE(c.name);
        look.alphaMode = c.alphaMode;
        look.alpha = c.alpha;
        const std::vector<InkBand> bands = InkBands(ComposeSwatch(look));
        // There is one ink band per text copy, and only if the copies do not touch.
        ASSERT_EQ(bands.size(), c.textTops.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "copy at " << c.textTops[i]);
            // "Tintorello" has no descenders: its ink ends on the baseline.
            EXPECT_GE(bands[i].top, c.textTops[i]);
            // The bottom of the ink is expected at the baseline (top + ascent - 1), with one pixel
            // of tolerance.
            EXPECT_NEAR(bands[i].bottom, c.textTops[i] + metrics.ascent() - 1, 1);
            // The one pixel of slack on the left allows for anti-aliasing on the first glyph's
            // edge.
            EXPECT_GE(bands[i].left, textLeft - 1);
            EXPECT_LE(bands[i].right, textLeft + textWidth);
        }
    }
}

// ---------------------------------------------------------------------------
// The panel

class FakeDialogs final : public platform::Dialogs {
public:
    // The fake records what each dialog was offered or asked and returns the canned answer;
    // nullopt plays the part of Cancel.
    std::optional<QFont> fontAnswer;
    std::optional<QString> textAnswer;
    std::optional<QFont> offeredFont;
    QStringList textQuestion; // title, prompt, proposed text

    // Dialogs the panel's text commands do not use answer as cancelled or do nothing.
    std::optional<QColor> askColor(QWidget *, const QColor &) override { return std::nullopt; }
    std::optional<QFont> askFont(QWidget *, const QFont &initial) override
    {
        offeredFont = initial;
        return fontAnswer;
    }
    std::optional<QString> askText(QWidget *, const QString &title, const QString &prompt,
                                   const QString &proposed) override
    {
        textQuestion = {title, prompt, proposed};
        return textAnswer;
    }
    void showMessage(QWidget *, const QString &) override {}
    std::optional<platform::FileChoice> askOpenFile(QWidget *, const QStringList &) override { return std::nullopt; }
    std::optional<platform::FileChoice> askSaveFile(QWidget *, const QStringList &) override { return std::nullopt; }
};

class SwatchPanelTest : public ::testing::Test {
protected:
    // The members are declared so that window, dialogs and state are built before the panel that
    // takes them, and destroyed after it.
    QWidget window;
    FakeDialogs dialogs;
    // The alpha expectedPicture draws with; tests that change it also pass the same value to
    // state.
    int alpha = 255;
    ColorState state;
    TSwatchPanel panel{&window, state, dialogs};

    // What the swatch must show for the panel's present settings and alpha.
    QImage expectedPicture() const
    {
        // Builds the expectation from the panel's own getters at the image's current size, so a
        // match means the panel drew what its settings say.
        return ComposeSwatch({panel.imgPanel()->size(), state.color(), alpha, panel.alphaMode(), panel.useText(),
                              panel.Caption(), panel.Font(), panel.fontColor()});
    }

    void trigger(const char *popupItem)
    {
        // Popup items are found by object name among the menu's children; a missing item fails the
        // assertion and ends this helper.
        QAction *action = panel.pupColorPanel()->findChild<QAction *>(QString::fromLatin1(popupItem));
        ASSERT_NE(action, nullptr) << popupItem;
        action->trigger();
    }
};

TEST_F(SwatchPanelTest, StartsWithTheDesignLook)
{
    EXPECT_EQ(panel.pnlColor()->parentWidget(), &window);
    EXPECT_EQ(panel.pnlColor()->size(), kDesignSize);
    EXPECT_EQ(state.color(), kDesignSwatchColor);
    EXPECT_EQ(panel.Caption(), "Tintorello");
    EXPECT_EQ(panel.fontColor(), QColor(Qt::black));
    EXPECT_EQ(panel.Font().pixelSize(), 13);
    EXPECT_TRUE(panel.Font().bold());
    EXPECT_TRUE(panel.UseText()->isChecked());

    // The picture is compared after an explicit redraw.
    panel.redraw();
    EXPECT_EQ(panel.picture(), expectedPicture());
}

TEST_F(SwatchPanelTest, PopupMenuListsTheTextCommandsAndOpensOnRightClick)
{
    QStringList names;
    for (const QAction *action : panel.pupColorPanel()->actions())
        names << action->objectName();
    // Item order as shown in the menu; N13 is the separator at index 4.
    EXPECT_EQ(names, QStringList({"setTextcolortoWhite1", "setTextcolortoBlack1", "setTextColortoContrastColor1",
                                  "setTextcolortotheinverseoftheBGcolor1", "N13", "UseTextinColorFrame1", "ChangeFont2",
                                  "ChangeText1"}));
    EXPECT_TRUE(panel.pupColorPanel()->actions().at(4)->isSeparator());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint at(5, 5);
    // The context menu event is sent straight to the image, as a right click would deliver it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel.imgPanel()->mapToGlobal(at));
    QApplication::sendEvent(panel.imgPanel(), &event);
    EXPECT_TRUE(panel.pupColorPanel()->isVisible());
    // The popup is hidden so no visible menu outlives the test.
    panel.pupColorPanel()->hide();
}

struct TextColourCase {
    const char *popupItem;
    TColor background;
    QColor expected;
};

TEST_F(SwatchPanelTest, TextColourCommandsSetAFixedColourAndRedraw)
{
    // Contrast picks white for grey 128 and black for grey 129, so its threshold lies between
    // them. The inverse of (65, 105, 225) is 255 minus each channel: (190, 150, 30).
    const TextColourCase cases[] = {
        {"setTextcolortoWhite1", kRoyalBlue, QColor(255, 255, 255)},
        {"setTextcolortoBlack1", kRoyalBlue, QColor(0, 0, 0)},
        {"setTextColortoContrastColor1", RGBToColor(128, 128, 128), QColor(255, 255, 255)},
        {"setTextColortoContrastColor1", RGBToColor(129, 129, 129), QColor(0, 0, 0)},
        {"setTextcolortotheinverseoftheBGcolor1", kRoyalBlue, QColor(190, 150, 30)},
    };
    // With alpha 128 the picture includes the checkerboard blend, and expectedPicture uses the
    // same alpha.
    alpha = 128;
    state.setAlpha(alpha);
    for (const TextColourCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.popupItem << " on " << std::hex << c.background);
        // The text colour is reset each round, so each command has to set it itself.
        panel.setFontColor(QColor(1, 2, 3));
        state.setColor(c.background);
        trigger(c.popupItem);
        EXPECT_EQ(panel.fontColor(), c.expected);
        EXPECT_EQ(panel.picture(), expectedPicture());
    }
}

// The hint over the swatch: the contrast with white, black and the text
// colour, made for the colour of the moment (alpha laid over the background).
TEST_F(SwatchPanelTest, TheHintShowsTheContrastWithWhiteBlackAndTheText)
{
    // Sends a tooltip help event to the image, then reads the shown tooltip's HTML as plain text
    // with whitespace collapsed.
    const auto hint = [this] {
        QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), panel.imgPanel()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(panel.imgPanel(), &ask);
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        return shown.toPlainText().simplified();
    };
    state.setColor(RGBToColor(0x77, 0x77, 0x77));
    panel.setTextColor(Qt::white);
    EXPECT_EQ(hint(),
              QStringLiteral("对比度 (WCAG 2) 比值 AA AA 大字 AAA AAA 大字 白色 4.48:1 ✗ ✓ ✗ ✗ 黑色 4.69:1 ✓ ✓ ✗ ✓ "
                             "文本颜色 4.48:1 ✗ ✓ ✗ ✗"));
    // Black at alpha 128 is judged as laid over the background, giving 4.00 against white. With
    // alpha mode off the same black counts as opaque, giving 21.00.
    state.setColor(RGBToColor(0, 0, 0));
    state.setAlpha(128);
    EXPECT_TRUE(hint().contains(QStringLiteral("白色 4.00:1 ✗ ✓ ✗ ✗"))) << hint().toStdString();
    panel.setAlphaMode(false);
    EXPECT_TRUE(hint().contains(QStringLiteral("白色 21.00:1 ✓ ✓ ✓ ✓"))) << "alpha off: opaque";
    // Hides the tooltip so it does not stay open after the test.
    QToolTip::hideText();
}

TEST_F(SwatchPanelTest, SwitchingTheTextBackOnRestoresTheDefaultText)
{
    // Records every useTextChanged value in the order it is sent.
    std::vector<bool> hookCalls;
    QObject::connect(&panel, &TSwatchPanel::useTextChanged, [&](bool on) { hookCalls.push_back(on); });
    panel.setCaption(QStringLiteral("My text"));
    QAction *popupItem = panel.pupColorPanel()->findChild<QAction *>(QStringLiteral("UseTextinColorFrame1"));

    // Switching the text off empties the caption and draws the plain swatch at alpha 255.
    panel.UseText()->trigger(); // from the main menu
    EXPECT_FALSE(panel.useText());
    EXPECT_FALSE(panel.UseText()->isChecked());
    EXPECT_FALSE(popupItem->isChecked());
    EXPECT_EQ(panel.Caption(), "");
    EXPECT_EQ(panel.picture(), ComposeSwatch(PlainLook(state.color(), 255)));

    // Switching it on again restores the default text, not the earlier "My text", and both menu
    // items follow the state.
    popupItem->trigger(); // from the swatch's menu
    EXPECT_TRUE(panel.useText());
    EXPECT_TRUE(panel.UseText()->isChecked());
    EXPECT_TRUE(popupItem->isChecked());
    EXPECT_EQ(panel.Caption(), "Tintorello");
    EXPECT_EQ(panel.picture(), expectedPicture());
    // Exactly one signal is sent per switch.
    EXPECT_EQ(hookCalls, std::vector<bool>({false, true}));
}

struct ChangeTextCase {
    const char *name;
    std::optional<QString> answer;
    QString expected;
};

TEST_F(SwatchPanelTest, ChangeTextKeepsTheOldTextWhenCancelled)
{
    // An empty confirmed answer gives an empty caption, yet the text stays switched on.
    const ChangeTextCase cases[] = {
        {"confirmed", QStringLiteral("色样"), QStringLiteral("色样")},
        {"cancelled", std::nullopt, QStringLiteral("Old")},
        {"confirmed empty", QString(), QString()},
    };
    for (const ChangeTextCase &c : cases) {
        SCOPED_TRACE(c.name);
        panel.setCaption(QStringLiteral("Old"));
        dialogs.textAnswer = c.answer;
        trigger("ChangeText1");
        // The dialog is given the title, the prompt and the present caption as the proposed text.
        EXPECT_EQ(dialogs.textQuestion, QStringList({"Tintorello", "请输入您的显示文本", "Old"}));
        EXPECT_EQ(panel.Caption(), c.expected);
        EXPECT_TRUE(panel.useText());
        EXPECT_EQ(panel.picture(), expectedPicture());
    }
}

TEST_F(SwatchPanelTest, CancelledFontDialogStillRedrawsUnchanged)
{
    const QFont before = panel.Font();
    // The colour changes before the cancelled dialog, so a matching picture shows the panel redrew
    // even though the font stayed the same.
    state.setColor(RGBToColor(10, 200, 30));
    dialogs.fontAnswer = std::nullopt;
    trigger("ChangeFont2");
    EXPECT_EQ(dialogs.offeredFont, before);
    EXPECT_EQ(panel.Font(), before);
    EXPECT_EQ(panel.picture(), expectedPicture());
}

TEST_F(SwatchPanelTest, ConfirmedFontKeepsTheTextColour)
{
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(20);
    dialogs.fontAnswer = chosen;
    panel.setFontColor(QColor(200, 0, 0));
    // The main menu's font command; the popup's ChangeFont2 leads to the same dialog.
    panel.ChangeFont1()->trigger();
    EXPECT_EQ(panel.Font(), chosen);
    EXPECT_EQ(panel.fontColor(), QColor(200, 0, 0));
    EXPECT_EQ(panel.picture(), expectedPicture());
}

TEST_F(SwatchPanelTest, PictureFollowsThePanelSize)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    state.setAlpha(alpha);
    // The image is expected to fill the resized frame, with a picture drawn at the new size.
    panel.pnlColor()->resize(48, 53);
    EXPECT_EQ(panel.imgPanel()->geometry(), panel.pnlColor()->rect());
    EXPECT_EQ(panel.picture(), expectedPicture());
}

using test::whenModal;

struct RealInputCase {
    const char *name;
    bool accept;
    QString expected;
};

TEST(SwatchPanelWithQtDialogs, ChangeTextAsksThroughTheInputBox)
{
    const RealInputCase cases[] = {
        {"confirmed", true, QStringLiteral("新文本")},
        {"cancelled", false, QStringLiteral("Old")},
    };
    for (const RealInputCase &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        ColorState state;
        TSwatchPanel panel(&window, state, platform::standardDialogs());
        panel.setCaption(QStringLiteral("Old"));
        // The callback answers the real input dialog when it opens: it checks the question, types
        // new text, then accepts or rejects. A rejected dialog keeps "Old" even though its text
        // had been changed.
        whenModal<QInputDialog>([&c](QInputDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Tintorello");
            EXPECT_EQ(dialog->labelText(), "请输入您的显示文本");
            EXPECT_EQ(dialog->textValue(), "Old");
            dialog->setTextValue(QStringLiteral("新文本"));
            if (c.accept)
                dialog->accept();
            else
                dialog->reject();
        });
        panel.ChangeText1Click();
        EXPECT_EQ(panel.Caption(), c.expected);
    }
}

// The dialog opens on the font really drawn, though the first family of the
// window's font list may be missing; OK without a change keeps the sample.
TEST(SwatchPanelWithQtDialogs, FontDialogOpensOnTheDrawnFontAndOkKeepsTheSample)
{
    QWidget window;
    ColorState state;
    TSwatchPanel panel(&window, state, platform::standardDialogs());
    panel.redraw();
    const QImage before = panel.picture();
    // QFontInfo resolves the font actually matched, which may differ from the requested family.
    const QFontInfo drawn(panel.Font());
    QFont offered;
    whenModal<QFontDialog>([&offered](QFontDialog *dialog) {
        offered = dialog->currentFont();
        dialog->accept();
    });
    panel.ChangeFont1Click();
    // The families are compared as std::string so a failure prints readable names.
    EXPECT_EQ(offered.family().toStdString(), drawn.family().toStdString());
    EXPECT_EQ(offered.weight(), drawn.weight());
    EXPECT_EQ(offered.pointSize(), drawn.pointSize());
    // Accepting without a change leaves the picture identical to the one drawn before.
    EXPECT_EQ(panel.picture(), before);
}

} // namespace
} // namespace tintorello
