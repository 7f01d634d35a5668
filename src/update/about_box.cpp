/*
 * Builds the about box by hand at the fixed pixel positions of a design: a tinted background, the
 * logo at two sizes, the name with the version, a notice, two caption and link pairs, and two
 * buttons. The constructor lays out everything, then calls buildLinks for the link pairs, and
 * centres the dialog last. Both link labels go through one handler, which opens whatever address
 * each label keeps in its tooltip, using the WebLinks held by reference, so that object must
 * outlive the dialog. The read-me button looks for the file beside the executable and warns when
 * it is missing or cannot be opened.
 */
#include "update/about_box.h"

#include "update/dialog_layout.h"
#include "update/logo.h"
#include "update/web_links.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tintorello::update {
namespace {

const QColor kBackground(255, 245, 133);

// The program's own families (Latin and the Chinese captions), heavier.
QFont HeavyFont(QFont font, int pixelSize)
{
    // Pixel size rather than point size, so the caption keeps its designed height inside the
    // fixed-size layout.
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Black);
    return font;
}

QPushButton *placeButton(QWidget *parent, const char *name, const QString &caption, QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *owner, const QString &version, const WebLinks &webLinks)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links(webLinks)
{
    setObjectName("frmAbout");
    setWindowTitle(QStringLiteral("关于 Tintorello"));
    // Fixed to the design's client size, since every child below is placed at absolute coordinates
    // inside it.
    setFixedSize(kDesignClientSize);
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    // Without auto-fill the palette's Window colour would not be painted behind the children.
    setAutoFillBackground(true);

    QLabel *logo = placeLabel(this, "imgLogo", QString(), QRect(8, 8, 201, 200));
    // The pixmap is made at the dialog's device pixel ratio, so the logo stays sharp on
    // high-density screens.
    logo->setPixmap(logoPicture(200, devicePixelRatioF()));
    logo->setAlignment(Qt::AlignCenter);
    placeLabel(this, "Imageicon", QString(), QRect(338, 7, 48, 48))->setPixmap(logoPicture(48, devicePixelRatioF()));
    QLabel *name = placeLabel(this, "lblAppName", QStringLiteral("Tintorello ") + version, QRect(215, 52, 291, 35));
    name->setFont(HeavyFont(font(), 27));
    QLabel *notice = placeLabel(this, "lblDate", QStringLiteral("© Dawnmoth Software"), QRect(215, 88, 291, 15));
    QLabel *freeware = placeLabel(this, "lblFreeware", QStringLiteral("免费软件"), QRect(215, 104, 291, 33));
    freeware->setFont(HeavyFont(font(), 24));
    for (QLabel *centred : {name, notice, freeware})
        centred->setAlignment(Qt::AlignCenter);
    buildLinks();

    connect(placeButton(this, "btnReadme", QStringLiteral("查看 Readme.txt"), QRect(234, 181, 111, 25)),
            &QPushButton::clicked, this, &TfrmAbout::btnReadmeClick);
    QPushButton *ok = placeButton(this, "btnOK", QStringLiteral("确定"), QRect(416, 181, 75, 25));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Centring comes after setFixedSize, so it centres the dialog's final size.
    centreOnScreen(this);
}

void TfrmAbout::buildLinks()
{
    for (auto [name, text, place] : {std::tuple{"lblEmail", "email :", QPoint(263, 138)},
                                     std::tuple{"lblWebsite", "website :", QPoint(248, 154)}}) {
        QLabel *caption = placeLabel(this, name, QString::fromLatin1(text), QRect(place, QSize()));
        QFont bold = font();
        bold.setBold(true);
        caption->setFont(bold);
        // placeLabel sized the caption for the normal font; bold text is wider, so it is resized
        // to the new size hint or it would be clipped.
        caption->resize(caption->sizeHint());
    }
    for (QLabel *link : {placeLink(this, "JvLinkLabel2", links.supportAddress, links.mailAddress(), {305, 138}),
                         placeLink(this, "JvLinkLabel3", links.site, links.site, {304, 155})})
        connect(link, &QLabel::linkActivated, this, [this, link] { JvLinkLabel2LinkClick(link); });
}

// Both links open their hint; failures are not reported.
void TfrmAbout::JvLinkLabel2LinkClick(const QLabel *label)
{
    // The tooltip holds the unescaped address placeLink set, so the mail link opens
    // links.mailAddress() and the site link opens links.site.
    links.open(label->toolTip());
}

void TfrmAbout::btnReadmeClick()
{
    const QString path = findReadme(QCoreApplication::applicationDirPath());
    // Two distinct warnings: one for a file that is not there, another for a file that exists but
    // that no program could open.
    if (!QFileInfo::exists(path))
        showWarning(this, QStringLiteral("The following link is invalid :\n\r") + path);
    else if (!links.open(path))
        showWarning(this, QStringLiteral("没有设置打开文本文件的程序，无法打开：\n") + path);
}

} // namespace tintorello::update
