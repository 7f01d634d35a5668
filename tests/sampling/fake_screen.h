#pragma once
// A desktop made of a fixed picture, read through the same interface as the
// real screen, with the pointer where the test puts it.

#include "platform/screen.h"

#include <QPainter>
#include <vector>

namespace tintorello::test {

class FakeScreen final : public platform::ScreenReader {
public:
    explicit FakeScreen(QImage picture) : desktop(std::move(picture)) {}

    QPoint pointerPosition() override { return pointer; }
    void movePointer(QPoint position) override { pointer = position; }
    QImage capture(const QRect &area) override
    {
        captures.push_back(area);
        QImage shot(area.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        QPainter(&shot).drawImage(-area.topLeft(), desktop);
        return shot;
    }

    QImage desktop;
    QPoint pointer;
    std::vector<QRect> captures;
};

// Screen access that reads a fake desktop; `fake` is set to it.
inline platform::ScreenAccess fakeScreenAccess(QImage desktop, FakeScreen *&fake)
{
    auto screen = std::make_unique<FakeScreen>(std::move(desktop));
    fake = screen.get();
    platform::ScreenAccess access;
    access.reader = std::move(screen);
    return access;
}

// A desktop where neighbouring pixels differ in every channel.
inline QImage patternDesktop(QSize size = {1280, 1024})
{
    QImage desktop(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            desktop.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x + y) % 256));
    return desktop;
}

} // namespace tintorello::test
