#pragma once
// The CJK glyphs of the program's own texts, embedded at build time under the
// family "Tintorello CJK" (see caption_fonts.cmake), so laying out a Chinese
// caption does not open a full CJK font.

#include <QString>

namespace tintorello::platform {

inline const QString kCaptionFontFamily = QStringLiteral("Tintorello CJK");

// Makes the embedded fonts available to Qt; does nothing after the first call
// or when the build embedded none.
void registerCaptionFonts();

} // namespace tintorello::platform
