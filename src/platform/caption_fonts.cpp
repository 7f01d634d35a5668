/*
 * The static lambda runs on the first call only, registering the Regular and Bold fonts and
 * skipping any whose resource file is absent.
 */
#include "platform/caption_fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace tintorello::platform {

void registerCaptionFonts()
{
    static const bool registered = [] {
        for (const char *style : {"Regular", "Bold"}) {
            const QString path = QStringLiteral(":/fonts/caption-cjk-%1.otf").arg(QLatin1String(style));
            if (QFile::exists(path))
                QFontDatabase::addApplicationFont(path);
        }
        return true;
    }();
    (void)registered;
}

} // namespace tintorello::platform
