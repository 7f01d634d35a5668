#pragma once
// The magnifier panel's own widgets: the enlarged view, the area that holds
// it, and the filter that keeps hints away during a grab.

#include <QFrame>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QWidget>

namespace tintorello {

// The enlarged view: shows its picture, which is drawn in device pixels,
// pixel for pixel.
class MagnifierView final : public QWidget {
public:
    using QWidget::QWidget;

    const QImage &picture() const { return shown; }
    void setPicture(QImage picture)
    {
        shown = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (shown.isNull())
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, shown);
    }

private:
    QImage shown;
};

// Swallows every hint (tool tip) while installed on the application.
class HintBlocker final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

// The magnifier area: its caption and view lie one over the other inside its
// bevel and follow it when a layout resizes it. Set here rather than by a
// layout, which would measure the wrapped caption before the window shows.
class MagnifierArea final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        for (QObject *child : children())
            if (auto *widget = qobject_cast<QWidget *>(child))
                widget->setGeometry(contentsRect());
    }
};

} // namespace tintorello
