/*
 * Installs Qt's own Simplified Chinese texts from Qt's translations folder, then a small
 * translator for a few file-icon texts missing from that catalogue; the application object owns
 * both.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>
#include <cstring>

namespace tintorello::platform {
namespace {

// Texts of Qt 6 that qtbase_zh_CN.qm does not have yet.
class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // It loads no file, so the base class would call it empty; saying no keeps Qt from treating it
    // as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        struct Text {
            const char *context, *source, *chinese;
        };
        static constexpr std::array<Text, 7> kTexts{{
            {"QAbstractFileIconProvider", "Folder", "文件夹"},
            {"QAbstractFileIconProvider", "File Folder", "文件夹"},
            {"QAbstractFileIconProvider", "File", "文件"},
            {"QAbstractFileIconProvider", "Drive", "驱动器"},
            {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
            {"QAbstractFileIconProvider", "Alias", "替身"},
            {"QAbstractFileIconProvider", "Unknown", "未知"},
        }};
        // Context and source must both match exactly; disambiguation and plural count are ignored.
        for (const Text &text : kTexts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.chinese);
        // An empty string means no text here, so Qt asks the translator installed before this one.
        return {};
    }
};

} // namespace

bool loadQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // When loading or installing fails, nothing is installed and false is returned.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Qt asks the most recently installed translator first, so these texts are looked up before
    // the catalogue.
    QCoreApplication::installTranslator(new MissingQtTexts(QCoreApplication::instance()));
    return true;
}

} // namespace tintorello::platform
