// The swatch's side of the settings file: the text switch, the text, and
// the font in the file's own terms.

#include "render/swatch_panel.h"

#include <QFrame>
#include <QStringList>
#include <cmath>

namespace tintorello {
namespace {

constexpr int kPointsPerInch = 72;
// Larger fonts than these (or heights that do not fit a negation) are taken
// for damaged entries, which the swatch does not try to draw.
constexpr int kLargestFontPixels = 1000;
constexpr int kLargestFontPoints = 750;

// a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c)
{
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// The font in the file's terms; a font kept in pixels is stored by its
// height, one kept in points by its size, each with the other derived.
SwatchFontRecord ToFontRecord(const QFont &font, const QColor &color, SwatchFontRecord record, int dpi)
{
    if (font.pixelSize() > 0) {
        record.height = -font.pixelSize();
        record.size = MulDiv(font.pixelSize(), kPointsPerInch, dpi);
    } else {
        record.size = qRound(font.pointSizeF());
        record.height = -MulDiv(record.size, dpi, kPointsPerInch);
    }
    record.color = RGBToColor(color.red(), color.green(), color.blue());
    record.name = font.family().toStdString();
    record.bold = font.bold();
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    return record;
}

// Height and size that agree give back the font in whole pixels; otherwise
// the size wins (set after the height, as the file lists them).
QFont FromFontRecord(const SwatchFontRecord &record, QFont font, int dpi)
{
    const QString name = QString::fromStdString(record.name);
    if (!name.isEmpty() && name != font.family()) {
        // The caption fonts stay behind the stored family for Chinese text.
        QStringList families = font.families();
        families.removeAll(name);
        families.prepend(name);
        font.setFamilies(families);
    }
    const bool usableHeight = record.height < 0 && record.height >= -kLargestFontPixels;
    const bool usableSize = record.size > 0 && record.size <= kLargestFontPoints;
    const bool heightMatchesSize = usableHeight && MulDiv(-record.height, kPointsPerInch, dpi) == record.size;
    if (heightMatchesSize || (usableHeight && !usableSize))
        font.setPixelSize(-record.height);
    else if (usableSize)
        font.setPointSize(record.size);
    font.setBold(record.bold);
    font.setItalic(record.italic);
    font.setUnderline(record.underline);
    font.setStrikeOut(record.strikeOut);
    return font;
}

QColor ToQColor(TColor c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

} // namespace

void TSwatchPanel::storeSettings(Settings &settings) const
{
    settings.useText = m_useText;
    const bool unchanged =
        m_fontShownAsRead && m_fontShownAsRead->font == m_font && m_fontShownAsRead->color == m_fontColor;
    settings.font =
        unchanged ? m_fontAsRead : ToFontRecord(m_font, m_fontColor, m_fontAsRead, m_pnlColor->logicalDpiY());
    settings.caption = m_caption.toStdString();
}

// A font the file changes is then written back as read while it stays so.
void TSwatchPanel::restoreStoredProperties(const Settings &settings)
{
    Settings design;
    storeSettings(design);
    m_fontAsRead = settings.font;
    setUseText(settings.useText);
    setFont(FromFontRecord(settings.font, m_font, m_pnlColor->logicalDpiY()));
    setFontColor(ToQColor(settings.font.color));
    setCaption(QString::fromStdString(settings.caption));
    if (settings.font != design.font)
        m_fontShownAsRead = ShownFont{m_font, m_fontColor};
}

} // namespace tintorello
