// The real file dialogs, answered from a timer as a user would: the chosen
// filter decides the extension of a bare name, and cancelling chooses nothing.

#include "platform/dialogs.h"
#include "support/live_heap.h"
#include "support/modal_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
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

// A window open all day asks for files again and again: memory stays flat.
// A file dialog made anew for each question left some 20 KB behind in Qt
// once it had listed its folder. Each question here is cancelled once the
// dialog has listed the folder, as a user's look at it would.
TEST(FileDialogs, AskingAgainAndAgainKeepsMemoryFlat)
{
    constexpr int kWarmUp = 10, kAsked = 60;
    constexpr std::size_t kMostBytesPerQuestion = 4096;
    QTemporaryDir folder;
    for (const char *name : {"a.plt", "b.gpl", "c.css"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget window;
    window.show();
    const auto askOnce = [&] {
        test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
            dialog->setDirectory(folder.path());
            auto *listed = new QTimer(dialog);
            QObject::connect(listed, &QTimer::timeout, dialog, [dialog, listed, &folder] {
                const auto *model = dialog->findChild<QFileSystemModel *>();
                if (model && model->rowCount(model->index(folder.path())) > 0) {
                    listed->stop();
                    listed->deleteLater();
                    dialog->reject();
                }
            });
            listed->start(10);
        });
        EXPECT_FALSE(standardDialogs().askOpenFile(&window, kFilters));
    };
    for (int i = 0; i < kWarmUp; ++i)
        askOnce();
    const std::size_t before = test::liveHeapBytes();
    for (int i = 0; i < kAsked; ++i)
        askOnce();
    const std::size_t after = test::liveHeapBytes();
    EXPECT_LE(after - std::min(before, after), kMostBytesPerQuestion * kAsked);
}

} // namespace
} // namespace tintorello::platform
