// The window's fonts: Latin text is set in a Latin font, so the large CJK
// font files are opened only for the Chinese captions, which still get real
// glyphs from the fallback.

#include "render/look.h"
#include "render/swatch_panel.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace tintorello {
namespace {

QList<QGlyphRun> GlyphRuns(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

struct FontCase {
    const char *name;
    QFont font;
};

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
            ASSERT_FALSE(runs.isEmpty());
            for (const QGlyphRun &run : runs)
                EXPECT_FALSE(run.glyphIndexes().contains(0))
                    << "a missing glyph in " << run.rawFont().familyName().toStdString();
        }
}

TEST(WindowFonts, LatinTextIsSetInALatinFont)
{
    for (const FontCase &c : WindowFonts()) {
        SCOPED_TRACE(c.name);
        const QList<QGlyphRun> runs = GlyphRuns(kDefaultSwatchCaption, c.font);
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun &run : runs)
            EXPECT_FALSE(run.rawFont().supportedWritingSystems().contains(QFontDatabase::SimplifiedChinese))
                << run.rawFont().familyName().toStdString() << " is a CJK font";
    }
}

} // namespace
} // namespace tintorello
