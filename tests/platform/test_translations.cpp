// Qt's own texts in Chinese once its translations are loaded, from the
// files Qt installs (Debian's qt6-translations-l10n).

#include "platform/translations.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tintorello::platform {
namespace {

// The caption of the first item of an edit's context menu, without its shortcut.
std::string firstMenuItem(QLineEdit &edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0).toStdString();
}

std::string buttonText(const QDialogButtonBox &box, QDialogButtonBox::StandardButton which)
{
    return box.button(which)->text().toStdString();
}

TEST(QtTranslations, EditMenusAndDialogButtonsSpeakChinese)
{
    QLineEdit edit;
    QDialogButtonBox englishBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ASSERT_EQ(firstMenuItem(edit), "&Undo");
    ASSERT_EQ(buttonText(englishBox, QDialogButtonBox::Cancel), "Cancel");

    ASSERT_TRUE(loadQtTranslations()) << "qtbase_zh_CN.qm belongs in Qt's translations folder";
    EXPECT_EQ(firstMenuItem(edit), "撤消(&U)");
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Ok), "确定");
    EXPECT_EQ(buttonText(box, QDialogButtonBox::Cancel), "取消");
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), "文件夹")
        << "the file dialog's type of a folder, which the file lacks";
}

} // namespace
} // namespace tintorello::platform
