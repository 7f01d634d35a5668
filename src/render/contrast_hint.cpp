/*
 * Builds the swatch's hint as rich text: a table whose rows each give one backdrop's contrast
 * ratio and a tick or cross for each WCAG 2 threshold that VerdictsOf reports for it.
 */
#include "render/contrast_hint.h"

#include "model/contrast.h"

namespace tintorello {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;

QString mark(bool pass)
{
    return pass ? QStringLiteral("✓") : QStringLiteral("✗");
}

QString row(const QString &against, double ratio)
{
    const ContrastVerdicts v = VerdictsOf(ratio);
    return QStringLiteral("<tr><td>%1</td><td align=right>%2:1</td><td align=center>%3</td><td align=center>%4</td>"
                          "<td align=center>%5</td><td align=center>%6</td></tr>")
        .arg(against, QString::fromStdString(RatioText(ratio)), mark(v.aaNormal), mark(v.aaLarge), mark(v.aaaNormal),
             mark(v.aaaLarge));
}

} // namespace

QString ContrastHintText(TColor colour, int alpha, TColor textColour)
{
    const SeenColour onWhite = Composite(colour, alpha, kWhite);
    // Alpha 255 makes the text colour opaque, so compositing it over itself yields the text colour
    // unchanged, in the form that ContrastRatio takes beside onWhite.
    const SeenColour text = Composite(textColour, 255, textColour);
    return QStringLiteral("<b>对比度 (WCAG 2)</b><table cellspacing=0 cellpadding=2>"
                          "<tr><th></th><th>比值</th><th>AA</th><th>AA 大字</th><th>AAA</th><th>AAA 大字</th></tr>") +
           row(QStringLiteral("白色"), ContrastRatio(colour, alpha, kWhite)) +
           row(QStringLiteral("黑色"), ContrastRatio(colour, alpha, kBlack)) +
           row(QStringLiteral("文本颜色"), ContrastRatio(text, onWhite)) + QStringLiteral("</table>");
}

} // namespace tintorello
