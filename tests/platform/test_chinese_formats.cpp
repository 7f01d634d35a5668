// Dates and sizes as the file dialog's list writes them (Qt formats them by
// the system's locale), whatever locale the machine runs in. A program of its
// own: the formats must be chosen before the application is made.

#include "platform/translations.h"

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace tintorello::platform {
namespace {

TEST(ChineseFormats, TheFileDialogsDatesAndSizesAreChinese)
{
    const QLocale system = QLocale::system();
    EXPECT_EQ(system.formattedDataSize(512).toStdString(), "512 字节");
    const QDateTime modified(QDate(2026, 12, 14), QTime(17, 5));
    EXPECT_EQ(system.toString(modified, QLocale::ShortFormat).toStdString(), "2026/12/14 17:05");
}

} // namespace
} // namespace tintorello::platform

int main(int argc, char **argv)
{
    tintorello::platform::useChineseFormats();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
