// The real file dialogs, answered from a timer as a user would: the chosen
// filter decides the extension of a bare name, and cancelling chooses nothing.

#include "platform/dialogs.h"
#include "platform/translations.h"
#include "support/live_heap.h"
#include "support/modal_dialog.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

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

// The list shows sizes, types and dates in Chinese, whatever the machine's
// locale: the rows as the dialog's own list view reads them.
TEST(FileDialogs, TheListsSizesTypesAndDatesAreChinese)
{
    QTemporaryDir folder;
    QFile file(folder.filePath("colours.plt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(512, 'x'));
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir("palettes"));
    const QDateTime modified(QDate(2026, 12, 14), QTime(17, 5));
    {
        QFile touched(folder.filePath("colours.plt"));
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(touched.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(loadQtTranslations());
    std::map<QString, QStringList> rows;
    test::whenModal<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(folder.path());
        dialog->setViewMode(QFileDialog::Detail);
        const QAbstractItemModel *shown = dialog->proxyModel();
        ASSERT_NE(shown, nullptr);
        const auto *files = dialog->findChild<QFileSystemModel *>();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QModelIndex root = dialog->proxyModel()->mapFromSource(files->index(folder.path()));
            return shown->rowCount(root) == 2;
        }));
        const QModelIndex root = dialog->proxyModel()->mapFromSource(files->index(folder.path()));
        for (int row = 0; row < 2; ++row) {
            QStringList columns;
            for (int column = 0; column < 4; ++column)
                columns << shown->index(row, column, root).data().toString();
            rows[columns.takeFirst()] = columns;
        }
        dialog->reject();
    });
    standardDialogs().askOpenFile(nullptr, kFilters);
    EXPECT_EQ(rows["colours.plt"].value(0), QStringLiteral("512 字节"));
    EXPECT_EQ(rows["colours.plt"].value(2), QStringLiteral("2026/12/14 17:05"));
    EXPECT_EQ(rows["palettes"].value(1), QStringLiteral("文件夹"));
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
