#include "platform/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace tintorello::platform {
namespace {

void registerCaptionFonts()
{
    for (const char *style : {"Regular", "Bold"}) {
        const QString path = QStringLiteral(":/fonts/caption-cjk-%1.otf").arg(QLatin1String(style));
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

} // namespace

QStringList uiFontFamilies()
{
    static const bool registered = (registerCaptionFonts(), true);
    (void)registered;
    // Only families the system has: looking up a missing one makes Qt ask
    // fontconfig for aliases, a noticeable part of the start-up.
#ifdef Q_OS_WIN
    return {"Segoe UI", "Microsoft YaHei UI"};
#else
    // Liberation Sans has the letter widths of the design's font; DejaVu Sans
    // is wider and only stands in where Liberation is missing.
    return {"Liberation Sans", "DejaVu Sans", kCaptionFontFamily, "Noto Sans CJK SC"};
#endif
}

} // namespace tintorello::platform
