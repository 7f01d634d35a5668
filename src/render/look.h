#pragma once
// The window's colours and fonts, shared by every panel.

#include <QColor>
#include <QFont>
#include <QStringList>

namespace tintorello::look {

inline const QColor kWindowBackground{103, 103, 103}; // shows as lines between panels
inline const QColor kPanel{200, 200, 200};            // the classic scroll-bar grey
inline const QColor kSurfacePanel{204, 204, 204};
inline const QColor kSliderBorder{128, 128, 128};
inline const QColor kSliderThumb{128, 128, 128};

// Segoe UI where it exists; otherwise a font that also has the CJK glyphs
// of the Chinese captions.
inline QFont uiFont(int pixelSize, bool bold = false)
{
    QFont font;
    font.setFamilies(QStringList{"Segoe UI", "Noto Sans CJK SC", "Noto Sans", "DejaVu Sans"});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace tintorello::look
