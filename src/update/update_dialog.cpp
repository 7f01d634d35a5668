/*
 * Builds the update result dialog at the design's coordinates, fills it from UpdateNews and keeps
 * the OK button anchored to the bottom-right corner. The labels are created empty and sized only
 * after showNews sets their text. For the Latest verdict the widgets that only matter for news are
 * hidden and the dialog shrinks to the short height; resizeEvent then moves OK up with it.
 */
#include "update/update_dialog.h"

#include "update/dialog_layout.h"
#include "update/logo.h"

#include <QLabel>
#include <QPushButton>

namespace tintorello::update {
namespace {

// btnOK keeps its distance to the right and bottom edges of the design.
constexpr QSize kOkButtonSize{75, 25};
// The design size minus OK's design position: 415 - 330 = 85 from the right and 202 - 165 = 37
// from the bottom, measured to the button's top-left corner.
constexpr QPoint kOkButtonMargins{415 - 330, 202 - 165};

QString VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Major:
        return QStringLiteral("Major upgrade found");
    case Verdict::Minor:
        return QStringLiteral("Minor upgrade found");
    case Verdict::Latest:
        // Latest leaves the switch and takes the text after it, so every verdict returns a text.
        break;
    }
    return QStringLiteral("您目前使用的是最新版本。");
}

} // namespace

TfrmCheckUpdate::TfrmCheckUpdate(QWidget *owner, const QString &version, const UpdateNews &news,
                                 std::function<void()> lnkDownloadLinkClick)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmCheckUpdate");
    setWindowTitle(QStringLiteral("检查 Tintorello 更新"));
    placeLabel(this, "lblCurrent", QStringLiteral("您当前正在使用版本 ") + version, QRect(24, 16, 0, 0));
    placeLabel(this, "lblLatestVersion", QStringLiteral("网上找到的最新版本："), QRect(24, 40, 0, 0));
    lblVersion = placeLabel(this, "lblVersion", QString(), QRect(178, 40, 0, 0));
    lblText = placeLabel(this, "lblText", QString(), QRect(24, 64, 0, 0));
    lblnewfeatures = placeLabel(this, "lblnewfeatures", QStringLiteral("新功能"), QRect(24, 88, 0, 0));
    lblFeatures = placeLabel(this, "lblFeatures", QString(), QRect(104, 88, 0, 0));
    // Placed with a dummy "#" address: a click runs the callback, not the href, and the tooltip is
    // cleared below so "#" is never shown.
    lnkDownload = placeLink(this, "lnkDownload", QStringLiteral("下载新版本"), QStringLiteral("#"), {24, 153});
    QPalette linkColour = lnkDownload->palette();
    // The link is drawn in the palette's highlight colour.
    linkColour.setColor(QPalette::Link, linkColour.color(QPalette::Highlight));
    lnkDownload->setPalette(linkColour);
    lnkDownload->setToolTip(QString());
    // The callback is moved into the lambda, so the connection owns it for the dialog's lifetime.
    connect(lnkDownload, &QLabel::linkActivated, this, [click = std::move(lnkDownloadLinkClick)] { click(); });
    QLabel *icon = placeLabel(this, "Imageicon", QString(), QRect(359, 8, 48, 48));
    icon->setPixmap(logoPicture(48, devicePixelRatioF()));

    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName("btnOK");
    // Only sized here; resizeEvent gives it its place.
    btnOK->resize(kOkButtonSize);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(kDesignClientSize);
    // Must follow setFixedSize, since showNews may replace the full height with the short one.
    showNews(news);
    centreOnScreen(this);
}

void TfrmCheckUpdate::showNews(const UpdateNews &news)
{
    lblVersion->setText(QString::fromStdString(news.latest));
    lblText->setText(VerdictText(news.verdict));
    QString features;
    // Each feature, including an empty one from a missing key, adds a newline, so all four slots
    // give four lines.
    for (const std::string &line : news.features)
        features += QString::fromStdString(line) + QLatin1Char('\n');
    lblFeatures->setText(features);
    for (QLabel *label : {lblVersion, lblText, lblFeatures})
        label->resize(label->sizeHint());
    if (news.verdict == Verdict::Latest) {
        for (QWidget *newsOnly : {lnkDownload, lblnewfeatures, lblFeatures})
            newsOnly->hide();
        // With height 131 the OK button sits at 131 - 37 = 94 from the top.
        setFixedSize(kDesignClientSize.width(), kShortClientHeight);
    }
}

void TfrmCheckUpdate::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // At the full size this puts OK at (415 - 85, 202 - 37) = (330, 165), its design place.
    btnOK->move(width() - kOkButtonMargins.x(), height() - kOkButtonMargins.y());
}

} // namespace tintorello::update
