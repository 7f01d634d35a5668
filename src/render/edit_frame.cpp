#include "render/edit_frame.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <cmath>

namespace tintorello {
namespace {

// Everything the frame's pixels depend on.
struct FrameKey {
    QSize size;
    qreal ratio;
    int state;
    int lineWidth;
    QRgb base;
    QRgb behind;
    QRgb outline;
    friend bool operator==(const FrameKey &, const FrameKey &) = default;
};

size_t qHash(const FrameKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.size.width(), key.size.height(), key.ratio, key.state, key.lineWidth, key.base,
                      key.behind, key.outline);
}

class FramePictureStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_PanelLineEdit || !frame || !widget || !widget->parentWidget()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (!wholeRatio(widget)) {
            // The panel's colour first, as the panel itself would paint it
            // behind an edit that is not opaque; the painter keeps to the edit.
            painter->fillRect(option->rect.adjusted(-1, -1, 1, 1), colourBehind(widget));
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->drawImage(option->rect.topLeft(), picture(*frame, widget));
    }

private:
    // At a fractional ratio an edit may start between two device pixels,
    // where a picture drawn at the origin would not match.
    static bool wholeRatio(const QWidget *widget)
    {
        const qreal ratio = widget->devicePixelRatioF();
        return ratio == std::floor(ratio);
    }

    static QColor colourBehind(const QWidget *edit)
    {
        const QWidget *panel = edit->parentWidget();
        return panel->palette().color(panel->backgroundRole());
    }

    // The frame as the style draws it over the panel behind the edit.
    const QImage &picture(const QStyleOptionFrame &option, const QWidget *edit) const
    {
        const QColor behind = colourBehind(edit);
        const FrameKey key{option.rect.size(),
                           edit->devicePixelRatioF(),
                           static_cast<int>(option.state),
                           option.lineWidth,
                           option.palette.base().color().rgba(),
                           behind.rgba(),
                           option.palette.window().color().rgba()};
        auto found = pictures.constFind(key);
        if (found != pictures.constEnd())
            return *found;
        QImage drawn(option.rect.size() * key.ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(key.ratio);
        drawn.fill(behind);
        QStyleOptionFrame atOrigin = option;
        atOrigin.rect.moveTopLeft(QPoint(0, 0));
        QPainter painter(&drawn);
        QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &painter, edit);
        painter.end();
        // Opaque throughout: copied, not blended, at every paint.
        return *pictures.insert(key, drawn.convertToFormat(QImage::Format_RGB32));
    }

    mutable QHash<FrameKey, QImage> pictures;
};

QStyle *framePictureStyle()
{
    // Made for the application's style and kept with it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new FramePictureStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

} // namespace

void drawFrameFromPicture(QLineEdit *edit)
{
    edit->setStyle(framePictureStyle());
    edit->setAttribute(Qt::WA_OpaquePaintEvent);
}

} // namespace tintorello
