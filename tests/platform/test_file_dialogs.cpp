// The real file dialogs, answered from a timer as a user would: the chosen
// filter decides the extension of a bare name, and cancelling chooses nothing.

#include "platform/dialogs.h"
#include "support/modal_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tintorello::platform {
namespace {

const QStringList kFilters = {"Tintorello 调色板 (*.plt)", "GIMP 调色板 (*.gpl)", "CSS (*.css)"};

void TypeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

TEST(FileDialogs, ABareNameTakesTheExtensionOfTheFilterChosen)
{
    QTemporaryDir folder;
    test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(folder.path());
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down); // the user picks the second filter
        TypeName(dialog, "mine");
        static_cast<QDialog *>(dialog)->accept();
    });
    const std::optional<FileChoice> choice = standardDialogs().askSaveFile(nullptr, kFilters);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, folder.filePath("mine.gpl"));
    EXPECT_EQ(choice->filter, 1);
}

TEST(FileDialogs, OpenStartsUnderTheFirstFilterAndReturnsTheChosenFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("colours.plt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->selectedNameFilter(), kFilters[0]);
        dialog->setDirectory(folder.path());
        TypeName(dialog, "colours.plt");
        static_cast<QDialog *>(dialog)->accept();
    });
    const std::optional<FileChoice> choice = standardDialogs().askOpenFile(nullptr, kFilters);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->path, path);
    EXPECT_EQ(choice->filter, 0);
}

TEST(FileDialogs, CancelChoosesNothing)
{
    test::whenModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(standardDialogs().askOpenFile(nullptr, kFilters));
}

} // namespace
} // namespace tintorello::platform
