#pragma once
// The result of an update check: the running and the latest version, the
// verdict and the news; shortened when there is nothing newer.

#include "update/version_file.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace tintorello::update {

class TfrmCheckUpdate final : public QDialog {
    Q_OBJECT
public:
    // `lnkDownloadLinkClick` opens the maker's web site.
    TfrmCheckUpdate(QWidget *owner, const QString &version, const UpdateNews &news,
                    std::function<void()> lnkDownloadLinkClick);

    static constexpr QSize kDesignClientSize{415, 202};
    // The design's outer height of 170 less its 39-pixel caption and borders.
    static constexpr int kShortClientHeight = 131;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showNews(const UpdateNews &news);

    QLabel *lblVersion = nullptr;
    QLabel *lblText = nullptr;
    QLabel *lblFeatures = nullptr;
    QLabel *lblnewfeatures = nullptr;
    QLabel *lnkDownload = nullptr;
    QPushButton *btnOK = nullptr;
};

} // namespace tintorello::update
