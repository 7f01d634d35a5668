#include "platform/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <memory>

namespace tintorello::platform {
namespace {

// The font that is really drawn: the family resolved from the fallback list
// (its first family may be missing here), its pixel size, weight and slant.
QFont FontInUse(const QFont &font)
{
    const QFontInfo info(font);
    QFont used(info.family());
    used.setPixelSize(info.pixelSize());
    used.setWeight(static_cast<QFont::Weight>(info.weight()));
    used.setItalic(info.italic());
    return used;
}

int PointsToPixels(qreal points, const QWidget *widget)
{
    constexpr qreal kPointsPerInch = 72;
    const qreal dpi = widget ? widget->logicalDpiY() : QApplication::primaryScreen()->logicalDotsPerInchY();
    return qRound(points * dpi / kPointsPerInch);
}

// "Caption (*.ext)" -> "ext": the extension a bare name takes under the filter.
QString FilterSuffix(const QString &filter)
{
    const qsizetype dot = filter.indexOf(QLatin1String("*."));
    if (dot < 0)
        return QString();
    const qsizetype end = filter.indexOf(QRegularExpression(QStringLiteral("[ ;)]")), dot);
    return filter.mid(dot + 2, end < 0 ? -1 : end - dot - 2);
}

// The file list's sizes and dates as a Chinese system writes them: Qt's
// model writes them by the machine's locale, which may be any.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != kSize && index.column() != kDate))
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        if (index.column() == kSize)
            return file.isDir() ? QString() : chinese.formattedDataSize(file.size());
        return chinese.toString(file.lastModified(), QLocale::ShortFormat);
    }

private:
    static constexpr int kSize = 1, kDate = 3; // QFileSystemModel's columns
    const QLocale chinese{QLocale::Chinese, QLocale::China};
};

QFileDialog *NewFileDialog(QWidget *parent, QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new ChineseFileColumns(dialog));
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                     [dialog](const QString &filter) { dialog->setDefaultSuffix(FilterSuffix(filter)); });
    return dialog;
}

std::optional<FileChoice> AskFile(QFileDialog &dialog, const QStringList &filters)
{
    if (dialog.nameFilters() != filters)
        dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(0)); // every question starts under the first filter
    dialog.setDefaultSuffix(FilterSuffix(filters.value(0)));
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const std::optional<FileChoice> choice =
        accepted ? std::optional(FileChoice{
                       dialog.selectedFiles().constFirst(),
                       static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))})
                 : std::nullopt;
    // The name typed is cleared (selectFile ignores an empty name, so the
    // dialog's own name field, its one line edit, is cleared), so that it
    // does not come back next time, nor the completion list it may still be
    // waiting for open over the window.
    for (auto *name : dialog.findChildren<QLineEdit *>())
        name->clear();
    for (auto *completer : dialog.findChildren<QCompleter *>())
        completer->popup()->hide();
    return choice;
}

// One file dialog of each kind is kept for its window and shown again: Qt
// leaves some 20 KB behind for every file dialog made and shown, which a
// window open all day would pile up. It is deleted with its window.
class KeptFileDialog {
public:
    explicit KeptFileDialog(QFileDialog::AcceptMode acceptMode) : mode(acceptMode) {}

    std::optional<FileChoice> ask(QWidget *parent, const QStringList &filters)
    {
        if (!parent) {
            const std::unique_ptr<QFileDialog> once(NewFileDialog(nullptr, mode));
            return AskFile(*once, filters);
        }
        if (!kept || kept->parentWidget() != parent) {
            delete kept;
            kept = NewFileDialog(parent, mode);
        }
        return AskFile(*kept, filters);
    }

private:
    QFileDialog::AcceptMode mode;
    QPointer<QFileDialog> kept;
};

class QtDialogs final : public Dialogs {
public:
    std::optional<QColor> askColor(QWidget *parent, const QColor &initial) override
    {
        QColor c = QColorDialog::getColor(initial, parent, QString(), QColorDialog::DontUseNativeDialog);
        if (!c.isValid())
            return std::nullopt;
        return c;
    }

    std::optional<QFont> askFont(QWidget *parent, const QFont &initial) override
    {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, FontInUse(initial), parent, QString(), QFontDialog::DontUseNativeDialog);
        if (!ok)
            return std::nullopt;
        // The dialog speaks points; a font kept in pixels stays in whole
        // pixels, so confirming an unchanged font gives back the same text.
        if (initial.pixelSize() > 0)
            f.setPixelSize(PointsToPixels(f.pointSizeF(), parent));
        return f;
    }

    std::optional<QString> askText(QWidget *parent, const QString &title, const QString &prompt,
                                   const QString &proposed) override
    {
        bool ok = false;
        QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, proposed, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    void showMessage(QWidget *parent, const QString &text) override
    {
        const std::unique_ptr<QMessageBox> box(newWarningBox(parent, text));
        box->exec();
    }

    std::optional<FileChoice> askOpenFile(QWidget *parent, const QStringList &filters) override
    {
        return openDialog.ask(parent, filters);
    }

    std::optional<FileChoice> askSaveFile(QWidget *parent, const QStringList &filters) override
    {
        return saveDialog.ask(parent, filters);
    }

private:
    KeptFileDialog openDialog{QFileDialog::AcceptOpen};
    KeptFileDialog saveDialog{QFileDialog::AcceptSave};
};

} // namespace

QMessageBox *newWarningBox(QWidget *parent, const QString &text)
{
    // Room for the title, and for the window manager's icon and buttons beside it.
    constexpr int kTitleBarExtras = 160;
    constexpr int kNarrowest = 300;
    auto *box =
        new QMessageBox(QMessageBox::Warning, QApplication::applicationName(), QString(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    const int width = std::max(kNarrowest, box->fontMetrics().horizontalAdvance(box->windowTitle()) + kTitleBarExtras);
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

Dialogs &standardDialogs()
{
    static QtDialogs dialogs;
    return dialogs;
}

} // namespace tintorello::platform
