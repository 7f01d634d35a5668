// The window's fonts: Latin text is set in a Latin font; the Chinese
// captions come from the small embedded cut of the CJK font, and other
// Chinese text from the full font, so its large files are opened only when
// such text is shown.

#include "platform/fonts.h"
#include "render/look.h"
#include "render/swatch_panel.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace tintorello {
namespace {

// Lays the text out as a single line and returns its glyph runs; each run carries the raw font
// that shaping really used, fallback fonts included, so the tests see which font draws each
// character.
QList<QGlyphRun> GlyphRuns(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // The line must be created between beginLayout and endLayout, and glyphRuns is read only after
    // endLayout.
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

struct FontCase {
    const char *name;
    QFont font;
};

// The three fonts the window draws with: regular and bold window text at size 12, and the swatch
// sample font. Every test below runs over all three.
std::vector<FontCase> WindowFonts()
{
    return {{"window text", look::uiFont(12)},
            {"bold window text", look::uiFont(12, true)},
            {"swatch sample", DefaultSwatchFont()}};
}

TEST(WindowFonts, ChineseCaptionsHaveRealGlyphs)
{
    const char *captions[] = {"始终置顶", "在彩色边框中使用文本", "RGB 值", "请输入您的显示文本"};
    for (const FontCase &c : WindowFonts())
        for (const char *caption : captions) {
            SCOPED_TRACE(testing::Message() << c.name << ": " << caption);
            const QList<QGlyphRun> runs = GlyphRuns(QString::fromUtf8(caption), c.font);
            // Without this check, an empty run list would let the glyph check below pass with
            // nothing tested.
            ASSERT_FALSE(runs.isEmpty());
            // Glyph index 0 is a font's missing-glyph glyph, so a 0 in any run means a character
            // would show as a box.
            for (const QGlyphRun &run : runs)
                EXPECT_FALSE(run.glyphIndexes().contains(0))
                    << "a missing glyph in " << run.rawFont().familyName().toStdString();
        }
}

TEST(WindowFonts, CaptionsComeFromTheEmbeddedCutAndOtherChineseFromTheFullFont)
{
    // When the resource is absent the split between embedded cut and full font cannot be seen, so
    // the test is skipped.
    if (!QFile::exists(":/fonts/caption-cjk-Regular.otf"))
        GTEST_SKIP() << "this build embeds no caption font";
    // ownCaption is true for texts that must be drawn in the embedded caption family; the rare
    // character must come from the full font instead.
    const struct {
        const char *text;
        bool ownCaption;
    } cases[] = {{"始终置顶", true}, {"无法转换颜色值。", true}, {"SV 正方形（固定色调）", true}, {"龘", false}};
    for (const FontCase &c : WindowFonts())
        for (const auto &[text, ownCaption] : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ": " << text);
            for (const QGlyphRun &run : GlyphRuns(QString::fromUtf8(text), c.font)) {
                const QString family = run.rawFont().familyName();
                // Only the CJK runs are judged; runs in the Latin families carry the spaces and
                // letters mixed into the captions.
                if (family == "Liberation Sans" || family == "Segoe UI")
                    continue; // the spaces and Latin letters
                EXPECT_FALSE(run.glyphIndexes().contains(0)) << family.toStdString();
                // A CJK run must be in the caption family exactly when its text is one of the
                // captions.
                EXPECT_EQ(family == platform::kCaptionFontFamily, ownCaption) << family.toStdString();
            }
        }
}

TEST(WindowFonts, LatinTextIsSetInALatinFont)
{
    for (const FontCase &c : WindowFonts()) {
        SCOPED_TRACE(c.name);
        const QList<QGlyphRun> runs = GlyphRuns(kDefaultSwatchCaption, c.font);
        ASSERT_FALSE(runs.isEmpty());
        // A font that lists Simplified Chinese among its writing systems counts as CJK, and Latin
        // text must not fall back to one.
        for (const QGlyphRun &run : runs)
            EXPECT_FALSE(run.rawFont().supportedWritingSystems().contains(QFontDatabase::SimplifiedChinese))
                << run.rawFont().familyName().toStdString() << " is a CJK font";
    }
}

} // namespace
} // namespace tintorello
