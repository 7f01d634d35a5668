#pragma once
// The families of the window's text. The CJK glyphs of the program's own
// texts are embedded at build time under the family "Tintorello CJK" (see
// caption_fonts.cmake), so laying out a Chinese caption does not open a full
// CJK font.

#include <QString>
#include <QStringList>

namespace tintorello::platform {

inline const QString kCaptionFontFamily = QStringLiteral("Tintorello CJK");

// The window's families in order of preference: a Latin sans first, so Latin
// text never opens a CJK font, then the CJK families for Chinese text. Makes
// the embedded caption fonts available to Qt at the first call.
QStringList uiFontFamilies();

} // namespace tintorello::platform
