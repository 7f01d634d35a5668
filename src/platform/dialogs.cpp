#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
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

std::optional<FileChoice> AskFile(QWidget *parent, const QStringList &filters, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(FilterSuffix(filters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(),
                      static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
}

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
        return AskFile(parent, filters, QFileDialog::AcceptOpen);
    }

    std::optional<FileChoice> askSaveFile(QWidget *parent, const QStringList &filters) override
    {
        return AskFile(parent, filters, QFileDialog::AcceptSave);
    }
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
