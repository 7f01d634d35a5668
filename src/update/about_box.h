#pragma once
// The about box: name and version, the maker's links, the read-me button.

#include <QDialog>

class QLabel;

namespace tintorello::update {

struct WebLinks;

class TfrmAbout final : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(QWidget *owner, const QString &version, const WebLinks &links);

    static constexpr QSize kDesignClientSize{514, 216};

    void btnReadmeClick();

private:
    void buildLinks();
    void JvLinkLabel2LinkClick(const QLabel *label);

    const WebLinks &links;
};

} // namespace tintorello::update
